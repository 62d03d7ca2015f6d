// Runs of the `game` binary as a player or a build script would run it: the content check,
// bad arguments, a logic-only run on a fixed frame time, and the state dump.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Json.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Both directories are string literals supplied by the build, joined to the text after them at
// compile time.
const std::string kGame = TEST_BINARY_DIR "/game";
const std::string kContent = TEST_SOURCE_DIR "/e2e/content";

struct RunResult {
  // Stays -1 unless the command ended by a normal exit, so it matches none of the statuses the
  // tests expect.
  int status = -1;
  std::vector<std::string> out, err;
};

// A file that does not exist gives an empty list, just as an empty file does; the signal test
// relies on this while it polls for a log that may not be there yet.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// A scratch folder for one test's outputs.
class Scratch {
 public:
  // The process id keeps test processes that run at the same time apart. Within one process the
  // name must be unique among live objects: two with the same name would share a folder, and the
  // first destructor would delete it under the other. RunGame takes "run".
  explicit Scratch(const std::string& name)
      : folder(std::filesystem::temp_directory_path() / ("game-e2e-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
  }
  // Everything goes with the object, so outputs must be read before it leaves scope.
  ~Scratch() { std::filesystem::remove_all(folder); }
  std::string Path(const std::string& file) const { return (folder / file).string(); }

 private:
  std::filesystem::path folder;
};

/// Runs the game with `arguments` (shell words), capturing its exit status and output lines.
RunResult RunGame(const std::string& arguments, const std::string& prefix = "") {
  Scratch scratch("run");
  // The prefix lands before the binary, which lets a test set the environment through env. Nothing
  // is quoted, so the shell splits the arguments at spaces, and a path with a space would break
  // apart. Input comes from /dev/null, so the game cannot wait on the terminal.
  const std::string command =
      prefix + kGame + " " + arguments + " >" + scratch.Path("out") + " 2>" + scratch.Path("err") + " </dev/null";
  RunResult result;
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not the exit code: on Linux an exit of 1 arrives as 256 and
  // has to be unpacked.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = ReadLines(scratch.Path("out"));
  result.err = ReadLines(scratch.Path("err"));
  return result;
}

TEST(GameCheck, PrintsOneLinePerProblemAndExits1) {
  // The folder is named "broken"; lines name the file by its content path all the same.
  const std::string file = "content/scenes/Broken.scene.json";
  RunResult run = RunGame("--check --content " + kContent + "/broken");
  // ElementsAre fixes the number, text and order of the lines: they must come sorted by line and
  // then column, from 3:52 to 5:89. Problems belong on standard output here, so the error stream
  // has to stay empty.
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, ElementsAre(file + ":3:52: Main Camera (@cam) › layer: unknown layer \"Sky\" (see layers.json)",
                                   file + ":4:58: Main Camera (@cam) › Camera.fieldOfView: expected a number",
                                   file + ":4:74: Main Camera (@cam) › Camera.zoom: unknown field \"zoom\" for Camera",
                                   file + ":4:89: Main Camera (@cam) › unknown component type \"Holograph\"",
                                   file + ":5:31: Second › id: duplicate id \"cam\"",
                                   file + ":5:89: Second › Camera.fieldOfView: must be between 1 and 179"));
  EXPECT_THAT(run.err, ElementsAre());
}

TEST(GameCheck, ProblemLinesAreTheSameWhereverTheContentFolderLies) {
  Scratch scratch("moved");
  const std::filesystem::path moved = scratch.Path("levels");
  // The copy sits under another parent and another folder name, so a path taken from the real
  // location would show up as a difference between the two runs.
  std::filesystem::copy(kContent + "/broken", moved, std::filesystem::copy_options::recursive);
  RunResult there = RunGame("--check --content " + kContent + "/broken");
  RunResult here = RunGame("--check --content " + moved.string());
  EXPECT_EQ(here.status, 1);
  // Without this check an empty output would pass the loop below without testing a line.
  ASSERT_FALSE(here.out.empty());
  for (const std::string& line : here.out) EXPECT_THAT(line, testing::StartsWith("content/scenes/"));
  EXPECT_EQ(here.out, there.out);
}

