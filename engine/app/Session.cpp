#include "engine/app/Session.h"

#include <chrono>
#include <string_view>
#include <thread>

#include <SDL2/SDL.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/app/AppEvents.h"
#include "engine/app/FramePacer.h"
#include "engine/app/LiveWindow.h"
#include "engine/app/PauseOverlay.h"
#include "engine/app/ScreenshotSystem.h"
#include "engine/app/ScriptedInputSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

double SteadySeconds() { return std::chrono::duration<double>(SteadyClock::now().time_since_epoch()).count(); }

}  // namespace

Session::Session() = default;

std::unique_ptr<Session> Session::Create(SessionOptions options, std::vector<std::string>& problems) {
  std::unique_ptr<Session> session(new Session());
  if (!session->Start(options, problems)) return nullptr;
  return session;
}

bool Session::Start(SessionOptions& options, std::vector<std::string>& problems) {
  inputState = std::make_unique<InputState>();
  gameWorld = std::make_unique<World>();
  World& world = *gameWorld;
  world.clock().SetFixedFrameTime(options.fixedFrameTime);
  world.SetScreenSize(options.screenSize);
  world.random().Seed(options.seed);
  world.Attach<InputState>(inputState.get());
  world.Attach<AssetStore>(options.assets);
  frameLimit = options.frames;
  frameLimitMark = options.framesMark;

  // The frame order: each system's hooks run in the order the systems are added.
  inputSystem = std::make_unique<ScriptedInputSystem>(*inputState, std::move(options.script));
  world.AddSystem(*inputSystem);
  uiSystem = std::make_unique<UISystem>(*inputState);  // after the input: taps on the UI are taken first
  world.AddSystem(*uiSystem);
  physicsSystem = std::make_unique<PhysicsSystem>();
  world.AddSystem(*physicsSystem);
  animationSystem = std::make_unique<AnimationSystem>();
  world.AddSystem(*animationSystem);
  audioSystem = std::make_unique<AudioSystem>(std::move(options.audioOutput));
  world.AddSystem(*audioSystem);

  context = std::move(options.graphics);
  if (context) {
    if (!options.assets) {
      problems.emplace_back("rendering needs a content folder");
      return false;
    }
    renderSystem = RenderSystem::Create(*context, *options.assets, problems);
    if (!renderSystem) return false;
    world.AddSystem(*renderSystem);
    renderSystem->SetOverlay([this](RenderTarget& frame) {
      uiSystem->Draw(*gameWorld, renderSystem->Renderer(), frame);
      if (pauseOverlay) pauseOverlay->Draw(renderSystem->Renderer(), frame);
    });
    screenshotSystem = std::make_unique<ScreenshotSystem>(
        *context, std::move(options.screenshots), [this](std::string_view mark) { return inputSystem->MarkFed(mark); });
    world.AddSystem(*screenshotSystem);
    // Logic runs the same without drawing: only the frames a screenshot takes are drawn.
    if (options.renderOnlyCaptures) renderSystem->SetDrawWanted([this] { return screenshotSystem->Wants(*gameWorld); });
  }

  appEvents = std::make_unique<AppEvents>();
  appEvents->Add([this](bool paused) { audioSystem->SetPaused(paused); });
  if (context && options.window) {
    liveWindow = std::make_unique<LiveWindow>(*context, *inputState, *appEvents);
    if (options.assets) pauseOverlay = std::make_unique<PauseOverlay>(*options.assets, *audioSystem);
  }
  pacer = std::make_unique<FramePacer>(FrameInterval());
  return true;
}

Session::~Session() {
  if (!gameWorld) return;
  // The systems go before the world: the scene, torn down last, finds none of them.
  for (FrameSystem* system :
       {static_cast<FrameSystem*>(screenshotSystem.get()), static_cast<FrameSystem*>(renderSystem.get()),
        static_cast<FrameSystem*>(audioSystem.get()), static_cast<FrameSystem*>(animationSystem.get()),
        static_cast<FrameSystem*>(physicsSystem.get()), static_cast<FrameSystem*>(uiSystem.get()),
        static_cast<FrameSystem*>(inputSystem.get())})
    if (system) gameWorld->RemoveSystem(*system);
}

