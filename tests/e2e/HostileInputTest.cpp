// Runs of the `game` binary on input a hostile or careless user could hand it: content files
// that lie about what they hold or hold more than a phone can, scripts and outputs that are
// not files, writes that fail. Each must end in a located problem or a message and the exit
// status that says so, never a crash, a hang or a success.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/render/Image.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

const std::string kGame = TEST_BINARY_DIR "/game";

std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// A scratch content folder holding one good scene ("Good"), removed with the object.
class Content {
 public:
  explicit Content(const std::string& name)
      : folder(fs::temp_directory_path() / ("game-hostile-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(folder);
    fs::create_directories(root());
    Write("scenes/Good.scene.json", R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
      "position": [0, 0, -10], "components": [{"type": "Camera"}]}]})");
  }
  ~Content() { fs::remove_all(folder); }
  fs::path root() const { return folder / "content"; }
  std::string Path(const std::string& file) const { return (folder / file).string(); }
  void Write(const std::string& file, const std::string& bytes) const {
    fs::create_directories((root() / file).parent_path());
    std::ofstream(root() / file, std::ios::binary) << bytes;
  }

 private:
  fs::path folder;
};

struct GameRun {
  int status = -1;
  std::vector<std::string> out, err;
};

/// Runs the game on `content` with `arguments` (shell words).
GameRun RunGame(const Content& content, const std::string& arguments) {
  const std::string command = kGame + " --content " + content.root().string() + " " + arguments + " >" +
                              content.Path("out") + " 2>" + content.Path("err") + " </dev/null";
  GameRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadLines(content.Path("out"));
  run.err = ReadLines(content.Path("err"));
  return run;
}

std::string Text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string PngBytes(int width, int height) {
  const fs::path file = fs::temp_directory_path() / ("game-hostile-png-" + std::to_string(::getpid()) + ".png");
  engine::WritePng(file.string(), engine::Image(width, height, engine::Color(1, 0, 0, 1)));
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(file);
  return bytes;
}

// A WAV file of 16-bit mono samples whose data chunk claims `claimed` bytes and holds `held`.
std::string WavBytes(std::uint32_t claimed, std::uint32_t held, std::uint32_t rate = 48000) {
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  std::string fmt = u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
  std::string body = "WAVEfmt " + u32(16) + fmt + "data" + u32(claimed) + std::string(held, '\0');
  return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

struct BadFile {
  const char* file;
  std::string bytes;
  const char* problem;  // a part of the one problem line --check prints
};

class CheckRejects : public testing::TestWithParam<BadFile> {};

// Each file is a located problem and exit 1 with the file's content path in the line.
TEST_P(CheckRejects, WithALocatedProblemAndExit1) {
  Content content("check");
  content.Write(GetParam().file, GetParam().bytes);
  GameRun run = RunGame(content, "--check");
  EXPECT_EQ(run.status, 1) << Text(run.out) << Text(run.err);
  EXPECT_THAT(Text(run.out), HasSubstr(GetParam().problem));
}

const std::string kCamera = R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]})";

