#include "engine/app/GameMain.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

#include "engine/app/CommandLine.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/LiveWindow.h"
#include "engine/app/ScreenshotSystem.h"
#include "engine/app/ScriptedInputSystem.h"
#include "engine/app/Session.h"
#include "engine/app/SteppedRun.h"
#include "engine/app/StopSignals.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/AssetStore.h"
#include "engine/base/FloatChars.h"
#include "engine/core/DevelopmentOptions.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/level/ContentChecker.h"
#include "engine/level/LayerNames.h"
#include "engine/level/SceneLoader.h"
#include "engine/level/StateDump.h"
#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {

constexpr int kExitOk = 0, kExitContent = 1, kExitStart = 2;
constexpr double kRecordedFrameTime = 1.0 / 60;

std::string DefaultContentDir([[maybe_unused]] const char* argv0) {
#ifdef __EMSCRIPTEN__
  return "/content";  // where the page's preloaded file system holds it
#endif
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path exe = fs::canonical("/proc/self/exe", error);
  if (error) exe = fs::absolute(argv0, error);
  return (exe.parent_path() / "content").string();
}

/// Names the physics layers from content/layers.json, when there is one; its problems.
std::vector<Problem> LoadLayerNames(AssetStore& store) {
  std::string text, problem;
  if (!store.ReadFile("layers.json", text, problem)) return {};
  return ReadLayerNames(text, AssetStore::ShownPath("layers.json"));
}

std::string UnavailableOption(const GameOptions& options) {
  if (!options.recordFile.empty() && options.render != RenderMode::Window)
    return "--record needs the window's live input";
  return {};
}

/// The shortest text that reads back as exactly `seconds`.
std::string FormatSeconds(double seconds) {
  std::array<char, 32> buffer{};
  const auto result = FloatToChars(buffer.data(), buffer.data() + buffer.size(), seconds);
  return std::string(buffer.data(), result.ptr);
}

int CheckContent(AssetStore& store, std::vector<Problem> problems) {
  const std::vector<Problem> found = ContentChecker::CheckAll(store);
  problems.insert(problems.end(), found.begin(), found.end());
  for (const Problem& problem : problems) std::printf("%s\n", problem.ToString().c_str());
  if (problems.empty()) std::printf("content OK: %s\n", store.root().c_str());
  return problems.empty() ? kExitOk : kExitContent;
}

/// The marks named on the command line (--screenshot FILE@MARK, --frames MARK) that the script
/// does not have, one message each.
std::vector<std::string> UnknownMarks(const GameOptions& options, const std::vector<ScriptEvent>& events) {
  auto has = [&](const std::string& mark) {
    return std::any_of(events.begin(), events.end(), [&](const ScriptEvent& event) {
      return event.kind == ScriptEvent::Kind::Mark && event.text == mark;
    });
  };
  std::vector<std::string> unknown;
  for (const Screenshot& shot : options.screenshots)
    if (!shot.mark.empty() && !has(shot.mark))
      unknown.push_back("game: --screenshot " + shot.file + "@" + shot.mark + ": " + options.inputScript +
                        " has no mark " + shot.mark);
  if (!options.framesMark.empty() && !has(options.framesMark))
    unknown.push_back("game: --frames " + options.framesMark + ": " + options.inputScript + " has no mark " +
                      options.framesMark);
  return unknown;
}

std::unique_ptr<ScriptedInput> LoadScript(const GameOptions& options, bool& failed) {
  if (options.inputScript.empty()) return nullptr;
  ParsedInputScript parsed = LoadInputScript(options.inputScript);
  if (parsed.Ok()) parsed.problems = UnknownMarks(options, parsed.events);
  for (const std::string& problem : parsed.problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (!parsed.Ok()) return failed = true, nullptr;
  return std::make_unique<ScriptedInput>(
      std::move(parsed.events),
      [](std::string_view id) -> std::optional<Vector2> {
        World* world = World::Current();
        return world ? LocateOnScreen(*world, id) : std::nullopt;
      },
      options.inputScript);
}

/// A picture of the content folder for the window; a missing or broken one is only reported.
bool ReadWindowPicture(AssetStore& store, const std::string& file, Image& picture) {
  std::string bytes, problem;
  if (store.ReadFile(file, bytes, problem) &&
      DecodeImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), picture, problem))
    return true;
  std::fprintf(stderr, "game: cannot show %s: %s\n", file.c_str(), problem.c_str());
  return false;
}

