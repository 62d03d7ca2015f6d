// Focus wheel 2: dragged on its collider, it turns with the horizontal pointer axis and takes
// the projected picture's "_BlurAmountX" down (moving the pointer right sharpens). `YblurDone`
// is set the first frame that amount is 0. Each turn about its x axis (when set to XAxis) is
// logged.
#pragma once

#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/FocusWheel.h"

class WheelRotationWithBlur2 : public FocusWheel {
 public:
  WheelRotationWithBlur2();

  bool YblurDone = false;

  static constexpr auto fields = FieldsWith("YblurDone", &WheelRotationWithBlur2::YblurDone);

 protected:
  bool& BlurDone() override { return YblurDone; }
};
