// The UI's place in the frame loop. At step 1, after the input source has begun the frame, a
// press of "Fire1" over the topmost UI element that takes taps is taken and consumed, so the
// scene below does not see it: an active, interactable ButtonElement is tapped (its onTap
// actions run at step 4, once the clock shows this frame's time, so that waits they start
// count from the frame of the press), an ImageElement with blocksTaps just swallows the press.
// A tapped button looks pressed (its images drawn darker) while the press is held, and for at
// least kPressedSeconds. After the scene and its image passes, Draw() lays out and draws every
// active canvas.
#pragma once

#include <optional>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UIDrawing.h"

namespace engine {

class DrawListRenderer;
class RenderTarget;

/// What a tap at a screen point lands on.
struct UITapHit {
  ButtonElement* button = nullptr;  // the button to tap, if any
  bool consumed = false;            // whether the UI takes the press (a button or a blocking image)
};

/// The topmost element under `screenPoint` (pixels) that takes taps: canvases from the highest
/// sortingOrder down, each tree from its last-drawn element back.
UITapHit HitTestUI(const Scene& scene, Vector2 screenPoint);

/// Where an input script's "@id" is for a UI object: the centre of its rectangle (pixels);
/// nothing for an object without a UIRect. For AddScreenLocator.
std::optional<Vector2> LocateUIObject(World& world, SceneObject& object);

class UISystem : public FrameSystem {
 public:
  /// Taps come from `input`; add the system after the one that feeds it.
  explicit UISystem(InputState& input) : input(input) {}
  /// Shortest time a tapped button shows pressed, in seconds.
  static constexpr double kPressedSeconds = 0.15;

  void ReadInput(World& world) override;
  void DispatchPointer(World& world) override;

  /// Draws the UI of the world's scene into `target` with `renderer`, over what it holds.
  void Draw(World& world, DrawListRenderer& renderer, RenderTarget& target);

 private:
  InputState& input;
  UIDrawing drawing;
  Ref<ButtonElement> pendingTap;  // taken at step 1, tapped at step 4
  Ref<ButtonElement> pressed;     // the button that looks pressed
  double pressedAt = 0;           // scene time of its press
};

}  // namespace engine