TEST(GameCheck, GoodContentExits0) {
  RunResult run = RunGame("--check --content " + kContent + "/good");
  EXPECT_EQ(run.status, 0);
  // Unlike the problem lines, the success line repeats the folder as it was given on the command
  // line.
  EXPECT_THAT(run.out, ElementsAre("content OK: " + kContent + "/good"));
}

class BadArguments : public testing::TestWithParam<const char*> {};

TEST_P(BadArguments, Exit2WithTheReasonAndTheUsage) {
  // Valid content comes first, so the parameter is what makes the command line bad. It is appended
  // last, which is why the bare "--scene" case has no value to follow it.
  RunResult run = RunGame("--content " + kContent + "/good " + GetParam());
  EXPECT_EQ(run.status, 2);
  // Stops the test here when nothing was printed, since front() on an empty vector is undefined.
  ASSERT_FALSE(run.err.empty());
  EXPECT_THAT(run.err.front(), testing::StartsWith("game: "));
  EXPECT_THAT(run.out, ElementsAre());
}

// Each string is pasted into a shell command, so one entry can hold several words: some cases are
// a single bad value, others a combination of options.
INSTANTIATE_TEST_SUITE_P(CommandLine, BadArguments,
                         testing::Values("--bogus", "--frames 0", "--frames ten", "--dt 0", "--dt abc", "--dt 2",
                                         "--size 10x10", "--size wide", "--seed -1", "--headless --no-render",
                                         "--no-render --screenshot shot.png@3", "--screenshot shot.png", "--scene",
                                         "--no-render --content /nonexistent/folder", "--render-only-captures",
                                         "--no-render --render-only-captures", "--headless --screenshot shot.png@room",
                                         "--no-render --frames room"));

TEST(GameRun, AGoodSceneRunsLogicOnlyAndExits0) {
  // 50 frames of 0.02 s make one simulated second, and a good scene must get through it without a
  // line on either stream.
  RunResult run = RunGame("--no-render --dt 0.02 --frames 50 --content " + kContent + "/good --scene Good");
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.out, ElementsAre());
  EXPECT_THAT(run.err, ElementsAre());
}

TEST(GameRun, AWindowRunWithoutAReachableDisplayExits2AndSaysSo) {
  // A display number no X server serves, and no Wayland socket: SDL would fall back to
  // offscreen rendering and the run would spin with nothing on screen.
  RunResult run = RunGame("--frames 5 --mute --content " + kContent + "/good --scene Good",
                          "env DISPLAY=:987 WAYLAND_DISPLAY=none-here ");
  EXPECT_EQ(run.status, 2);
  bool said = false;
  // The message may stand on any line, so the whole error output is searched; a failure prints all
  // of it.
  for (const std::string& line : run.err) said = said || line.find("game: cannot start rendering") != std::string::npos;
  EXPECT_TRUE(said) << testing::PrintToString(run.err);
}

TEST(GameRun, ASceneWithProblemsIsNotStarted) {
  RunResult run = RunGame("--no-render --dt 0.02 --frames 5 --content " + kContent + "/broken --scene Broken");
  EXPECT_EQ(run.status, 1);
  // The same broken folder gives six problems under --check. In a run they go to the error stream
  // as tab-separated log lines instead of standard output. The assertion also guards front()
  // below.
  ASSERT_EQ(run.err.size(), 6u);
  EXPECT_THAT(run.err.front(), testing::HasSubstr("\terror\tcontent/scenes/Broken.scene.json:3:52: "));
}

TEST(GameRun, AMissingSceneExits1) {
  RunResult run = RunGame("--no-render --frames 1 --content " + kContent + "/good --scene Nowhere");
  // A scene that cannot be found ends with status 1, like a scene with problems, and not with the
  // 2 used for bad arguments.
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err,
              ElementsAre(testing::HasSubstr(
                  "\terror\tcontent/scenes/Nowhere.scene.json: asset \"scenes/Nowhere.scene.json\" not found")));
}