/// The rendering context of the run: a window or offscreen; null with --no-render, and null with
/// `failed` set when it cannot start.
std::unique_ptr<RenderContext> OpenGraphics(const GameOptions& options, const GameSetup& setup, AssetStore& store,
                                            bool& failed) {
  if (options.render == RenderMode::None) return nullptr;
  std::string error;
  std::unique_ptr<RenderContext> context =
      options.render == RenderMode::Window
          ? RenderContext::CreateWindowed(setup.title, options.width, options.height, error)
          : RenderContext::CreateHeadless(options.width, options.height, error);
  if (!context) {
    std::fprintf(stderr, "game: cannot start rendering: %s\n", error.c_str());
    failed = true;
    return nullptr;
  }
  Image picture;
  if (options.render == RenderMode::Window && !setup.iconFile.empty() &&
      ReadWindowPicture(store, setup.iconFile, picture))
    context->SetIcon(picture);
  if (options.render == RenderMode::Window && !setup.portraitPictureFile.empty() &&
      ReadWindowPicture(store, setup.portraitPictureFile, picture))
    context->SetPortraitPicture(picture);
  return context;
}

/// The mixer's output for the run: the WAV file of --audio-out, the device, or nothing
/// (--mute, --headless, --no-render). Null with `failed` set when the WAV file cannot be created.
std::unique_ptr<AudioOutput> OpenAudio(const GameOptions& options, bool& failed) {
  AudioOutputChoice choice = OpenAudioOutput({options.audioOut, options.mute, options.render == RenderMode::Window});
  if (!choice.problem.empty() && !options.audioOut.empty()) {
    std::fprintf(stderr, "game: %s\n", choice.problem.c_str());
    failed = true;
    return nullptr;
  }
  if (!choice.problem.empty()) Log::Error("audio: " + choice.problem);
  return std::move(choice.output);
}

/// What a run leaves behind: the input recording, the end of the WAV file, the state dump.
int WriteRunOutputs(const GameOptions& options, World& world, InputRecorder& recorder, AudioSystem& audio) {
  if (!options.recordFile.empty()) recorder.AddComment("ended after frame " + std::to_string(world.clock().Frame()));
  if (!options.recordFile.empty() && !recorder.WriteFile(options.recordFile)) {
    std::fprintf(stderr, "game: cannot write the input recording %s\n", options.recordFile.c_str());
    return kExitStart;
  }
  for (const std::string& problem : recorder.Problems()) std::fprintf(stderr, "game: %s\n", problem.c_str());
  if (std::string problem = audio.FinishOutput(); !problem.empty()) {
    std::fprintf(stderr, "game: %s\n", problem.c_str());
    return kExitStart;
  }

  if (!options.stateFile.empty() && world.scene() && !WriteSceneState(*world.scene(), options.stateFile)) {
    std::fprintf(stderr, "game: cannot write the state file %s\n", options.stateFile.c_str());
    return kExitStart;
  }
  return kExitOk;
}

/// A run of the game: its session, the content it reads and what it leaves behind, held in one
/// object so that its frames can be stepped from outside (a browser steps them from its
/// animation frames; the native loop runs them to the end).
class GameRun final : public SteppedRun {
 public:
  GameRun(GameOptions options, std::unique_ptr<AssetStore> store)
      : options(std::move(options)), store(std::move(store)) {}

  /// Makes the session and loads the first scene; the exit status when that fails.
  std::optional<int> Start(const GameSetup& setup);
  bool StepFrame() override { return session->Tick(); }
  int Finish() override;
  World& GameWorld() override { return session->world(); }
  /// Steps every frame, paced to the display (or as fast as it can with a fixed frame time).
  void RunToEnd() { session->Run(); }

 private:
  GameOptions options;
  std::unique_ptr<AssetStore> store;
  InputRecorder recorder;            // before the session: its window records into it
  std::unique_ptr<Session> session;  // last: it goes first
};

