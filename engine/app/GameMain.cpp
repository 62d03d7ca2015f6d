#include "engine/app/GameMain.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include <SDL2/SDL.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/AppEvents.h"
#include "engine/app/CommandLine.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/FramePacer.h"
#include "engine/app/LiveWindow.h"
#include "engine/app/PauseOverlay.h"
#include "engine/app/ScreenshotSystem.h"
#include "engine/app/ScriptedInputSystem.h"
#include "engine/app/SteppedRun.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DevelopmentOptions.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/base/AssetStore.h"
#include "engine/base/FloatChars.h"
#include "engine/level/ContentChecker.h"
#include "engine/level/LayerNames.h"
#include "engine/level/SceneLoader.h"
#include "engine/level/StateDump.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/camera/Camera.h"
#include "engine/ui/UISystem.h"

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
  if (!options.recordFile.empty() && options.render != RenderMode::Window) return "--record needs the window's live input";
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

std::unique_ptr<ScriptedInput> LoadScript(const GameOptions& options, World& world, bool& failed) {
  if (options.inputScript.empty()) return nullptr;
  ParsedInputScript parsed = LoadInputScript(options.inputScript);
  for (const std::string& problem : parsed.problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (!parsed.Ok()) return failed = true, nullptr;
  return std::make_unique<ScriptedInput>(
      std::move(parsed.events), [&world](std::string_view id) { return LocateOnScreen(world, id); },
      options.inputScript);
}

/// Clears the run's global slots when it goes, however it goes (unless a run took them over).
struct CurrentSlotsReset {
  bool armed = true;
  ~CurrentSlotsReset() {
    if (!armed) return;
    Input::SetCurrent(nullptr);
    AssetStore::SetCurrent(nullptr);
  }
};

/// The render side of a run; empty with --no-render.
struct Graphics {
  std::unique_ptr<RenderContext> context;
  std::unique_ptr<RenderSystem> system;
};

/// A picture of the content folder for the window; a missing or broken one is only reported.
bool ReadWindowPicture(AssetStore& store, const std::string& file, Image& picture) {
  std::string bytes, problem;
  if (store.ReadFile(file, bytes, problem) &&
      DecodeImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), picture, problem))
    return true;
  std::fprintf(stderr, "game: cannot show %s: %s\n", file.c_str(), problem.c_str());
  return false;
}

bool OpenGraphics(const GameOptions& options, const GameSetup& setup, AssetStore& store, Graphics& graphics) {
  if (options.render == RenderMode::None) return true;
  std::string error;
  graphics.context = options.render == RenderMode::Window
                         ? RenderContext::CreateWindowed(setup.title, options.width, options.height, error)
                         : RenderContext::CreateHeadless(options.width, options.height, error);
  if (!graphics.context) {
    std::fprintf(stderr, "game: cannot start rendering: %s\n", error.c_str());
    return false;
  }
  Image picture;
  if (options.render == RenderMode::Window && !setup.iconFile.empty() &&
      ReadWindowPicture(store, setup.iconFile, picture))
    graphics.context->SetIcon(picture);
  if (options.render == RenderMode::Window && !setup.portraitPictureFile.empty() &&
      ReadWindowPicture(store, setup.portraitPictureFile, picture))
    graphics.context->SetPortraitPicture(picture);
  std::vector<std::string> problems;
  graphics.system = RenderSystem::Create(*graphics.context, store, problems);
  for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (!graphics.system) std::fprintf(stderr, "game: the built-in shaders did not load\n");
  return graphics.system != nullptr;
}

/// The mixer's output for the run: the WAV file of --audio-out, the device, or nothing
/// (--mute, --headless, --no-render). Null when the WAV file cannot be created.
std::unique_ptr<AudioSystem> StartAudio(const GameOptions& options) {
  AudioOutputChoice choice =
      OpenAudioOutput({options.audioOut, options.mute, options.render == RenderMode::Window});
  if (!choice.problem.empty() && !options.audioOut.empty()) {
    std::fprintf(stderr, "game: %s\n", choice.problem.c_str());
    return nullptr;
  }
  if (!choice.problem.empty()) Log::Error("audio: " + choice.problem);
  return std::make_unique<AudioSystem>(std::move(choice.output));
}

