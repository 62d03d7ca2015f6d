/*
 * Turns a press of the primary button into at most one button tap per frame and hands the UI's
 * draw list to the renderer. ReadInput hit-tests the press and leaves the button in pendingTap,
 * DispatchPointer later runs its actions, and Draw shades the button kept in pressed. Hit testing
 * and drawing share the same tree walk and rectangles, so taps land on what is seen.
 */
#include "engine/ui/UISystem.h"

#include "engine/render/DrawListRenderer.h"
#include "engine/ui/UITree.h"

namespace engine {
namespace {

// Whether the object's element takes a tap at `point`, and which button it is.
UITapHit HitObject(const SceneObject& object, Vector2 point) {
  // The button is asked before the image, so a button that is disabled or not interactable can
  // still swallow the tap through its own blocking image.
  const UIRect* rect = object.GetComponent<UIRect>();
  if (!rect || !PlaceUIRect(*rect).Contains(point)) return {};
  if (ButtonElement* button = object.GetComponent<ButtonElement>(); button && button->enabled() && button->interactable)
    return {button, true};
  if (const ImageElement* image = object.GetComponent<ImageElement>(); image && image->enabled() && image->blocksTaps)
    return {nullptr, true};
  return {};
}

}  // namespace

UITapHit HitTestUI(const Scene& scene, Vector2 screenPoint) {
  const std::vector<Canvas*> canvases = ActiveCanvases(scene);
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    // The walk only runs forwards, so its objects are gathered and read from the end: later
    // siblings before earlier ones, children before their parent.
    std::vector<SceneObject*> drawn;
    ForEachInDrawOrder(**canvas, [&](SceneObject& object) { drawn.push_back(&object); });
    for (auto object = drawn.rbegin(); object != drawn.rend(); ++object)
      if (UITapHit hit = HitObject(**object, screenPoint); hit.consumed) return hit;
  }
  return {};
}

std::optional<Vector2> LocateUIObject(World&, SceneObject& object) {
  const UIRect* rect = object.GetComponent<UIRect>();
  if (!rect) return std::nullopt;
  return PlaceUIRect(*rect).Center();
}

void UISystem::ReadInput(World& world) {
  if (!world.scene() || !input.ButtonPressed(kPrimaryButton)) return;
  const UITapHit hit = HitTestUI(*world.scene(), input.PointerPosition());
  if (!hit.consumed) return;
  input.ConsumeButtonPress(kPrimaryButton);
  // Null when a blocking image took the press, in which case DispatchPointer does nothing.
  pendingTap = hit.button;
  if (hit.button) {
    pressed = hit.button;
    pressedAt = world.clock().Seconds();
  }
}

void UISystem::DispatchPointer(World&) {
  ButtonElement* button = pendingTap.Get();
  // Cleared before the actions run, so one press taps once.
  pendingTap.Reset();
  if (button) button->Tap();
}

void UISystem::Draw(World& world, DrawListRenderer& renderer, RenderTarget& target) {
  if (!world.scene()) return;
  // Both conditions must hold: a press at 10.0 s released at 10.05 s stays dark until 10.15 s.
  if (pressed && !input.ButtonHeld(kPrimaryButton) && world.clock().Seconds() - pressedAt >= kPressedSeconds)
    pressed.Reset();
  drawing.SetPressed(pressed ? &pressed->object() : nullptr);
  const DrawList& list = drawing.Build(*world.scene());
  if (!list.sprites.empty()) renderer.Draw(list, target);
}

}  // namespace engine