std::optional<int> GameRun::Start(const GameSetup& setup) {
  bool failed = false;
  SessionOptions made{.assets = store.get(),
                      .fixedFrameTime = options.fixedFrameTime,
                      .screenSize = Vector2(options.width, options.height),
                      .seed = *options.seed,
                      .script = LoadScript(options, failed),
                      .window = options.render == RenderMode::Window,
                      .screenshots = options.screenshots,
                      .renderOnlyCaptures = options.renderOnlyCaptures,
                      .frames = options.frames,
                      .framesMark = options.framesMark};
  if (failed) return kExitStart;
  made.audioOutput = OpenAudio(options, failed);
  if (failed) return kExitStart;
  made.graphics = OpenGraphics(options, setup, *store, failed);
  if (failed) return kExitStart;
  std::vector<std::string> problems;
  session = Session::Create(std::move(made), problems);
  for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (!session) {
    std::fprintf(stderr, "game: the built-in shaders did not load\n");
    return kExitStart;
  }

  if (session->window() && !options.recordFile.empty()) {
    recorder.AddComment("replay: game --scene " + options.scene + " --dt " + FormatSeconds(options.fixedFrameTime) +
                        " --size " + std::to_string(options.width) + "x" + std::to_string(options.height) + " --seed " +
                        std::to_string(*options.seed) + " --input FILE");
    session->window()->Input().RecordInto(&recorder);
  }

  World& world = session->world();
  world.SetSceneSource([this](const std::string& name) -> std::unique_ptr<Scene> {
    SceneLoadResult result = LoadSceneByName(*store, name);
    for (const Problem& problem : result.problems) Log::Error(problem.ToString());
    return std::move(result.scene);
  });
  if (!world.LoadScene(options.scene)) return kExitContent;
  return std::nullopt;
}

int GameRun::Finish() {
  World& world = session->world();
  int status = WriteRunOutputs(options, world, recorder, session->audio());
  if (session->ScriptFailed()) status = kExitStart;
  if (ScreenshotSystem* screenshots = session->screenshots()) {
    for (const std::string& missed : screenshots->Missed(world.clock().Frame())) {
      std::fprintf(stderr, "game: %s\n", missed.c_str());
      status = kExitStart;
    }
    if (!screenshots->Ok()) status = kExitStart;
  }
  if (!Log::CloseFile() && !options.logFile.empty()) {
    std::fprintf(stderr, "game: cannot write the log file %s\n", options.logFile.c_str());
    status = kExitStart;
  }
  return status;
}

}  // namespace

int RunGame(int argc, char** argv, const GameSetup& setup) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  CommandLineResult parsed = ParseCommandLine(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "game: %s\n%s", parsed.error.c_str(), Usage());
    return kExitStart;
  }
  GameOptions& options = parsed.options;
  if (options.help) return std::printf("%s", Usage()), kExitOk;
  SetDevelopmentShortcutsEnabled(options.devShortcuts);

  RegisterEngineComponents();
  if (setup.registerComponents) setup.registerComponents();

  auto store =
      std::make_unique<AssetStore>(options.contentDir.empty() ? DefaultContentDir(argv[0]) : options.contentDir);
  if (!std::filesystem::is_directory(store->root())) {
    std::fprintf(stderr, "game: no content folder at %s (use --content DIR)\n", store->root().c_str());
    return kExitStart;
  }
  std::vector<Problem> layerProblems = LoadLayerNames(*store);
  if (options.check) return CheckContent(*store, std::move(layerProblems));
  for (const Problem& problem : layerProblems) Log::Error(problem.ToString());

  if (std::string unavailable = UnavailableOption(options); !unavailable.empty()) {
    std::fprintf(stderr, "game: %s\n", unavailable.c_str());
    return kExitStart;
  }
  // From here a stop signal ends the run as a quit does (Session::Tick reads it).
  CatchStopSignals();
  if (!options.logFile.empty() && !Log::OpenFile(options.logFile)) {
    std::fprintf(stderr, "game: cannot write the log file %s\n", options.logFile.c_str());
    return kExitStart;
  }
  if (!options.seed) options.seed = std::random_device{}();
  // A recorded session replays only with the frame times and the seed it ran with: it runs on a
  // fixed frame time (paced to the clock), and the recording's first lines name both.
  if (!options.recordFile.empty() && options.fixedFrameTime <= 0) options.fixedFrameTime = kRecordedFrameTime;

  auto run = std::make_unique<GameRun>(options, std::move(store));
  if (std::optional<int> failed = run->Start(setup)) return *failed;
#ifdef __EMSCRIPTEN__
  StepInBrowser(std::move(run));  // returns at once; the page's animation frames step the run
  return kExitOk;
#else
  run->RunToEnd();
  return run->Finish();
#endif
}

}  // namespace engine
