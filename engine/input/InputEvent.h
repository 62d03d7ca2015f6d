// One thing an input source reports between frames: the primary button going down or up,
// the pointer moving, a key going down or up. Live, scripted and recorded input all speak it.
#pragma once

#include <string>

#include "engine/space/Math.h"

namespace engine {

struct InputEvent {
  enum class Kind { PressButton, ReleaseButton, MovePointer, PressKey, ReleaseKey };

  Kind kind = Kind::MovePointer;
  /// Screen pixels, origin bottom-left, y up. Used by MovePointer, and by PressButton when
  /// `hasPosition` is true (the pointer lands there before the button goes down).
  Vector2 position{0, 0};
  bool hasPosition = false;
  /// Key name for PressKey and ReleaseKey ("K", "Space", "Escape").
  std::string key;
};

}  // namespace engine
