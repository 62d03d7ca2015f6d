/*
 * Configures the wheel that by default turns about z and writes blurAmountX to its property, with
 * a log line for x turns.
 */
#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/WheelRotationWithBlur2.h"

#include "game/Scripts/Puzzles/PuzzleProjector/Proyector Adjust Image/BlurAmount.h"

WheelRotationWithBlur2::WheelRotationWithBlur2()
    : FocusWheel({.axis = RotationAxis::ZAxis,
                  .focusedAmount = &FocusWheel::blurAmountX,
                  .focusedProperty = &blur::kPropertyX,
                  .xAxisTurnLog = "Moviendo rueda vertical"}) {}