void Session::StepFrame(double frameTime) { gameWorld->RunFrame(frameTime); }

/// The shortest time between frame starts in a real-time run: the fixed frame time in a window
/// (game time then keeps pace with the clock on the wall), else a little under the display's
/// refresh interval, so that a display that does not make Present wait still caps the loop.
/// Fixed frame times without a window run as fast as they can.
double Session::FrameInterval() const {
  constexpr double kDefaultRefreshRate = 60, kUnderRefresh = 0.9;
  const double fixed = gameWorld->clock().FixedFrameTime();
  if (fixed > 0) return liveWindow ? fixed : 0;
  SDL_Window* sdlWindow = context ? context->Window() : nullptr;
  SDL_DisplayMode mode{};
  const bool known = sdlWindow && SDL_GetWindowDisplayMode(sdlWindow, &mode) == 0 && mode.refresh_rate > 0;
  return kUnderRefresh / (known ? mode.refresh_rate : kDefaultRefreshRate);
}

/// While the pause overlay shows: no game frame runs; a press lands on the overlay, and the
/// frozen frame is drawn again with the overlay over it.
void Session::ShowPauseOverlay() {
  inputState->BeginFrame();
  if (inputState->ButtonWentDown(kPrimaryButton)) pauseOverlay->Press(inputState->PointerPosition());
  if (renderSystem && pauseOverlay->Shown()) renderSystem->Render(*gameWorld);
}

bool Session::Tick() {
#ifdef __EMSCRIPTEN__
  constexpr int kPausedWaitMilliseconds = 0;  // a browser's animation frame must not wait
#else
  constexpr int kPausedWaitMilliseconds = 100;
#endif
  if (frameLimit != 0 && gameWorld->clock().Frame() >= frameLimit) return false;
  if (lastTickSeconds < 0) lastTickSeconds = SteadySeconds();
  if (liveWindow) {
    liveWindow->PumpEvents(static_cast<int>(gameWorld->clock().Frame() + 1), kPausedWaitMilliseconds);
    if (liveWindow->QuitRequested()) return false;
    if (liveWindow->TakeBackRequest()) {
      if (!pauseOverlay) return false;
      pauseOverlay->Back();
    }
    if (pauseOverlay && pauseOverlay->QuitRequested()) return false;
    if (renderSystem && context->ShowsPortraitPicture() && !liveWindow->Paused()) {
      context->Present();  // the game waits while the window is taller than wide
      lastTickSeconds = SteadySeconds();
      return true;
    }
    if (liveWindow->Paused() || (pauseOverlay && pauseOverlay->Shown())) {
      if (!liveWindow->Paused()) ShowPauseOverlay();
      lastTickSeconds = SteadySeconds();  // the pause does not count as frame time
      return true;
    }
  }
  const double now = SteadySeconds();
  const double elapsed = now - lastTickSeconds;
  lastTickSeconds = now;
  const double fixed = gameWorld->clock().FixedFrameTime();
  StepFrame(fixed > 0 ? fixed : elapsed);
  return !ScriptFailed() && (frameLimitMark.empty() || !inputSystem->MarkFed(frameLimitMark));
}

bool Session::ScriptFailed() const { return inputSystem->Failed(); }

void Session::Run() {
  while (Tick()) {
    // The last frame ends the run at once: no wait for a pass that would only find it over.
    if (frameLimit != 0 && gameWorld->clock().Frame() >= frameLimit) return;
    // A minimised window waits in its event pump instead.
    if (!liveWindow || !liveWindow->Paused()) std::this_thread::sleep_until(pacer->NextStart(SteadyClock::now()));
  }
}

}  // namespace engine