TEST(GameRun, FramesNamingAMarkStopsAfterTheFrameTheScriptFeedsItOn) {
  Scratch scratch("mark");
  // A plus sign counts from the line before: "2 release" is frame 2, "+2 mark stop" is frame 4 and
  // "+100 release" would be frame 104. The run must stop at 4, with script lines still left. The
  // temporary stream closes at the end of this statement, so the file is complete before the game
  // starts.
  std::ofstream(scratch.Path("run.input")) << "2 release\n+2 mark stop\n+100 release\n";
  const std::string stateFile = scratch.Path("state.json");
  RunResult run = RunGame("--no-render --dt 0.02 --frames stop --input " + scratch.Path("run.input") + " --content " +
                          kContent + "/good --scene Good --state " + stateFile);
  ASSERT_EQ(run.status, 0) << testing::PrintToString(run.err);
  std::ifstream in(stateFile);
  EXPECT_EQ(engine::Json::parse(in)["frame"], 4);
}

TEST(GameRun, TheStateDumpShowsEveryObjectAndField) {
  Scratch scratch("state");
  const std::string stateFile = scratch.Path("state.json");
  RunResult run =
      RunGame("--no-render --dt 0.02 --frames 3 --content " + kContent + "/good --scene Good --state " + stateFile);
  ASSERT_EQ(run.status, 0);
  std::ifstream in(stateFile);
  const engine::Json state = engine::Json::parse(in);
  EXPECT_EQ(state["scene"], "Good");
  EXPECT_EQ(state["frame"], 3);
  // Three frames of 0.02 s; the tolerance allows for rounding in the sum.
  EXPECT_NEAR(state["time"].get<double>(), 0.06, 1e-9);
  std::vector<std::string> paths;
  for (const auto& object : state["objects"]) paths.push_back(object["path"]);
  // Parents come before their children. The indexes used below (0 for Main Camera, 2 for Rig/Eye,
  // 3 for Rig/Spare) depend on this order.
  EXPECT_THAT(paths, ElementsAre("Main Camera", "Rig", "Rig/Eye", "Rig/Spare"));

  const engine::Json& eye = state["objects"][2];
  EXPECT_EQ(eye["id"], "eye");
  EXPECT_EQ(eye["layer"], 5);
  EXPECT_EQ(eye["active"], true);
  EXPECT_EQ(eye["localPosition"], engine::Json::parse("[0.0, 0.0, 1.0]"));
  // Under a parent turned 90 degrees about y, local +z is world +x.
  EXPECT_NEAR(eye["position"][0].get<double>(), 2, 1e-5);
  EXPECT_NEAR(eye["position"][2].get<double>(), 3, 1e-5);
  EXPECT_NEAR(eye["rotation"][1].get<double>(), 90, 1e-3);
  EXPECT_EQ(eye["scale"], engine::Json::parse("[1.0, 1.0, 1.0]"));
  const engine::Json& camera = eye["components"][0];
  std::vector<std::string> keys;
  // The expected order is not alphabetical, so the dump has to keep the fields as written: type
  // and enabled first, then the component's own fields.
  for (const auto& [key, value] : camera.items()) keys.push_back(key);
  EXPECT_THAT(keys, ElementsAre("type", "enabled", "fieldOfView", "orthographic", "orthographicSize", "near", "far",
                                "clearColor"));
  EXPECT_EQ(camera["type"], "Camera");
  // A disabled component is still dumped with all its fields, and so is the inactive object
  // checked below.
  EXPECT_EQ(camera["enabled"], false);
  EXPECT_EQ(camera["orthographic"], true);
  EXPECT_EQ(state["objects"][0]["components"][0]["fieldOfView"], 50.0);
  EXPECT_EQ(state["objects"][3]["active"], false);
  EXPECT_EQ(state["objects"][3]["activeInHierarchy"], false);
}

