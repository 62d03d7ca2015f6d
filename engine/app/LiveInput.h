// Live input from SDL: the left mouse button and the first finger on a touch screen are the
// primary button ("Fire1"), the pointer follows the mouse or that finger, keys go by their SDL
// names made one word ("LeftShift", "Space", "K"). Mouse events SDL makes up from touches are
// ignored, so a touch is not counted twice. Positions are mapped from the window to game pixels
// through the letterbox. Events feed an InputState (and a recorder, with --record) between frames.
#pragma once

#include <SDL2/SDL_events.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"

namespace engine {

/// An SDL key name as one word: "Left Shift" -> "LeftShift"; empty for a key without a name.
[[nodiscard]] std::string OneWordKeyName(const char* sdlName);

class LiveInput {
 public:
  /// Window units (origin top-left) to game pixels (origin bottom-left).
  using PointMapper = std::function<Vector2(Vector2 windowPoint)>;

  /// `windowSize` gives the window's size in window units (touch positions are fractions of it).
  LiveInput(InputState& state, PointMapper toGame, std::function<Vector2()> windowSize)
      : state(state), toGame(std::move(toGame)), windowSize(std::move(windowSize)) {}

  /// Records every event fed from now on (not owned).
  void RecordInto(InputRecorder* value) { recorder = value; }

  /// Feeds `event` if it is input; `frame` is the frame it will count for (clock frame + 1).
  void Handle(const SDL_Event& event, int frame);

  /// The input event an SDL event stands for, if any. Tracks the first finger.
  std::optional<InputEvent> Translate(const SDL_Event& event);

 private:
  std::optional<InputEvent> TranslateTouch(const SDL_TouchFingerEvent& touch, Uint32 type);

  InputState& state;
  PointMapper toGame;
  std::function<Vector2()> windowSize;
  InputRecorder* recorder = nullptr;
  std::optional<SDL_FingerID> primaryFinger;
};

}  // namespace engine
