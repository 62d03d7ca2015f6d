/*
 * Turns SDL mouse, touch and key events into InputEvents. Handle is the way in: it asks Translate,
 * which passes finger events on to TranslateTouch, and gives a result first to the input state and
 * then to the recorder, so a recording holds what the state was fed, in the same order. Translate
 * changes primaryFinger, so each finger event must go through it once and in order: a repeated
 * finger-down would yield nothing.
 */
#include "engine/app/LiveInput.h"

#include <SDL2/SDL.h>

namespace engine {
namespace {

InputEvent PointerEvent(InputEvent::Kind kind, Vector2 position) {
  InputEvent event;
  event.kind = kind;
  event.position = position;
  event.hasPosition = true;
  return event;
}

InputEvent ReleaseEvent() {
  InputEvent event;
  event.kind = InputEvent::Kind::ReleaseButton;
  return event;
}

InputEvent KeyEvent(InputEvent::Kind kind, std::string key) {
  InputEvent event;
  event.kind = kind;
  event.key = std::move(key);
  return event;
}

}  // namespace

std::string OneWordKeyName(const char* sdlName) {
  std::string name;
  // A null name gives an empty string, which Translate takes as a key to skip.
  for (const char* c = sdlName; c && *c; ++c)
    if (*c != ' ') name += *c;
  return name;
}

std::optional<InputEvent> LiveInput::Translate(const SDL_Event& event) {
  using Kind = InputEvent::Kind;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      if (event.type == SDL_MOUSEBUTTONUP) return ReleaseEvent();
      return PointerEvent(Kind::PressButton, toGame(Vector2(event.button.x, event.button.y)));
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return PointerEvent(Kind::MovePointer, toGame(Vector2(event.motion.x, event.motion.y)));
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return TranslateTouch(event.tfinger, event.type);
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      std::string name = OneWordKeyName(SDL_GetKeyName(event.key.keysym.sym));
      // Key repeats are dropped, so holding a key gives one press, not a stream of them.
      if (event.key.repeat != 0 || name.empty()) return std::nullopt;
      return KeyEvent(event.type == SDL_KEYDOWN ? Kind::PressKey : Kind::ReleaseKey, std::move(name));
    }
    default: return std::nullopt;
  }
}

std::optional<InputEvent> LiveInput::TranslateTouch(const SDL_TouchFingerEvent& touch, Uint32 type) {
  using Kind = InputEvent::Kind;
  // Touch positions are fractions of the window.
  const Vector2 size = windowSize();
  // A touch at x 0.5 in a window 800 wide becomes 400 before toGame maps it.
  const Vector2 position = toGame(Vector2(touch.x * size.x, touch.y * size.y));
  if (type == SDL_FINGERDOWN) {
    // While one finger is down, a second yields nothing, and its motion and lift fail the id check
    // below. It stays ignored even after the first lifts, until it touches down again.
    if (primaryFinger) return std::nullopt;
    primaryFinger = touch.fingerId;
    return PointerEvent(Kind::PressButton, position);
  }
  if (!primaryFinger || *primaryFinger != touch.fingerId) return std::nullopt;
  if (type == SDL_FINGERMOTION) return PointerEvent(Kind::MovePointer, position);
  // Frees the slot so that the next finger down can press.
  primaryFinger.reset();
  return ReleaseEvent();
}

void LiveInput::Handle(const SDL_Event& event, int frame) {
  std::optional<InputEvent> input = Translate(event);
  if (!input) return;
  state.Feed(*input);
  if (recorder) recorder->Record(frame, *input);
}

}  // namespace engine