INSTANTIATE_TEST_SUITE_P(
    Content, CheckRejects,
    testing::Values(
        // PNM bytes under a PNG name: decoded as what the name claims, they are not a PNG.
        BadFile{"art/pnm.png",
                std::string("P54\x0b"
                            "82254\x0b"
                            "822\x00",
                            14),
                "content/art/pnm.png: not a PNG file"},
        BadFile{"art/empty.png", "", "content/art/empty.png: not a PNG file"},
        BadFile{"art/cut.png", PngBytes(8, 8).substr(0, 60), "content/art/cut.png: not a readable PNG"},
        BadFile{"art/wide.png", PngBytes(5000, 2), "content/art/wide.png: 5000x2 pixels; an image may be at most 4096"},
        BadFile{"sounds/cut.wav", WavBytes(100000, 100), "content/sounds/cut.wav: bad WAV file: the data chunk claims"},
        BadFile{
            "scenes/Far.scene.json",
            R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "far": 1e39}]}]})",
            "content/scenes/Far.scene.json:1:100: Main Camera › Camera.far: 1e+39 is out of the range of a float"},
        BadFile{"scenes/Wide.scene.json", R"({"objects": [{"name": "x", "position": [0, -1e39, 0]}]})",
                "content/scenes/Wide.scene.json:1:44: x › position[1]: -1e+39 is out of the range of a float"},
        // Clips, controllers and materials are placed and named as scenes are.
        BadFile{"clips/far.clip.json",
                R"({"length": 1, "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 1e39, 0]}]}]})",
                "content/clips/far.clip.json:1:85: tracks[0].keys[0].value[1]: 1e+39 is out of the range of a float"},
        BadFile{"controllers/slow.controller.json", R"({"states": [{"name": "A", "speed": "fast"}]})",
                "content/controllers/slow.controller.json:1:36: states[0].speed: expected a number"},
        BadFile{"materials/bare.material.json", R"({"properties": {}})",
                "content/materials/bare.material.json:1:1: shader: missing required field"},
        // A scene in a subfolder is checked as itself and named by its own path.
        BadFile{"scenes/chapter/Sub.scene.json", R"({"objects": [{"name": "x", "layer": "Nowhere"}]})",
                "content/scenes/chapter/Sub.scene.json:1:37: x › layer: unknown layer"},
        // A layout outside scenes/ (the pause overlay's kind) is checked and named by its own path.
        BadFile{"ui/Broken.scene.json", "", "content/ui/Broken.scene.json:1:1: empty text; expected a JSON value"},
        BadFile{"scenes/Long.scene.json",
                R"({"objects": [{"name": "x", "components": [{"type": "TextElement", "text": ")" +
                    std::string(20000, 'a') + R"("}]}]})",
                "content/scenes/Long.scene.json:1:75: x › TextElement.text: 20000 bytes of text; a text may hold at "
                "most 16384"},
        BadFile{"scenes/Big.scene.json", R"({"objects": [)" + kCamera + std::string(5 * 1024 * 1024, ' ') + "]}",
                "content/scenes/Big.scene.json: 5242975 bytes; a scene file may hold at most 4194304"},
        BadFile{"layers.json", R"({"layers": {"3": "Puzzle", "3x": "Props", "40": "Far", "5": 7}})",
                "content/layers.json:1:28: layer numbers are keys from 0 to 31, not \"3x\""},
        // A scene name that names no scene: the level would end in a load that fails.
        BadFile{"scenes/Intro.scene.json",
                R"({"objects": [)" + kCamera +
                    R"(, {"name": "Fade", "id": "fade", "components": [{"type": "AnimationController"}]},
                    {"name": "Intro", "components": [{"type": "UIIntro", "sceneName": "Level9", "fadeAnimator": "@fade:AnimationController"}]}]})",
                "content/scenes/Intro.scene.json:2:87: Intro › UIIntro.sceneName: no scene \"Level9\": "
                "content/scenes/Level9.scene.json does not exist"}));

TEST(CheckRejects, ShadersThatIncludeEachOtherAreAProblem) {
  Content content("include-cycle");
  content.Write("shaders/a.glsl", "#pragma include \"shaders/b.glsl\"\n");
  content.Write("shaders/b.glsl", "#pragma include \"shaders/a.glsl\"\n");
  GameRun run = RunGame(content, "--check");
  EXPECT_EQ(run.status, 1) << Text(run.out);
  EXPECT_THAT(Text(run.out), HasSubstr("content/shaders/a.glsl"));
  EXPECT_THAT(Text(run.out), HasSubstr("is a cycle"));
}

TEST(CheckRejects, ALinkLeadingOutIsNamedByItsOwnPath) {
  Content content("link-out");
  content.Write("../outside.png", PngBytes(2, 2));
  fs::create_directories(content.root() / "art");
  fs::create_symlink("../../outside.png", content.root() / "art/link.png");
  GameRun run = RunGame(content, "--check");
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, testing::ElementsAre(
                           "content/art/link.png: asset path \"art/link.png\" leads out of the content folder"));
}

