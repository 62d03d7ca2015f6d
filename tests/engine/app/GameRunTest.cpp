// The game runner end to end, in-process: headless screenshots and logic-only runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "../render/ShowcaseContent.h"
#include "engine/app/GameMain.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Gl.h"
#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {

/// Notes whether a GL context was live during any frame.
class GlProbe : public Component {
 public:
  static constexpr auto fields = Fields();
  // Static because the runner builds the component from the scene and the test holds no instance.
  // The values outlive a run, so a test resets them before it starts one.
  static inline bool sawContext = false;
  static inline int frames = 0;
  void OnFrame() override {
    sawContext = sawContext || gl::LiveContext() != 0;
    ++frames;
  }
};

// Puts a program name in front as argv[0]. The pointers in argv aim into the strings of arguments,
// so that vector must not change once the loop has filled argv.
int RunGameWith(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "game");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  GameSetup setup;
  setup.registerComponents = [] {
    ComponentRegistry::Register<test::InvertColors>("InvertColors");
    ComponentRegistry::Register<GlProbe>("GlProbe");
  };
  return RunGame(static_cast<int>(argv.size()), argv.data(), setup);
}

bool CanRender() {
  std::string error;
  return RenderContext::CreateHeadless(16, 16, error) != nullptr;
}

TEST(GameRun, HeadlessScreenshotsShowTheFrameAfterItsImagePasses) {
  if (!CanRender()) GTEST_SKIP() << "no headless GL ES 3.0 context on this machine";
  const std::string content = test::MakeShowcaseContent("game_run_showcase");
  const std::string first = std::string(TEST_BINARY_DIR) + "/showcase_1.png";
  const std::string third = std::string(TEST_BINARY_DIR) + "/showcase_3.png";
  // Files left by an earlier run would let the reads below pass even if this run wrote nothing.
  std::filesystem::remove(first);
  std::filesystem::remove(third);
  ASSERT_EQ(RunGameWith({"--content", content, "--scene", "showcase", "--headless", "--size", "400x200", "--dt", "0.02",
                         "--frames", "3", "--screenshot", first + "@1", "--screenshot", third + "@3"}),
            0);
  for (const std::string& file : {first, third}) {
    Image image;
    std::string error;
    ASSERT_TRUE(ReadPng(file, image, error)) << file << ": " << error;
    EXPECT_EQ(image.width, 400);
    EXPECT_EQ(image.height, 200);
    // The pixel is worked out for the same 400 x 200 as --size above, so the two must change
    // together.
    const Vector2 overlap = test::ShowcasePixel(0.5f, 0, 400, 200);
    EXPECT_EQ(image.GetPixel(static_cast<int>(overlap.x), static_cast<int>(overlap.y)), Color(1, 0, 1, 1));
  }
}

TEST(GameRun, NoRenderRunsTheSceneWithoutAnyGlContext) {
  const std::string content = test::MakeShowcaseContent("game_run_no_render", false);
  // The probe rides on the showcase's line object.
  std::string scene;
  {
    std::ifstream in(content + "/scenes/showcase.scene.json");
    std::stringstream text;
    // The whole text is in memory before the same path is opened for writing, which empties the
    // file.
    text << in.rdbuf();
    nlohmann::json json = nlohmann::json::parse(text.str());
    // Index 4 is the line object's place in the scene's list and must follow any reordering there.
    json["objects"][4]["components"].push_back({{"type", "GlProbe"}});
    std::ofstream(content + "/scenes/showcase.scene.json") << json.dump();
  }
  GlProbe::sawContext = false;
  GlProbe::frames = 0;
  EXPECT_EQ(RunGameWith({"--content", content, "--scene", "showcase", "--no-render", "--dt", "0.02", "--frames", "4"}),
            0);
  // Four counted frames prove that the probe was loaded and ran; without this, the check below
  // would also pass for a probe that never looked.
  EXPECT_EQ(GlProbe::frames, 4);
  EXPECT_FALSE(GlProbe::sawContext);
}

// The refusal shows as exit code 2, where the completed runs above return 0.
TEST(GameRun, RecordingNeedsTheWindow) {
  const std::string content = test::MakeShowcaseContent("game_run_record", false);
  EXPECT_EQ(
      RunGameWith({"--content", content, "--scene", "showcase", "--no-render", "--frames", "1", "--record", "x.txt"}),
      2);
}

}  // namespace
}  // namespace engine
