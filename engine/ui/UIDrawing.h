// Turns the scene's UI into sprite quads for the renderer, in screen pixels: canvases by
// sortingOrder, each canvas's tree in draw order (parents under children, later siblings on
// top), and on each object its image under its text.
//
// An image is its sprite stretched over its rectangle, or a plain rectangle without one,
// tinted by its colour (alpha included). A text is laid out in its rectangle at fontSize
// reference pixels times the canvas scale, and each glyph is a quad of its font's atlas
// texture in the text's colour.
//
// The list and its storage are kept from build to build. A text is laid out again only when
// what its layout depends on changes (its string, rectangle, pixel size, alignment, font, or its
// atlas's glyphs); otherwise its glyph quads and their sprites are reused.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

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
  /// It stays valid until the next Build.
  const DrawList& Build(const Scene& scene);
  /// The object of a pressed button (or none): its images draw darker, as pressed.
  void SetPressed(const SceneObject* object) { pressedObject = object; }
  /// How much a pressed button's images keep of their colour.
  static constexpr float kPressedShade = 0.75f;

 private:
  void AppendImage(const ImageElement& image, const ScreenRect& rect, DrawList& list) const;
  // A text's glyphs as last laid out, and what that layout was made from.
  struct LaidOutText {
    std::string text;
    ScreenRect rect;
    float pixelSize = 0;
    TextAlignment alignment = TextAlignment::UpperLeft;
    std::shared_ptr<Font> font;  // held, so that the atlas below stays the one laid out with
    const FontAtlas* atlas = nullptr;
    int atlasRevision = -1;
    std::vector<SpriteItem> glyphs;  // the text's colour is set as they are drawn
    std::uint64_t lastBuild = 0;     // the Build that last drew it
  };

  void AppendText(const TextElement& text, const ScreenRect& rect, float canvasScale);
  void LayOut(const TextElement& text, const ScreenRect& rect, float pixelSize, const std::shared_ptr<Font>& font,
              LaidOutText& laidOut);
  std::shared_ptr<Font> FontFor(const TextElement& text);

  DrawList list;
  std::vector<Canvas*> canvases;
  std::unordered_map<const TextElement*, LaidOutText> texts;
  // Laying a text out again reuses these, shared by every text.
  std::u16string units;
  TextLayoutResult layout;
  TextLayoutStorage layoutStorage;
  std::uint64_t builds = 0;
  std::shared_ptr<Sprite> plain = std::make_shared<Sprite>(WhiteTexture());
  std::set<std::string> reportedFonts;  // each unusable font is logged once
  const SceneObject* pressedObject = nullptr;
};

}  // namespace engine
