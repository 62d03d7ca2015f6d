// Turns the scene's UI into sprite quads for the renderer, in screen pixels: canvases by
// sortingOrder, each canvas's tree in draw order (parents under children, later siblings on
// top), and on each object its image under its text.
//
// An image is its sprite stretched over its rectangle, or a plain rectangle without one,
// tinted by its colour (alpha included). A text is laid out in its rectangle at fontSize
// reference pixels times the canvas scale, and each glyph is a quad of its font's atlas
// texture in the text's colour.
#pragma once

#include <set>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIComponents.h"

namespace engine {

class Font;

/// From screen pixels (origin bottom-left, y up, `screenSize` wide and high) to clip space.
/// Every point lands on the near plane, so the UI passes the depth test over anything drawn.
Matrix4 ScreenProjection(Vector2 screenSize);

class UIDrawing {
 public:
  /// A draw list of the scene's UI over what the target holds: no clear, screen projection.
  DrawList Build(const Scene& scene);
  /// The object of a pressed button (or none): its images draw darker, as pressed.
  void SetPressed(const SceneObject* object) { pressedObject = object; }
  /// How much a pressed button's images keep of their colour.
  static constexpr float kPressedShade = 0.75f;

 private:
  void AppendImage(const ImageElement& image, const ScreenRect& rect, DrawList& list) const;
  void AppendText(const TextElement& text, const ScreenRect& rect, float canvasScale, DrawList& list);
  Font* FontFor(const TextElement& text);

  std::shared_ptr<Sprite> plain = std::make_shared<Sprite>(WhiteTexture());
  std::set<std::string> reportedFonts;  // each unusable font is logged once
  const SceneObject* pressedObject = nullptr;
};

}  // namespace engine