TEST(CheckAccepts, ImagesUpToTheLimitAndConvertedSounds) {
  Content content("accepts");
  content.Write("art/edge.png", PngBytes(4096, 1));
  content.Write("sounds/low.wav", WavBytes(200, 200, 22050));
  GameRun run = RunGame(content, "--check");
  EXPECT_EQ(run.status, 0) << Text(run.out);
}

// --- the command line's own files

struct BadRun {
  std::string arguments;
  const char* message;  // a part of standard error
};

class RunFails : public testing::TestWithParam<BadRun> {};

TEST_P(RunFails, WithExit2AndAMessage) {
  Content content("run");
  fs::copy(TEST_CONTENT_DIR "/shaders", content.root() / "shaders", fs::copy_options::recursive);
  content.Write("../lost.input", "1 tap @nowhere\n");  // a line for the log
  content.Write("../waits.input", "1 mark early\nwait-log \"never logged\" within 5\n+0 mark late\n");
  std::string arguments = GetParam().arguments;
  if (auto at = arguments.find("LOST"); at != std::string::npos) arguments.replace(at, 4, content.Path("lost.input"));
  if (auto at = arguments.find("WAITS"); at != std::string::npos) arguments.replace(at, 5, content.Path("waits.input"));
  GameRun run = RunGame(content, "--scene Good --dt 0.02 " + arguments);
  EXPECT_EQ(run.status, 2) << Text(run.err);
  EXPECT_THAT(Text(run.err), HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, RunFails,
    testing::Values(
        BadRun{"--headless --size 64x64 --frames 3 --screenshot /dev/full@2", "cannot write the screenshot /dev/full"},
        BadRun{"--headless --size 64x64 --frames 5 --screenshot x.png@9",
               "no screenshot x.png: the run ended after frame 5, before frame 9"},
        BadRun{"--no-render --frames 3 --input LOST --log /dev/full", "cannot write the log file /dev/full"},
        BadRun{"--no-render --frames 3 --state /dev/full", "cannot write the state file /dev/full"},
        BadRun{"--no-render --frames 3 --input /dev/zero", "/dev/zero: not a regular file"},
        BadRun{"--no-render --frames 3 --input /", "/: not a regular file"},
        // A wait that never sees its line ends even a run without --frames.
        BadRun{"--no-render --input WAITS",
               "waits.input:2: wait-log: \"never logged\" was not logged within 5 frames (frames 1 to 5); the script "
               "stops"},
        BadRun{"--headless --size 64x64 --input WAITS --screenshot x.png@late",
               "no screenshot x.png: the run ended after frame 6 before the input script's mark late"},
        BadRun{"--headless --size 64x64 --frames 3 --input WAITS --screenshot x.png@early --screenshot y.png@nowhere",
               "waits.input has no mark nowhere"},
        BadRun{"--no-render --input WAITS --frames nowhere", "waits.input has no mark nowhere"}));

TEST(RunFails, AnInputScriptTooLargeIsRefusedUnread) {
  Content content("big-script");
  {
    std::ofstream big(content.Path("big.input"));
    big << "1 release\n";
    big.seekp(17 * 1024 * 1024);
    big << '\n';
  }
  GameRun run = RunGame(content, "--no-render --frames 3 --scene Good --input " + content.Path("big.input"));
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(Text(run.err), HasSubstr("big.input: 17825793 bytes; an input script may hold at most 16777216"));
}

TEST(RunFails, ABinaryInputScriptListsAFewProblemsAndCountsTheRest) {
  Content content("binary-script");
  std::string noise;
  for (int i = 0; i < 5000; ++i) noise += "\x01\xff garbage " + std::to_string(i) + "\n";
  std::ofstream(content.Path("noise.input"), std::ios::binary) << noise;
  GameRun run = RunGame(content, "--no-render --frames 3 --scene Good --input " + content.Path("noise.input"));
  EXPECT_EQ(run.status, 2);
  ASSERT_EQ(run.err.size(), 21u) << Text(run.err);
  EXPECT_THAT(run.err.back(), HasSubstr("noise.input: and 4980 more problems"));
}

}  // namespace
