/*
 * Empties SDL's event queue and sorts what it finds: quit and Back become flags for the caller to
 * read, window and app changes set the pause state in AppEvents, and the rest goes to LiveInput.
 * Because the pause state is asked anew for each event, one event can change how later ones in the
 * same pump are treated.
 */
#include "engine/app/LiveWindow.h"

#include <SDL2/SDL.h>

namespace engine {

LiveWindow::LiveWindow(RenderContext& context, InputState& state, AppEvents& events)
    : context(context),
      events(events),
      input(
          state, [&context](Vector2 point) { return context.WindowToGame(point); },
          [&context] { return context.WindowSize(); }) {
  // Touches are read as touches; mouse events made from them are skipped (LiveInput), and the
  // mouse must not make touches either.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Makes Android deliver its back key as a key event, which Handle needs to see it.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

void LiveWindow::PumpEvents(int frame, int waitMilliseconds) {
  SDL_Event event;
  // The wait takes its event off the queue, so it must be handled here; the loop below won't meet
  // it again.
  if (Paused() && SDL_WaitEventTimeout(&event, waitMilliseconds)) Handle(event, frame);
  while (SDL_PollEvent(&event)) Handle(event, frame);
}

void LiveWindow::Handle(const SDL_Event& event, int frame) {
  switch (event.type) {
    case SDL_QUIT: quit = true; return;
    case SDL_APP_WILLENTERBACKGROUND: events.SetPaused(true); return;
    case SDL_APP_DIDENTERFOREGROUND: events.SetPaused(false); return;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); return;
    case SDL_KEYDOWN:
      if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) &&
          event.key.repeat == 0)
        back = true;
      if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) context.ToggleFullscreen();
      break;
    default: break;
  }
  // Back and F11 are dealt with above, so they work while paused, when other input is dropped.
  // Unpaused, they also reach LiveInput as ordinary keys.
  if (!Paused()) input.Handle(event, frame);
}

void LiveWindow::HandleWindowEvent(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: events.SetPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED: events.SetPaused(false); break;
    case SDL_WINDOWEVENT_CLOSE: quit = true; break;
    default: break;
  }
}

}  // namespace engine
