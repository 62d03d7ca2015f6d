#include "engine/ui/UIDrawing.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/AssetStore.h"
#include "engine/camera/Camera.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UITree.h"
#include "engine/ui/Utf16.h"

namespace engine {
namespace {

// Places a sprite's local quad (its corners around its pivot, world units) over `rect`.
Matrix4 Stretch(const Sprite& sprite, const ScreenRect& rect) {
  const Vector2 size = sprite.Size(), target = rect.Size();
  const Vector2 origin = rect.min + sprite.Pivot() * target;
  const Matrix4 moved = glm::translate(Matrix4(1), Vector3(origin, 0));
  return glm::scale(moved, Vector3(target.x / size.x, target.y / size.y, 1));
}

// The atlas texture's rectangle (texels) of a glyph quad; Font flips the atlas's rows.
SpriteRect GlyphTexels(const GlyphQuad& quad, const Texture& texture) {
  const float width = float(texture.Width()), height = float(texture.Height());
  return {quad.uvBottomLeft.x * width, (1 - quad.uvBottomLeft.y) * height,
          (quad.uvTopRight.x - quad.uvBottomLeft.x) * width, (quad.uvBottomLeft.y - quad.uvTopRight.y) * height};
}

}  // namespace

Matrix4 ScreenProjection(Vector2 screenSize) {
  Matrix4 projection(0);
  projection[0][0] = screenSize.x > 0 ? 2 / screenSize.x : 0;
  projection[1][1] = screenSize.y > 0 ? 2 / screenSize.y : 0;
  projection[3] = Vector4(-1, -1, -1, 1);
  return projection;
}

const DrawList& UIDrawing::Build(const Scene& scene) {
  ++builds;
  list.clear = false;
  list.projection = ScreenProjection(Camera::ScreenSize());
  list.sprites.clear();  // before laying out: a text's glyph sprites are then its own alone
  CollectActiveCanvases(scene, canvases);
  for (Canvas* canvas : canvases) {
    const float scale = ScaleOf(canvas);
    ForEachInDrawOrder(*canvas, [&](SceneObject& object) {
      const UIRect* rect = object.GetComponent<UIRect>();
      if (!rect) return;
      const ScreenRect placed = PlaceUIRect(*rect);
      if (const ImageElement* image = object.GetComponent<ImageElement>(); image && image->enabled()) {
        const std::size_t before = list.sprites.size();
        AppendImage(*image, placed, list);
        if (&object == pressedObject && list.sprites.size() > before) {
          Color& shade = list.sprites.back().color;
          shade = Color(shade.x * kPressedShade, shade.y * kPressedShade, shade.z * kPressedShade, shade.w);
        }
      }
      if (const TextElement* text = object.GetComponent<TextElement>(); text && text->enabled())
        AppendText(*text, placed, scale);
    });
  }
  // Texts not drawn this time (destroyed, hidden, emptied) let go of their layouts.
  for (auto entry = texts.begin(); entry != texts.end();)
    entry = entry->second.lastBuild == builds ? std::next(entry) : texts.erase(entry);
  return list;
}

void UIDrawing::AppendImage(const ImageElement& image, const ScreenRect& rect, DrawList& list) const {
  const std::shared_ptr<Sprite>& sprite = image.sprite.value ? image.sprite.value : plain;
  if (!(sprite->Size().x > 0 && sprite->Size().y > 0)) return;
  list.sprites.push_back({sprite, nullptr, Stretch(*sprite, rect), image.color, 0});
}

void UIDrawing::AppendText(const TextElement& text, const ScreenRect& rect, float canvasScale) {
  if (text.text.empty()) return;
  std::shared_ptr<Font> font = FontFor(text);
  if (!font) return;
  // Whole pixel sizes draw the atlas texel for texel; below the smallest atlas it is scaled.
  const float scaled = text.fontSize * canvasScale;
  const float pixelSize = scaled >= 4 ? float(Font::BakedSize(scaled)) : scaled;
  LaidOutText& laidOut = texts[&text];
  laidOut.lastBuild = builds;
  const FontAtlas& atlas = font->AtlasAt(pixelSize);
  bool unchanged = laidOut.font == font && laidOut.atlas == &atlas && laidOut.atlasRevision == atlas.Revision() &&
                   laidOut.pixelSize == pixelSize && laidOut.alignment == text.alignment &&
                   laidOut.rect.min == rect.min && laidOut.rect.max == rect.max && laidOut.text == text.text;
  // The atlas's texture, brought up to date as for every text with glyphs; the same one while
  // the atlas is unchanged.
  if (unchanged && !laidOut.glyphs.empty())
    unchanged = font->TextureAt(pixelSize) == laidOut.glyphs.front().sprite->GetTexture();
  if (!unchanged) LayOut(text, rect, pixelSize, font, laidOut);
  for (const SpriteItem& glyph : laidOut.glyphs) {
    list.sprites.push_back(glyph);
    list.sprites.back().color = text.color;
  }
}

void UIDrawing::LayOut(const TextElement& text, const ScreenRect& rect, float pixelSize,
                       const std::shared_ptr<Font>& font, LaidOutText& laidOut) {
  FontAtlas& atlas = font->AtlasAt(pixelSize);
  Utf8ToUtf16(text.text, units);
  LayoutText(units, rect, pixelSize, text.alignment, atlas, layout, layoutStorage);
  laidOut.text = text.text;
  laidOut.rect = rect;
  laidOut.pixelSize = pixelSize;
  laidOut.alignment = text.alignment;
  laidOut.font = font;
  laidOut.atlas = &atlas;
  laidOut.atlasRevision = atlas.Revision();  // after layout: the glyphs it baked included
  laidOut.glyphs.resize(layout.quads.size());
  if (layout.quads.empty()) return;
  const std::shared_ptr<Texture>& texture = font->TextureAt(pixelSize);  // after layout: new glyphs included
  const bool atAtlasSize = float(Font::BakedSize(pixelSize)) == pixelSize;
  for (std::size_t i = 0; i < layout.quads.size(); ++i) {
    const GlyphQuad& quad = layout.quads[i];
    SpriteItem& item = laidOut.glyphs[i];
    // A sprite only this layout holds is rewritten in place rather than made anew.
    Sprite glyph(texture, GlyphTexels(quad, *texture), Vector2(0, 0), 1.0f);
    if (item.sprite && item.sprite.use_count() == 1)
      *item.sprite = std::move(glyph);
    else
      item.sprite = std::make_shared<Sprite>(std::move(glyph));
    ScreenRect placed = quad.rect;
    if (atAtlasSize) {  // pens fall between pixels; a whole-pixel glyph stays sharp
      const Vector2 size = placed.Size();
      placed.min = glm::round(placed.min), placed.max = placed.min + size;
    }
    item.material = nullptr;
    item.model = Stretch(*item.sprite, placed);
    item.sortingOrder = 0;
  }
}

std::shared_ptr<Font> UIDrawing::FontFor(const TextElement& text) {
  AssetStore* store = AssetStore::Current();
  std::vector<Problem> problems;
  std::shared_ptr<Font> font = store ? store->Get<Font>(text.font, &problems) : nullptr;
  if (!font && reportedFonts.insert(text.font).second) {
    const std::string why = problems.empty() ? "no content store is running" : problems.front().ToString();
    text.ReportProblem("font", "cannot draw with \"" + text.font + "\": " + why);
  }
  return font;
}

}  // namespace engine
