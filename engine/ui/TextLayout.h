// Text layout: places the glyphs of a UTF-16 text inside a screen rectangle, as textured quads
// for the renderer. Lines break at explicit newlines ("\n", "\r\n" or "\r") and wrap at spaces
// when the next word would pass the rectangle's right edge; a word wider than the whole line
// breaks between characters. Spaces at a wrap are dropped; spaces at the end of a line do not
// count towards its width, so they never push a line out of its alignment.
//
// Sizes: `fontSize` is the em size in screen pixels; the atlas's glyphs, baked at
// atlas.Metrics().pixelSize, are scaled by fontSize / pixelSize (a component scales its
// reference-pixel font size by the canvas scale first).
//
// Overflow: text taller than its rectangle is still laid out whole and not clipped; the extra
// lines run past the bottom (upper alignments), the top (lower alignments) or both (middle),
// and the result says so in `overflows`.
//
// Each line's start and baseline fall on whole pixels, so that glyphs drawn at the atlas's own
// size sample it texel for texel.
//
// An unpaired surrogate (half a pair, as a typewriter that reveals one UTF-16 unit at a time
// shows for one step) draws nothing and takes no room; other control characters likewise,
// except the tab, which counts as a space.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/RectLayout.h"

namespace engine {

/// Where the text block sits in its rectangle: vertical (Upper, Middle, Lower) then
/// horizontal (Left, Center, Right). Lines are aligned one by one horizontally; the block of
/// lines as a whole vertically.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// The alignment named `name` ("UpperLeft" ... "LowerRight"), or nothing for another name.
std::optional<TextAlignment> TextAlignmentFromName(std::string_view name);
/// The name of an alignment, as TextAlignmentFromName reads it.
std::string_view NameOf(TextAlignment alignment);

/// One glyph to draw: a screen rectangle (pixels) textured from the atlas.
struct GlyphQuad {
  ScreenRect rect;
  Vector2 uvBottomLeft{0, 0};  // texture coordinates at rect.min
  Vector2 uvTopRight{0, 0};    // texture coordinates at rect.max
  std::size_t unit = 0;        // index in the text of the character's first UTF-16 unit
};

/// One laid-out line: the text units it shows (line breaks and the spaces at a wrap excluded)
/// and where its pen starts, in screen pixels.
struct TextLine {
  std::size_t firstUnit = 0;
  std::size_t endUnit = 0;  // one past the last unit
  float x = 0;              // the pen at the line's start
  float baseline = 0;
  float width = 0;  // trailing spaces excluded
};

struct TextLayoutResult {
  std::vector<GlyphQuad> quads;  // in text order; blank characters have none
  std::vector<TextLine> lines;
  int lineCount = 0;       // lines.size(): 0 for empty text; "a\n" is two lines
  float textHeight = 0;    // pixels from the first line's ascent to the last one's descent
  bool overflows = false;  // the lines are taller than the rectangle
};

/// Working lists LayoutText keeps between calls, so that laying out again reuses their storage.
class TextLayoutStorage {
 public:
  TextLayoutStorage();
  TextLayoutStorage(TextLayoutStorage&&) noexcept;
  TextLayoutStorage& operator=(TextLayoutStorage&&) noexcept;
  ~TextLayoutStorage();

 private:
  friend void LayoutText(std::u16string_view, const ScreenRect&, float, TextAlignment, FontAtlas&, TextLayoutResult&,
                         TextLayoutStorage&);
  struct Lists;
  std::unique_ptr<Lists> lists;  // made on first use
};

/// Lays out `text` inside `rect` (screen pixels) at `fontSize` pixels per em. The atlas bakes
/// characters it does not hold yet, so its Revision() may change.
TextLayoutResult LayoutText(std::u16string_view text, const ScreenRect& rect, float fontSize, TextAlignment alignment,
                            FontAtlas& atlas);
/// The same into `result` (replacing what it held), with `storage` for the working lists: both
/// keep their storage from call to call.
void LayoutText(std::u16string_view text, const ScreenRect& rect, float fontSize, TextAlignment alignment,
                FontAtlas& atlas, TextLayoutResult& result, TextLayoutStorage& storage);

}  // namespace engine
