// SDL and GL ES opened on first use: a run that draws nothing never loads them, and a library or
// function that cannot be found ends the process as the dynamic loader would.
#include <gtest/gtest.h>
#include <link.h>

#include <string>
#include <vector>

#include "../render/ShowcaseContent.h"
#include "engine/app/GameMain.h"
#include "engine/platform/OnDemandLibrary.h"

namespace engine {
namespace {

bool Loaded(const std::string& soname) {
  struct Search {
    const std::string& soname;
    bool found = false;
  } search{soname};
  // Walks the shared objects already mapped into the process and opens none, so asking the
  // question cannot itself load the library.
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto& search = *static_cast<Search*>(data);
        const std::string path = info->dlpi_name ? info->dlpi_name : "";
        search.found = search.found || path.find(search.soname) != std::string::npos;
        // Zero lets the walk go on to the next object; a match already found is kept by the `||`
        // above.
        return 0;
      },
      &search);
  return search.found;
}

// The game runs inside the test's own process, so `Loaded` sees whatever those three frames
// opened.
TEST(OnDemandLibrary, ARunThatDrawsNothingLoadsNeitherSdlNorGles) {
  const std::string content = test::MakeShowcaseContent("on_demand_showcase", false);
  std::vector<std::string> arguments = {"game",     "--content",   content,    "--scene",
                                        "showcase", "--no-render", "--frames", "3"};
  std::vector<char*> argv;
  // These pointers go into the strings of `arguments`, which must therefore outlive the run and
  // not be resized after this.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  ASSERT_EQ(RunGame(static_cast<int>(argv.size()), argv.data(), {}), 0);
  EXPECT_FALSE(Loaded(GAME_SDL_SONAME));
  EXPECT_FALSE(Loaded(GAME_GLES_SONAME));
}

TEST(OnDemandLibrary, FindsTheLibrarysFunctions) {
  const OnDemandLibrary math("libm.so.6");
  const auto cosine = reinterpret_cast<double (*)(double)>(math.Function("cos"));
  EXPECT_EQ(cosine(0.0), 1.0);
}

// Each statement runs in a child process, so its exit leaves the test program alive; the last
// argument must match what the child wrote to stderr.
TEST(OnDemandLibraryDeathTest, AMissingLibraryOrFunctionEndsTheProcessWithStatus127) {
  EXPECT_EXIT(OnDemandLibrary("libno-such-library.so.0"), testing::ExitedWithCode(127), "libno-such-library.so.0");
  EXPECT_EXIT(OnDemandLibrary("libm.so.6").Function("no_such_function"), testing::ExitedWithCode(127),
              "no_such_function");
}

}  // namespace
}  // namespace engine
