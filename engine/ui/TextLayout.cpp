/*
 * Lays out text in three passes over shared working lists. MeasureItems turns the text into items
 * with scaled advances and kerning, BreakLines groups them into lines as index ranges, and
 * LayoutText positions each line and lets AppendQuads emit its glyphs. Lines refer to items by
 * index and items refer to glyphs held by the atlas, so the lists are meaningful only together and
 * are rebuilt on each call that gets past the font size check.
 */
#include "engine/ui/TextLayout.h"

#include <array>
#include <cmath>

#include "engine/ui/Utf16.h"

namespace engine {
namespace {

// Indexed by the value of TextAlignment, so the order must match the enum in both directions of
// the name lookup.
constexpr std::array<std::string_view, 9> kAlignmentNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                             "LowerLeft",  "LowerCenter",  "LowerRight"};

enum class ItemKind { Glyph, Space, Newline };

// One character of the text, measured at the requested size.
struct Item {
  ItemKind kind = ItemKind::Glyph;
  // Null for a newline. The pointer is kept while later characters are fetched from the atlas, so
  // glyph references must stay valid until the quads are made.
  const Glyph* glyph = nullptr;
  std::size_t unit = 0;
  float advance = 0;  // screen pixels
  float kerning = 0;  // screen pixels, against the character before it
};

struct Line {
  std::size_t begin = 0, end = 0;  // items
  float width = 0;                 // pixels, trailing spaces excluded
};

void MeasureItems(std::u16string_view text, float scale, FontAtlas& atlas, std::vector<Item>& items) {
  items.clear();
  items.reserve(text.size());
  const Glyph* previous = nullptr;
  for (std::size_t index = 0; index < text.size();) {
    const std::size_t unit = index;
    // Skipped without clearing `previous`, so the characters on either side are still kerned
    // against each other.
    if (IsUnpairedSurrogateAt(text, index)) {
      ++index;
      continue;
    }
    char32_t codePoint = NextCodePoint(text, index);
    if (codePoint == '\r' || codePoint == '\n') {
      // A "\r\n" pair becomes one newline item, placed at the unit of the '\r'.
      if (codePoint == '\r' && index < text.size() && text[index] == '\n') ++index;
      items.push_back({ItemKind::Newline, nullptr, unit, 0, 0});
      // The next character starts a line, so it has nothing to kern against.
      previous = nullptr;
      continue;
    }
    if (codePoint == '\t') codePoint = ' ';
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) continue;
    const Glyph& glyph = atlas.GlyphFor(codePoint);
    const float kerning = previous ? atlas.Kerning(*previous, glyph) * scale : 0;
    items.push_back(
        {codePoint == ' ' ? ItemKind::Space : ItemKind::Glyph, &glyph, unit, glyph.advance * scale, kerning});
    previous = &glyph;
  }
}

// Greedy wrapping: a line takes characters until a word would pass `maxWidth`; it then ends at
// the last run of spaces, or, if the line has no space after its first word, just before the
// character that does not fit. Every line takes at least one character, so this always ends.
Line NextLine(const std::vector<Item>& items, std::size_t& next, float maxWidth) {
  Line line{next, next, 0};
  // `pen` advances over spaces too, while `ink` stays at the end of the last glyph, which keeps
  // trailing spaces out of the width. With advances of 10, no kerning and maxWidth 40, "ab cd"
  // reaches 50 at 'd'; the line ends before the space with width 20 and the next one starts at
  // 'c'.
  float pen = 0, ink = 0;
  std::size_t spaceRun = line.begin;  // first space of the last run; begin means none
  float widthAtSpace = 0;
  std::size_t i = next;
  for (; i < items.size() && items[i].kind != ItemKind::Newline; ++i) {
    const Item& item = items[i];
    // After a wrap, the first item's kerning refers to a character on the line above, so it is
    // ignored.
    const float kerning = i > line.begin ? item.kerning : 0;
    if (item.kind == ItemKind::Space) {
      // Only the first space of a run is recorded, together with the width before it. Spaces that
      // open a line are not break points, since breaking there would give an empty line.
      if (i > line.begin && items[i - 1].kind != ItemKind::Space) spaceRun = i, widthAtSpace = ink;
      pen += kerning + item.advance;
      continue;
    }
    const float after = pen + kerning + item.advance;
    if (after > maxWidth && i > line.begin) {
      if (spaceRun > line.begin) {
        line.end = spaceRun, line.width = widthAtSpace;
        // Drops the whole run. A glyph follows it, the start of the word that did not fit, so the
        // next line starts with that word.
        for (next = spaceRun; next < items.size() && items[next].kind == ItemKind::Space;) ++next;
      } else {
        line.end = i, line.width = ink, next = i;
      }
      return line;
    }
    pen = ink = after;
  }
  line.end = i, line.width = ink;
  next = i < items.size() ? i + 1 : i;  // past the newline
  return line;
}

void BreakLines(const std::vector<Item>& items, float maxWidth, std::vector<Line>& lines) {
  lines.clear();
  if (items.empty()) return;
  std::size_t next = 0;
  do {
    lines.push_back(NextLine(items, next, maxWidth));
  } while (next < items.size());
  // The loop stops once the final newline is consumed, so the empty line after it is added here:
  // "a\n" gives two lines.
  if (items.back().kind == ItemKind::Newline) lines.push_back({items.size(), items.size(), 0});
}

// The text unit where item `index` starts; the text's end past the last item.
std::size_t UnitAt(const std::vector<Item>& items, std::size_t index, std::size_t textSize) {
  return index < items.size() ? items[index].unit : textSize;
}

