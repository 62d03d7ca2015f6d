// A session of the game: the world and every system of the real frame loop, made in the frame
// order and owned together. The game's main, the headless runs and every test harness build
// their loop through it, so a test runs with the same systems in the same order as the game.
//
// A session is held on the heap (Create) and stepped from outside: StepFrame runs one game
// frame, Tick one pass of the live loop (window events, the pause overlay, then a frame), and
// Run loops Tick at the display's pace. A host that owns the loop itself (a browser's animation
// frame) calls Tick on each of its callbacks instead of Run. The session's world is the current
// one (World::Current) while the session lives; the input state and the asset store hang off it.
//
// The systems, in the order they join the frame loop: the input (the input script, or input fed
// into input() before a frame), the UI (it takes the taps that land on it before the scene sees
// them), physics, animation, audio, then with graphics the renderer (scene, image passes, UI,
// the pause overlay) and the screenshots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/render/RenderContext.h"
#include "engine/space/Math.h"

namespace engine {

class AnimationSystem;
class AppEvents;
class AssetStore;
class AudioSystem;
class FramePacer;
class LiveWindow;
class PauseOverlay;
class PhysicsSystem;
class RenderSystem;
class ScreenshotSystem;
class ScriptedInputSystem;
class UISystem;
class World;

/// What a session is made of; what a test or a headless run leaves out stays null or empty.
struct SessionOptions {
  /// The content folder scenes and assets come from; attached to the world (may be null).
  AssetStore* assets = nullptr;
  /// Seconds per frame, or 0: each frame lasts the time given to StepFrame (real time in Tick).
  double fixedFrameTime = 0;
  /// Pixels: the window's game area or --size.
  Vector2 screenSize{1280, 720};
  std::uint64_t seed = RandomSource::kDefaultSeed;
  /// The input script (--input); null: the input is what is fed into input() between frames.
  std::unique_ptr<ScriptedInput> script = nullptr;
  /// Where the mix goes; null: nowhere.
  std::unique_ptr<AudioOutput> audioOutput = nullptr;
  /// The rendering context (a window or offscreen); null: no rendering, the logic alone.
  std::unique_ptr<RenderContext> graphics = nullptr;
  /// With a windowed context: the window's events and the pause overlay (Back) in Tick.
  bool window = false;
  /// Written after their frames; needs graphics.
  std::vector<Screenshot> screenshots = {};
  /// Draw only the frames a screenshot takes (headless); the logic runs the same.
  bool renderOnlyCaptures = false;
  /// Tick and Run stop after this frame; 0: never (until the window closes).
  long long frames = 0;
  /// Tick and Run stop after the frame the input script feeds this mark on; empty: no mark.
  std::string framesMark = {};
};

class Session {
 public:
  /// Makes a session; nullptr when the renderer cannot start (why is added to `problems`).
  static std::unique_ptr<Session> Create(SessionOptions options, std::vector<std::string>& problems);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  World& world() { return *gameWorld; }
  /// The input state the frame reads; fed by the script, the window or a test.
  InputState& input() { return *inputState; }
  UISystem& ui() { return *uiSystem; }
  PhysicsSystem& physics() { return *physicsSystem; }
  AnimationSystem& animation() { return *animationSystem; }
  AudioSystem& audio() { return *audioSystem; }
  /// Null without graphics.
  RenderSystem* render() { return renderSystem.get(); }
  RenderContext* graphics() { return context.get(); }
  ScreenshotSystem* screenshots() { return screenshotSystem.get(); }
  /// Null unless the session has a window.
  LiveWindow* window() { return liveWindow.get(); }
  PauseOverlay* pause() { return pauseOverlay.get(); }

  /// Runs one game frame of `frameTime` seconds (ignored with a fixed frame time).
  void StepFrame(double frameTime);
  /// Runs one pass of the live loop: the window's events, then a frame, or while paused, the
  /// minimised window, the pause overlay or the portrait picture instead; the frame time is the
  /// time since the last pass (or the fixed one). False once the run is over (the frame count is
  /// reached, the window closed, Quit chosen): call it no more.
  bool Tick();
  /// Ticks until the run is over, starting passes no faster than the display's rate (the fixed
  /// frame time in a window; as fast as it can with a fixed frame time and no window). Returns
  /// as soon as the frame count's last frame has run.
  void Run();
  /// Whether the input script failed (a wait for a log line timed out); the run then ends.
  [[nodiscard]] bool ScriptFailed() const;

 private:
  Session();
  bool Start(SessionOptions& options, std::vector<std::string>& problems);
  void ShowPauseOverlay();
  double FrameInterval() const;

  std::unique_ptr<InputState> inputState;
  std::unique_ptr<World> gameWorld;  // after the input state: the scene goes before the input
  std::unique_ptr<ScriptedInputSystem> inputSystem;
  std::unique_ptr<UISystem> uiSystem;
  std::unique_ptr<PhysicsSystem> physicsSystem;
  std::unique_ptr<AnimationSystem> animationSystem;
  std::unique_ptr<AudioSystem> audioSystem;
  std::unique_ptr<RenderContext> context;
  std::unique_ptr<RenderSystem> renderSystem;
  std::unique_ptr<ScreenshotSystem> screenshotSystem;
  std::unique_ptr<AppEvents> appEvents;
  std::unique_ptr<LiveWindow> liveWindow;
  std::unique_ptr<PauseOverlay> pauseOverlay;
  std::unique_ptr<FramePacer> pacer;
  long long frameLimit = 0;
  std::string frameLimitMark;
  double lastTickSeconds = -1;  // steady clock of the last pass, -1 before the first
};

}  // namespace engine
