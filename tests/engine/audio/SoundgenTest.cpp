// Runs the soundgen tool (built beside the tests) on small recipes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

struct ToolRun {
  int status = -1;
  std::string errors;
  std::string wavPath;
};

// A folder of the running test's own, so that tests run in parallel do not share files.
fs::path SoundgenDir() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("engine_audio_soundgen_") + test->test_suite_name() + "_" + test->name();
  // Parameterised tests have a '/' in both names, as in "Recipes/SoundgenLength" and "IsExact/0".
  // Left in, each would be taken as a folder separator.
  std::replace(name.begin(), name.end(), '/', '_');
  return fs::temp_directory_path() / name;
}

// Writes the recipe to a file, runs the tool on it and hands back the exit status, the error text
// and the path where the WAV should be. Nothing is checked here, so tests of refused recipes can
// use it as well.
ToolRun Soundgen(const std::string& recipe) {
  const fs::path dir = SoundgenDir();
  fs::create_directories(dir);
  const fs::path recipePath = dir / "t.sound";
  // The unnamed stream is closed at the end of this statement, so the whole recipe is on disk
  // before the tool starts.
  std::ofstream(recipePath) << recipe;
  ToolRun run{-1, {}, (dir / "t.wav").string()};
  // A WAV left by an earlier run would make a refused recipe look as if it had written one.
  fs::remove(run.wavPath);
  const std::string command = std::string(TEST_BINARY_DIR "/tools/soundgen ") + recipePath.string() + " " +
                              run.wavPath + " 2> " + (dir / "errors.txt").string();
  const int result = std::system(command.c_str());
  // std::system returns a wait status, not the exit code itself. A run that did not exit normally
  // becomes -1, which matches neither the 0 nor the 1 the tests expect.
  run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  std::stringstream errors;
  // Inserting an empty file sets the stream's fail bit, but str() still gives the empty string
  // wanted for a run without errors.
  errors << std::ifstream(dir / "errors.txt").rdbuf();
  run.errors = errors.str();
  return run;
}

// A file that does not load fails the test and gives -1, which equals no expected length, instead
// of reading through an empty clip.
std::int64_t Frames(const ToolRun& run) {
  const AudioClipLoad load = LoadAudioClipFile(run.wavPath);
  EXPECT_TRUE(load.clip) << load.error;
  return load.clip ? load.clip->FrameCount() : -1;
}

TEST(Soundgen, ToolIsBuilt) {
  ASSERT_TRUE(fs::exists(TEST_BINARY_DIR "/tools/soundgen")) << "build the soundgen target";
}

struct Length {
  const char* recipe;
  std::int64_t frames;
};

class SoundgenLength : public testing::TestWithParam<Length> {};

TEST_P(SoundgenLength, IsExact) {
  const ToolRun run = Soundgen(GetParam().recipe);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(Frames(run), GetParam().frames);
}

// Lengths are at 48000 frames a second, and without a tempo a beat lasts one second. At tempo 120
// one beat is 0.5 s, plus 0.1 s of release makes 0.6 s, or 28800 frames. At tempo 240 three beats
// of 0.25 s make 36000. In the last recipe the second track ends latest, at 1 + 0.5 s, and so sets
// the length.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SoundgenLength,
    testing::Values(Length{"length 1.5\nnote A4 8\n", 72000},                     // cut
                    Length{"length 0.5\nwrap\nnote A4 8\n", 24000},               // folded
                    Length{"tempo 120\nenvelope 0 0 1 0.1\nnote C4 1\n", 28800},  // up to the release
                    Length{"tempo 240\nenvelope 0 0 1 0\nrepeat 3\nnote C4 1\nend\n", 36000},
                    Length{"envelope 0 0 1 0\nnote F#3 0.5 # sharp, then a comment\n", 24000},
                    Length{"track\nnoise 0.25\ntrack\nat 1\nenvelope 0 0 1 0\nnote 100 0.5\n", 72000}));

TEST(Soundgen, ReportsEveryProblemWithItsLine) {
  const ToolRun run = Soundgen(
      "tempo 120\n"
      "hum 3\n"
      "# a comment\n"
      "note H4 1\n"
      "volume loud\n"
      "envelope 0.1 0.1 2 0.1\n"
      "wave organ\n"
      "note C4\n"
      "end\n"
      "repeat 2\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(fs::exists(run.wavPath));
  const std::string file = (SoundgenDir() / "t.sound").string();
  // Comparing the whole text also fixes the order and shows that the sound lines, 1 and 3, are not
  // reported. The unclosed 'repeat' is named by its own line.
  EXPECT_EQ(run.errors, file + ":2: unknown word 'hum'\n" + file + ":4: bad pitch 'H4'\n" + file +
                            ":5: 'volume' wants a number from 0 to 4, not 'loud'\n" + file +
                            ":6: 'envelope' wants a number from 0 to 1, not '2'\n" + file +
                            ":7: unknown wave 'organ'; use sine, square, triangle, saw or noise\n" + file +
                            ":8: 'note' takes a pitch, a length in beats and an optional glide pitch\n" + file +
                            ":9: 'end' without 'repeat'\n" + file + ":10: 'repeat' without 'end'\n");
}

// The three loops ask for 10000 * 10000 * 10000 steps, yet 'rest 0' adds no time, so the limit on
// length would not end them. Steps have to be counted too.
TEST(Soundgen, StopsARecipeThatWouldRunForEver) {
  const ToolRun run = Soundgen("repeat 10000\nrepeat 10000\nrepeat 10000\nrest 0\nend\nend\nend\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.errors, HasSubstr("too many steps"));
}

TEST(Soundgen, RefusesSoundsLongerThanTenMinutes) {
  const ToolRun run = Soundgen("repeat 700\nnote A4 1\nend\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.errors, HasSubstr("t.sound:2: sound runs past 600 seconds"));
}

}  // namespace
}  // namespace engine