float LineStartX(const Line& line, const ScreenRect& rect, int column) {
  // Negative when a single character is wider than the rectangle; centred text then sticks out on
  // both sides and right-aligned text on the left.
  const float spare = rect.Size().x - line.width;
  if (column == 1) return rect.min.x + spare * 0.5f;
  if (column == 2) return rect.min.x + spare;
  return rect.min.x;
}

// The y axis points up, so the baseline lies `ascent` below the block's top. For a rectangle from
// 0 to 100, ascent 16 and height 20, the rows give 84, 44 and 4.
float FirstBaseline(const ScreenRect& rect, int row, float ascent, float textHeight) {
  if (row == 0) return rect.max.y - ascent;
  if (row == 1) return rect.Center().y + textHeight * 0.5f - ascent;
  return rect.min.y + textHeight - ascent;
}

// The quads of one line's glyphs, from the pen's start on its baseline (pixels).
void AppendQuads(const std::vector<Item>& items, const Line& line, Vector2 start, float scale,
                 std::vector<GlyphQuad>& quads) {
  float pen = start.x;
  for (std::size_t i = line.begin; i < line.end; ++i) {
    const Item& item = items[i];
    // Must skip the first item's kerning just as NextLine does, or the drawn line would not match
    // its measured width.
    if (i > line.begin) pen += item.kerning;
    // Never null here, because a line's range stops before its newline.
    const Glyph& glyph = *item.glyph;
    if (glyph.size.x > 0) {
      const Vector2 min{pen + glyph.bearing.x * scale, start.y + glyph.bearing.y * scale};
      quads.push_back({{min, min + glyph.size * scale}, glyph.uvBottomLeft, glyph.uvTopRight, item.unit});
    }
    pen += item.advance;
  }
}

}  // namespace

std::optional<TextAlignment> TextAlignmentFromName(std::string_view name) {
  for (std::size_t i = 0; i < kAlignmentNames.size(); ++i) {
    if (kAlignmentNames[i] == name) return static_cast<TextAlignment>(i);
  }
  return std::nullopt;
}

// A value outside the enum makes at() throw std::out_of_range.
std::string_view NameOf(TextAlignment alignment) { return kAlignmentNames.at(static_cast<std::size_t>(alignment)); }

struct TextLayoutStorage::Lists {
  std::vector<Item> items;
  std::vector<Line> lines;
};

// Defined here, where Lists is complete, because unique_ptr needs the full type to delete it.
TextLayoutStorage::TextLayoutStorage() = default;
TextLayoutStorage::TextLayoutStorage(TextLayoutStorage&&) noexcept = default;
TextLayoutStorage& TextLayoutStorage::operator=(TextLayoutStorage&&) noexcept = default;
TextLayoutStorage::~TextLayoutStorage() = default;

TextLayoutResult LayoutText(std::u16string_view text, const ScreenRect& rect, float fontSize, TextAlignment alignment,
                            FontAtlas& atlas) {
  TextLayoutResult result;
  TextLayoutStorage storage;
  LayoutText(text, rect, fontSize, alignment, atlas, result, storage);
  return result;
}

void LayoutText(std::u16string_view text, const ScreenRect& rect, float fontSize, TextAlignment alignment,
                FontAtlas& atlas, TextLayoutResult& result, TextLayoutStorage& storage) {
  result.quads.clear();
  result.lines.clear();
  result.lineCount = 0;
  result.textHeight = 0;
  result.overflows = false;
  // Written as a negation so that NaN is turned away too; the result stays empty.
  if (!(fontSize > 0)) return;
  // Storage that is new or has been moved from holds no lists yet.
  if (!storage.lists) storage.lists = std::make_unique<TextLayoutStorage::Lists>();
  std::vector<Item>& items = storage.lists->items;
  std::vector<Line>& lines = storage.lists->lines;
  const FontMetrics& metrics = atlas.Metrics();
  const float scale = fontSize / metrics.pixelSize;
  MeasureItems(text, scale, atlas, items);
  BreakLines(items, rect.Size().x, lines);
  // Text without items has no lines, and the unsigned `lines.size() - 1` below would wrap around.
  if (lines.empty()) return;
  const float ascent = metrics.ascent * scale, lineHeight = metrics.lineHeight * scale;
  result.lineCount = int(lines.size());
  // Descent is subtracted, so it counts as negative below the baseline: two lines with line height
  // 24, ascent 16 and descent -4 make 44.
  result.textHeight = (lines.size() - 1) * lineHeight + (metrics.ascent - metrics.descent) * scale;
  result.overflows = result.textHeight > rect.Size().y;
  // The enum runs row by row, three to a row: MiddleRight is 5, giving row 1 and column 2.
  const int row = static_cast<int>(alignment) / 3, column = static_cast<int>(alignment) % 3;
  const float firstBaseline = FirstBaseline(rect, row, ascent, result.textHeight);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const Line& line = lines[index];
    // Each baseline is rounded from the exact position, so errors do not add up: from 100 with
    // line height 20.4 come 100, 80 and 59.
    const float baseline = std::round(firstBaseline - index * lineHeight);
    const float pen = std::round(LineStartX(line, rect, column));
    result.lines.push_back(
        {UnitAt(items, line.begin, text.size()), UnitAt(items, line.end, text.size()), pen, baseline, line.width});
    AppendQuads(items, line, Vector2(pen, baseline), scale, result.quads);
  }
}

}  // namespace engine
