// UI components: a screen-space canvas scaled from a reference resolution, rectangles placed
// in it, images, text and buttons. The UI draws after the scene and its image passes.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Fields.h"
#include "engine/base/Json.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/space/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class FieldChecker;

/// The root of a UI tree: children with UIRects are placed on the screen.
class Canvas : public Component {
 public:
  Vector2 referenceResolution{1920, 1080};
  int sortingOrder = 0;
  static constexpr auto fields = Fields(Designer("referenceResolution", &Canvas::referenceResolution),
                                        Designer("sortingOrder", &Canvas::sortingOrder));
};

/// A rectangle inside its parent's rectangle (the canvas's is the whole screen), in
/// reference pixels: anchors and pivot 0..1, position of the pivot from the anchors, size.
class UIRect : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position{0, 0};
  Vector2 size{100, 100};
  static constexpr auto fields = Fields(Designer("anchorMin", &UIRect::anchorMin),
                                        Designer("anchorMax", &UIRect::anchorMax), Designer("pivot", &UIRect::pivot),
                                        Designer("position", &UIRect::position), Designer("size", &UIRect::size));

  /// Run-time only, not level data: before this scene time (seconds) the rectangle and its
  /// children are neither drawn nor tapped. Game code holds back what belongs to a place the
  /// camera is still fading to.
  double hiddenUntil = 0;
  /// Run-time only, not level data: the rectangle is placed upside down in its parent (anchors,
  /// pivot and offset mirrored top to bottom), e.g. a panel moved out of a speaker's way.
  bool mirroredVertically = false;

  /// The rectangle on the screen now: x, y (bottom-left corner, pixels), width, height.
  Vector4 ScreenRect() const;
  /// Whether `hiddenUntil` lies ahead of the current frame's clock.
  bool HiddenNow() const;
  /// Whether a screen point lies inside.
  bool Contains(Vector2 screenPoint) const;
};

class ImageElement : public Component {
 public:
  Asset<Sprite> sprite;  // none: a plain colour rectangle
  Color color{1, 1, 1, 1};
  /// Whether taps on this image are consumed by the UI (panels block taps to the room).
  bool blocksTaps = true;
  static constexpr auto fields =
      Fields(Designer("sprite", &ImageElement::sprite), Designer("color", &ImageElement::color),
             Designer("blocksTaps", &ImageElement::blocksTaps));
  void SetSprite(const Asset<Sprite>& value) { sprite = value; }
};

constexpr auto EnumNames(TextAlignment) {
  return std::array<std::string_view, 9>{"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                         "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

class TextElement : public Component {
 public:
  std::string text;  // UTF-8 in files; lengths and cuts count UTF-16 units
  /// The font the build copies into every content folder.
  static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";
  std::string font = kDefaultFont;
  float fontSize = 40;  // reference pixels
  Color color{1, 1, 1, 1};
  TextAlignment alignment = TextAlignment::UpperLeft;
  static constexpr auto fields =
      Fields(Designer("text", &TextElement::text), Designer("font", &TextElement::font),
             Designer("fontSize", &TextElement::fontSize, AtLeast(1)), Designer("color", &TextElement::color),
             Designer("alignment", &TextElement::alignment));

  /// Sets the whole text.
  void SetText(std::string value) { text = std::move(value); }
  /// Load-time check: a font other than the default loads.
  void CheckFields(FieldChecker& checker) const;
  static constexpr auto operations = Operations(Operation("SetText", &TextElement::SetText));
};

/// One call a button makes when tapped: an operation of a component, with at most one argument.
struct ButtonAction {
  Ref<Component> target;
  std::string operation;
  Json argument;
  static constexpr auto fields =
      Fields(Required("target", &ButtonAction::target), Required("operation", &ButtonAction::operation),
             Designer("argument", &ButtonAction::argument));
};

class ButtonElement : public Component {
 public:
  std::vector<ButtonAction> onTap;
  bool interactable = true;
  static constexpr auto fields =
      Fields(Designer("onTap", &ButtonElement::onTap), Designer("interactable", &ButtonElement::interactable));

  /// Runs the onTap actions in order (the UI system calls this on a tap inside the button).
  /// An action whose target is gone, or whose operation the target lacks, logs one error line
  /// naming the object, the component and the field; the other actions still run.
  void Tap();
  /// Load-time check: each action's operation exists on its target's type and gets an
  /// argument of the kind it takes.
  void CheckFields(FieldChecker& checker) const;
};

}  // namespace engine