/// The shortest time between frame starts in a real-time run: the fixed frame time in a window
/// (game time then keeps pace with the clock on the wall), else a little under the display's
/// refresh interval, so that a display that does not make Present wait still caps the loop.
/// Fixed frame times without a window run as fast as they can.
double FrameInterval(const GameOptions& options, LiveWindow* window, SDL_Window* sdlWindow) {
  constexpr double kDefaultRefreshRate = 60, kUnderRefresh = 0.9;
  if (options.fixedFrameTime > 0) return window ? options.fixedFrameTime : 0;
  SDL_DisplayMode mode{};
  const bool known = sdlWindow && SDL_GetWindowDisplayMode(sdlWindow, &mode) == 0 && mode.refresh_rate > 0;
  return kUnderRefresh / (known ? mode.refresh_rate : kDefaultRefreshRate);
}

/// While the pause overlay shows: no game frame runs; a press lands on the overlay, and the
/// frozen frame is drawn again with the overlay over it.
void ShowPauseOverlay(World& world, InputState& input, PauseOverlay& pause, RenderSystem* render) {
  input.BeginFrame();
  if (input.ButtonWentDown(kPrimaryButton)) pause.Press(input.PointerPosition());
  if (render && pause.Shown()) render->Render(world);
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

/// A run of the game: a world with every engine system, from the first scene to the last frame,
/// held in one object so that the frames can be stepped from outside (see SteppedRun).
class GameRun final : public SteppedRun {
 public:
  GameRun(GameOptions options, GameSetup setup, std::unique_ptr<AssetStore> store)
      : options(std::move(options)), setup(std::move(setup)), store(std::move(store)) {
    AssetStore::SetCurrent(this->store.get());
  }

  /// Makes the systems and loads the first scene; the exit status when that fails.
  std::optional<int> Start();
  bool StepFrame() override;
  int Finish() override;
  World& GameWorld() override { return world; }

  /// Whether the loop should wait for the pacer before the next step (not while minimised: the
  /// window's own wait for events paces then).
  bool PacesNextStep() const { return pacesNextStep; }
  FramePacer& Pacer() { return *pacer; }
  /// How long a minimised window's step waits for events (a browser cannot wait).
  void SetPausedWaitMilliseconds(int milliseconds) { pausedWaitMilliseconds = milliseconds; }

 private:
  using Clock = std::chrono::steady_clock;

  CurrentSlotsReset resetSlots;  // first made, last gone: after every system (in the reverse of their making)
  GameOptions options;
  GameSetup setup;
  std::unique_ptr<AssetStore> store;
  World world;
  InputState input;
  std::unique_ptr<ScriptedInputSystem> inputSystem;
  std::unique_ptr<UISystem> uiSystem;
  PhysicsSystem physics;
  AnimationSystem animationSystem;
  std::unique_ptr<AudioSystem> audio;
  Graphics graphics;
  std::unique_ptr<PauseOverlay> pause;  // window runs only
  std::unique_ptr<ScreenshotSystem> screenshots;
  AppEvents appEvents;
  std::unique_ptr<LiveWindow> window;
  InputRecorder recorder;
  std::optional<FramePacer> pacer;
  Clock::time_point last;
  bool pacesNextStep = true;
  int pausedWaitMilliseconds = 100;
};

std::optional<int> GameRun::Start() {
  world.clock().SetFixedFrameTime(options.fixedFrameTime);
  Input::SetCurrent(&input);
  bool scriptFailed = false;
  inputSystem = std::make_unique<ScriptedInputSystem>(input, LoadScript(options, world, scriptFailed));
  if (scriptFailed) return kExitStart;
  world.AddSystem(*inputSystem);
  uiSystem = std::make_unique<UISystem>(input);  // after the input: taps on the UI are taken before the scene sees them
  world.AddSystem(*uiSystem);
  world.AddSystem(physics);
  world.AddSystem(animationSystem);
  audio = StartAudio(options);
  if (!audio) return kExitStart;
  world.AddSystem(*audio);

  Camera::SetScreenSize(Vector2(options.width, options.height));
  if (!OpenGraphics(options, setup, *store, graphics)) return kExitStart;
  if (graphics.system) {
    world.AddSystem(*graphics.system);
    graphics.system->SetOverlay([this](RenderTarget& frame) {
      uiSystem->Draw(world, graphics.system->Renderer(), frame);
      if (pause) pause->Draw(graphics.system->Renderer(), frame);
    });
  }
  if (graphics.context) screenshots = std::make_unique<ScreenshotSystem>(*graphics.context, options.screenshots);
  if (screenshots) world.AddSystem(*screenshots);
  appEvents.Add([this](bool paused) { audio->SetPaused(paused); });
  if (options.render == RenderMode::Window) {
    window = std::make_unique<LiveWindow>(*graphics.context, input, appEvents);
    pause = std::make_unique<PauseOverlay>(*store, *audio);
  }
  if (window && !options.recordFile.empty()) {
    recorder.AddComment("replay: game --scene " + options.scene + " --dt " + FormatSeconds(options.fixedFrameTime) +
                        " --size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                        " --seed " + std::to_string(*options.seed) + " --input FILE");
    window->Input().RecordInto(&recorder);
  }

  world.SetSceneSource([this](const std::string& name) -> std::unique_ptr<Scene> {
    SceneLoadResult result = LoadSceneByName(*store, name);
    for (const Problem& problem : result.problems) Log::Error(problem.ToString());
    return std::move(result.scene);
  });
  if (!world.LoadScene(options.scene)) return kExitContent;

  pacer.emplace(FrameInterval(options, window.get(), graphics.context ? graphics.context->Window() : nullptr));
  last = Clock::now();
  return std::nullopt;
}

/// Window runs pump its events before each frame and run none while paused (minimised or
/// hidden) or while the pause overlay shows (Back opens it; Back again, or its Quit, ends the run).
bool GameRun::StepFrame() {
  if (options.frames != 0 && world.clock().Frame() >= options.frames) return false;
  RenderSystem* render = graphics.system.get();
  pacesNextStep = true;
  if (window) {
    window->PumpEvents(static_cast<int>(world.clock().Frame() + 1), pausedWaitMilliseconds);
    if (window->QuitRequested()) return false;
    if (window->TakeBackRequest()) {
      if (!pause) return false;
      pause->Back();
    }
    if (pause && pause->QuitRequested()) return false;
    if (render && render->Context().ShowsPortraitPicture() && !window->Paused()) {
      render->Context().Present();  // the game waits while the window is taller than wide
      last = Clock::now();
      return true;
    }
    if (window->Paused() || (pause && pause->Shown())) {
      if (!window->Paused()) ShowPauseOverlay(world, input, *pause, render);
      last = Clock::now();  // the pause does not count as frame time
      pacesNextStep = !window->Paused();
      return true;
    }
  }
  const auto now = Clock::now();
  const double elapsed = std::chrono::duration<double>(now - last).count();
  last = now;
  world.RunFrame(options.fixedFrameTime > 0 ? options.fixedFrameTime : elapsed);
  return true;
}

int GameRun::Finish() {
  int status = WriteRunOutputs(options, world, recorder, *audio);
  if (screenshots) {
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

#ifndef __EMSCRIPTEN__
/// Runs the game here, frame after frame, paced, until the run is over.
int RunToEnd(GameRun& run) {
  while (run.StepFrame())
    if (run.PacesNextStep()) std::this_thread::sleep_until(run.Pacer().NextStart(std::chrono::steady_clock::now()));
  return run.Finish();
}
#endif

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

  auto ownedStore =
      std::make_unique<AssetStore>(options.contentDir.empty() ? DefaultContentDir(argv[0]) : options.contentDir);
  AssetStore& store = *ownedStore;
  AssetStore::SetCurrent(&store);
  CurrentSlotsReset resetSlots;
  if (!std::filesystem::is_directory(store.root())) {
    std::fprintf(stderr, "game: no content folder at %s (use --content DIR)\n", store.root().c_str());
    return kExitStart;
  }
  std::vector<Problem> layerProblems = LoadLayerNames(store);
  if (options.check) return CheckContent(store, std::move(layerProblems));
  for (const Problem& problem : layerProblems) Log::Error(problem.ToString());

  if (std::string unavailable = UnavailableOption(options); !unavailable.empty()) {
    std::fprintf(stderr, "game: %s\n", unavailable.c_str());
    return kExitStart;
  }
  if (!options.logFile.empty() && !Log::OpenFile(options.logFile)) {
    std::fprintf(stderr, "game: cannot write the log file %s\n", options.logFile.c_str());
    return kExitStart;
  }
  if (!options.seed) options.seed = std::random_device{}();
  Random::Seed(*options.seed);
  // A recorded session replays only with the frame times and the seed it ran with: it runs on a
  // fixed frame time (paced to the clock), and the recording's first lines name both.
  if (!options.recordFile.empty() && options.fixedFrameTime <= 0) options.fixedFrameTime = kRecordedFrameTime;

  auto run = std::make_unique<GameRun>(options, setup, std::move(ownedStore));
  resetSlots.armed = false;  // the run clears them when it goes
  if (std::optional<int> failed = run->Start()) return *failed;
#ifdef __EMSCRIPTEN__
  run->SetPausedWaitMilliseconds(0);
  StepInBrowser(std::move(run));
  return kExitOk;
#else
  return RunToEnd(*run);
#endif
}

}  // namespace engine
