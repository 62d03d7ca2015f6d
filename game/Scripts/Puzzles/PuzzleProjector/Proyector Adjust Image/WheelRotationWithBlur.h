// Focus wheel 1: dragged on its collider, it turns with the vertical pointer axis and takes the
// projected picture's "_BlurAmountY" down (moving the pointer down sharpens). `XblurDone` is
// set the first frame that amount is 0.
#pragma once

#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/FocusWheel.h"

class WheelRotationWithBlur : public FocusWheel {
 public:
  WheelRotationWithBlur();

  bool XblurDone = false;

  static constexpr auto fields = FieldsWith("XblurDone", &WheelRotationWithBlur::XblurDone);

 protected:
  bool& BlurDone() override { return XblurDone; }
};