TEST(GameRun, TheStateDumpHoldsEveryEngineComponentWithItsFields) {
  Scratch scratch("engine");
  const std::string stateFile = scratch.Path("state.json");
  RunResult run =
      RunGame("--no-render --dt 0.02 --frames 5 --content " + kContent + "/good --scene Engine --state " + stateFile);
  ASSERT_EQ(run.status, 0);
  std::ifstream in(stateFile);
  const engine::Json state = engine::Json::parse(in);
  // The level-file names of the engine components and their fields.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"Camera", {"fieldOfView", "orthographic", "orthographicSize", "near", "far", "clearColor"}},
      {"SpriteRenderer", {"sprite", "color", "material", "sortingOrder"}},
      {"MeshRenderer", {"mesh", "material", "color"}},
      {"LineDrawing", {"points", "width", "color", "material"}},
      {"PolygonCollider", {"points", "isTrigger"}},
      {"BoxCollider", {"center", "size", "isTrigger"}},
      {"SphereCollider", {"center", "radius", "isTrigger"}},
      {"MeshCollider", {"center", "mesh", "isTrigger"}},
      {"Body", {}},
      {"AnimationController", {"controller"}},
      {"AudioSource", {"clip", "volume", "loop", "mute", "playOnCreate"}},
      {"Canvas", {"referenceResolution"}},
      {"UIRect", {"anchorMin", "anchorMax", "pivot", "position", "size"}},
      {"ImageElement", {"sprite", "color"}},
      {"TextElement", {"text", "font", "fontSize", "color", "alignment"}},
      {"ButtonElement", {"onTap"}},
  };
  std::set<std::string> seen;
  for (const auto& object : state["objects"])
    for (const auto& component : object["components"]) {
      const std::string type = component["type"];
      seen.insert(type);
      // at() throws for a type the table does not list, which fails the test; a new component type
      // in the scene therefore needs an entry above. Body has an empty list, so only its presence
      // is tested.
      for (const std::string& field : expected.at(type)) EXPECT_TRUE(component.contains(field)) << type << "." << field;
    }
  // Every type seen is a key of the table by now, so equal sizes mean that each listed type
  // occurred at least once in the scene.
  EXPECT_EQ(seen.size(), expected.size());
  // These indexes follow the order of objects and components in the Engine scene, so reordering
  // that scene means changing them too.
  const engine::Json& things = state["objects"][1]["components"];
  EXPECT_EQ(things[1]["mesh"], "primitive:box");
  // An exact comparison with a double: a float 0.05 widened to double would be about 0.0500000007
  // and fail, so the dump has to write the short decimal form.
  EXPECT_EQ(things[2]["width"], 0.05);
  EXPECT_EQ(things[9]["volume"], 1.0);
  EXPECT_EQ(state["objects"][0]["components"][0]["near"], 0.3);
  EXPECT_EQ(state["objects"][2]["components"][0]["referenceResolution"], engine::Json::parse("[1920.0, 1080.0]"));
}

struct StopCase {
  const char* mode;
  int signal;
};

class StopSignal : public testing::TestWithParam<StopCase> {};

