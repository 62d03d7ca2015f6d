// The window's event pump: quitting (window close), Back (Esc, the Android back key), F11 fullscreen,
// pausing while the window is minimised or hidden or the app is in the background (through
// AppEvents), and input events handed to LiveInput.
#pragma once

#include <utility>

#include "engine/app/AppEvents.h"
#include "engine/app/LiveInput.h"
#include "engine/render/RenderContext.h"

namespace engine {

class LiveWindow {
 public:
  LiveWindow(RenderContext& context, InputState& input, AppEvents& events);

  [[nodiscard]] LiveInput& Input() { return input; }
  /// Handles every pending event; input counts for `frame`. While paused, waits up to
  /// `waitMilliseconds` for the first event instead of returning at once.
  void PumpEvents(int frame, int waitMilliseconds);
  [[nodiscard]] bool QuitRequested() const { return quit; }
  /// Whether Back was pressed since the last call (the pause overlay answers it).
  [[nodiscard]] bool TakeBackRequest() { return std::exchange(back, false); }
  [[nodiscard]] bool Paused() const { return events.Paused(); }

 private:
  void Handle(const SDL_Event& event, int frame);
  void HandleWindowEvent(const SDL_WindowEvent& window);

  RenderContext& context;
  AppEvents& events;
  LiveInput input;
  bool quit = false;
  bool back = false;
};

}  // namespace engine
