/*
 * Configures the wheel that by default turns about x and writes blurAmountY to its property;
 * FocusWheel does the rest.
 */
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/WheelRotationWithBlur.h"

#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/BlurAmount.h"

WheelRotationWithBlur::WheelRotationWithBlur()
    : FocusWheel({.axis = RotationAxis::XAxis,
                  .focusedAmount = &FocusWheel::blurAmountY,
                  .focusedProperty = &blur::kPropertyY}) {}