// A run stopped from outside ends as a quit does: exit 0, the state dump and the log written.
TEST_P(StopSignal, EndsTheRunAsAQuitDoes) {
  Scratch scratch("signal");
  const std::string content = scratch.Path("content"), log = scratch.Path("run.log"),
                    state = scratch.Path("state.json");
  // The run gets its own copy of the good content, with the shaders added to it, so the source
  // folder is not changed.
  std::filesystem::copy(kContent + "/good", content, std::filesystem::copy_options::recursive);
  std::filesystem::copy(TEST_CONTENT_DIR "/shaders", content + "/shaders", std::filesystem::copy_options::recursive);
  std::ofstream(scratch.Path("run.input")) << "1 tap @nowhere\n";  // a line for the log
  // At 0.02 s a frame this limit is two million simulated seconds, far more than the test waits
  // for, so the signal is what should end the run.
  const std::vector<std::string> words = {
      kGame,       GetParam().mode, "--dt",    "0.02", "--frames", "100000000", "--input", scratch.Path("run.input"),
      "--content", content,         "--scene", "Good", "--log",    log,         "--state", state};
  // The pointers refer to the strings in words, which must stay alive and unchanged until the
  // spawn. The cast is needed because posix_spawn takes non-const char pointers, and the list must
  // end in a null pointer.
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // Standard error is kept in a file so that a wrong exit status can be reported together with
  // what the game printed.
  posix_spawn_file_actions_addopen(&actions, 2, scratch.Path("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  // Spawned directly and not through a shell, so child is the game's own process id and the signal
  // reaches the game itself. The call returns 0 on success and an error number otherwise.
  ASSERT_EQ(posix_spawn(&child, kGame.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  // The signal is sent once frames run: the tap of frame 1 is logged.
  auto waitFor = [&](auto done) {
    // At most 1000 sleeps of 20 ms, about 20 seconds plus the time of the checks. The condition is
    // tested once more after the last sleep.
    for (int tries = 0; tries < 1000 && !done(); ++tries) ::usleep(20000);
    return done();
  };
  int raw = 0;
  bool reaped = false;
  // Once the child has been reaped the answer stays true without another waitpid, which would fail
  // for a process already collected. raw receives the wait status at that one reaping.
  auto exited = [&] { return reaped = reaped || ::waitpid(child, &raw, WNOHANG) == child; };
  // An early exit also ends this wait, so a game that fails at the start does not cost the full
  // timeout.
  const bool started = waitFor([&] { return !ReadLines(log).empty() || exited(); });
  // A reaped process id may be given to another process, so the signal is sent only while the
  // child is still uncollected.
  if (!reaped) ::kill(child, GetParam().signal);
  const bool ended = waitFor(exited);
  // A child that ignored the signal is killed and collected before the assertions below, because a
  // failing ASSERT leaves the test at once and would leave the process running.
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &raw, 0);
  }
  ASSERT_TRUE(started);
  ASSERT_TRUE(ended) << "the run went on after the signal";
  // Tells a handled signal from the default action: a process that the signal killed has no exit
  // status to compare.
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
  EXPECT_EQ(WEXITSTATUS(raw), 0) << testing::PrintToString(ReadLines(scratch.Path("err")));
  EXPECT_THAT(ReadLines(log), ElementsAre(testing::HasSubstr("@nowhere")));
  std::ifstream in(state);
  // With exceptions turned off, a missing or broken dump yields a discarded value, which the next
  // line reports as a plain failure.
  const engine::Json dump = engine::Json::parse(in, nullptr, false);
  ASSERT_FALSE(dump.is_discarded()) << "no state dump";
  EXPECT_GT(dump["frame"].get<int>(), 0);
  EXPECT_EQ(dump["scene"], "Good");
}

INSTANTIATE_TEST_SUITE_P(Modes, StopSignal,
                         testing::Values(StopCase{"--headless", SIGTERM}, StopCase{"--headless", SIGINT},
                                         StopCase{"--no-render", SIGTERM}, StopCase{"--no-render", SIGINT}),
                         [](const testing::TestParamInfo<StopCase>& info) {
                           // Adding 2 skips the leading dashes of the mode. The names come out as
                           // HeadlessTerm, HeadlessInt, NoRenderTerm and NoRenderInt; they must be
                           // unique and free of dashes for the test framework to accept them.
                           return std::string(info.param.mode + 2 == std::string("headless") ? "Headless"
                                                                                             : "NoRender") +
                                  (info.param.signal == SIGTERM ? "Term" : "Int");
                         });

TEST(GameBench, TheWorkloadRunsAndPrintsNothing) {
  const std::string gameBench = TEST_BINARY_DIR "/game-bench";
  // The benchmark binary is optional in a build, so its absence skips the test and does not fail
  // it.
  if (!std::filesystem::exists(gameBench)) GTEST_SKIP() << "game-bench is not built";
  Scratch scratch("workload");
  std::filesystem::create_directories(scratch.Path("content/scenes"));
  const std::string make = std::string(TEST_SOURCE_DIR "/../bench/make-workload-scene") + " 50 10 0 >" +
                           scratch.Path("content/scenes/Workload.scene.json");
  ASSERT_EQ(std::system(make.c_str()), 0);
  const std::string state = scratch.Path("state.json");
  // Both streams go to one file, so the empty-output check below covers errors as well. 120 frames
  // of 0.0166667 s are about two simulated seconds.
  const std::string command = gameBench + " --no-render --dt 0.0166667 --frames 120 --content " +
                              scratch.Path("content") + " --scene Workload --state " + state + " >" +
                              scratch.Path("out") + " 2>&1";
  // A raw status of 0 already means a normal exit with code 0, so it needs no unpacking here.
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_THAT(ReadLines(scratch.Path("out")), ElementsAre());
  std::ifstream in(state);
  const engine::Json dump = engine::Json::parse(in);
  // The fastest waiter (0.05 s, three frames of 1/60 s) woke 40 times in 120 frames.
  EXPECT_EQ(dump["objects"][51]["components"][0]["wakeUps"], 40);
}

}  // namespace
