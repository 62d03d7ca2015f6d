/*
 * Reads a TrueType file in place and decides whether its tables and glyphs are well formed before
 * a rasteriser uses them. Parse runs CheckTables first, which records the table positions and
 * counts, and then CheckCharacterMap, which relies on them to choose a character map. Lookups of
 * glyphs and kerning afterwards use those recorded values without repeating the checks. Outlines
 * are not covered by Parse: GlyphIsSound walks one glyph on request, following composite parts
 * recursively. The bytes are not owned, so they must outlive the FontFile.
 */
#include "engine/ui/FontFile.h"

namespace engine {
namespace {

// Packs four characters in file order so a tag compares directly with U32: "true" becomes
// 0x74727565. The casts through uint8_t keep a negative char from spreading its sign bits.
constexpr std::uint32_t Tag(const char* tag) {
  return (std::uint32_t(std::uint8_t(tag[0])) << 24) | (std::uint32_t(std::uint8_t(tag[1])) << 16) |
         (std::uint32_t(std::uint8_t(tag[2])) << 8) | std::uint32_t(std::uint8_t(tag[3]));
}

constexpr int kMaxCompositeDepth = 8;
constexpr int kMaxGlyphParts = 1024;  // bounds the work of nested composites

}  // namespace

// Font numbers are big-endian. A read past the end gives 0 rather than failing, so callers that
// must tell the two apart check the range first. Positions are 64-bit so that sums of 32-bit
// offsets from the file cannot wrap around.
std::uint32_t FontFile::U16(std::uint64_t at) const {
  if (at + 2 > data.size()) return 0;
  return (std::uint32_t(data[at]) << 8) | data[at + 1];
}

std::uint32_t FontFile::U32(std::uint64_t at) const {
  if (at + 4 > data.size()) return 0;
  return (U16(at) << 16) | U16(at + 2);
}

bool FontFile::Inside(std::uint64_t at, std::uint64_t length, const Table& table) const {
  // A range may end exactly at the table's end, and an empty range there also passes.
  return at >= table.offset && at + length <= std::uint64_t(table.offset) + table.length;
}

// The first directory entry with this tag, as the rasteriser finds it.
bool FontFile::FindTable(const char* tag, Table& table) const {
  const std::uint32_t count = U16(4);
  for (std::uint32_t i = 0; i < count; ++i) {
    // Directory entries are 16 bytes each after a 12-byte header, with the table's offset at byte
    // 8 and its length at byte 12.
    const std::uint64_t entry = 12 + 16 * std::uint64_t(i);
    if (U32(entry) != Tag(tag)) continue;
    table = {U32(entry + 8), U32(entry + 12)};
    return true;
  }
  return false;
}

std::optional<FontFile> FontFile::Parse(std::span<const std::uint8_t> bytes, std::string& error) {
  FontFile font;
  font.data = bytes;
  // An empty string means success, so the character map is checked only once the tables have
  // passed.
  error = font.CheckTables();
  if (error.empty()) error = font.CheckCharacterMap();
  if (!error.empty()) return std::nullopt;
  return font;
}

std::string FontFile::CheckTables() {
  if (data.size() < 12) return "too short to be a font (" + std::to_string(data.size()) + " bytes)";
  const std::uint32_t version = U32(0);
  if (version == Tag("ttcf")) return "font collections are not supported; use a single .ttf";
  if (version == Tag("OTTO")) return "CFF (PostScript) outlines are not supported; use TrueType outlines";
  if (version != 0x00010000 && version != Tag("true")) return "not a TrueType font (bad header)";
  const std::uint64_t count = U16(4);
  if (12 + 16 * count > data.size()) return "the table directory runs past the end of the file";
  struct Required {
    const char* tag;
    Table* table;
    std::uint32_t minimum;
  };
  // The minimums cover the fixed fields read below: the metric count at byte 34 of 'hhea' ends at
  // 36, and the glyph count at byte 4 of 'maxp' ends at 6.
  const Required required[] = {{"head", &headTable, 54}, {"hhea", &hheaTable, 36}, {"maxp", &maxpTable, 6},
                               {"hmtx", &hmtxTable, 4},  {"loca", &locaTable, 4},  {"glyf", &glyfTable, 0},
                               {"cmap", &cmapTable, 4}};
  for (const Required& entry : required) {
    if (!FindTable(entry.tag, *entry.table)) return std::string("missing table '") + entry.tag + "'";
    const Table& table = *entry.table;
    if (std::uint64_t(table.offset) + table.length > data.size() || table.length < entry.minimum)
      return std::string("table '") + entry.tag + "' is truncated or runs past the end of the file";
  }
  // Kerning is optional, so a table that overruns the file is dropped instead of rejecting the
  // font.
  if (FindTable("kern", kernTable) && std::uint64_t(kernTable.offset) + kernTable.length > data.size()) kernTable = {};
  unitsPerEm = int(U16(headTable.offset + 18));
  if (unitsPerEm < 16 || unitsPerEm > 16384) return "bad units per em in 'head'";
  const std::uint32_t locationFormat = U16(headTable.offset + 50);
  if (locationFormat > 1) return "bad glyph location format in 'head'";
  longLocations = locationFormat == 1;
  glyphCount = int(U16(maxpTable.offset + 4));
  if (glyphCount < 1) return "the font has no glyphs";
  const std::uint64_t metrics = U16(hheaTable.offset + 34);
  if (metrics < 1 || metrics > std::uint64_t(glyphCount)) return "bad metric count in 'hhea'";
  // The first glyphs have 4-byte records and the rest only a 2-byte bearing. With 100 glyphs and
  // 60 metrics that is 240 + 80 = 320 bytes.
  if (4 * metrics + 2 * (glyphCount - metrics) > hmtxTable.length) return "table 'hmtx' is too short";
  const std::uint64_t entrySize = longLocations ? 4 : 2;
  // There is one entry more than there are glyphs, because each glyph ends where the next begins.
  if ((glyphCount + 1) * entrySize > locaTable.length) return "table 'loca' is too short";
  std::uint32_t previous = 0;
  for (int glyph = 0; glyph <= glyphCount; ++glyph) {
    const std::uint64_t at = locaTable.offset + glyph * entrySize;
    // The short format stores half the offset, so 150 means byte 300.
    const std::uint32_t location = longLocations ? U32(at) : U16(at) * 2;
    // Offsets that never decrease guarantee that a glyph's end is not before its start, which the
    // unsigned subtraction in GlyphIsSoundAt depends on.
    if (location < previous || location > glyfTable.length)
      return "glyph " + std::to_string(glyph) + " lies outside table 'glyf'";
    previous = location;
  }
  return {};
}

// Picks the Unicode map: format 12 (full range) if there is one, else format 4 (basic plane).
std::string FontFile::CheckCharacterMap() {
  const std::uint64_t count = U16(cmapTable.offset + 2);
  if (4 + 8 * count > cmapTable.length) return "table 'cmap' is truncated";
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t record = cmapTable.offset + 4 + 8 * i;
    const std::uint32_t platform = U16(record), encoding = U16(record + 2);
    const std::uint64_t start = cmapTable.offset + std::uint64_t(U32(record + 4));
    // Platform 0 is Unicode; platform 3 is Windows, where encodings 1 and 10 are the Unicode ones.
    const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
    if (!unicode || !Inside(start, 8, cmapTable)) continue;
    const int format = int(U16(start));
    if (format == 12 && Inside(start, 16, cmapTable)) {
      // The length comes from the group count, not from the table's own length field, so the
      // binary search over the groups stays inside 'cmap'.
      const std::uint64_t length = 16 + 12 * std::uint64_t(U32(start + 12));
      if (!Inside(start, length, cmapTable)) return "character map (format 12) runs past table 'cmap'";
      unicodeMap = {std::uint32_t(start), std::uint32_t(length)}, unicodeMapFormat = 12;
    } else if (format == 4 && unicodeMapFormat != 12) {
      const std::uint64_t length = U16(start + 2), segments2 = U16(start + 6);
      // segments2 is twice the segment count, which is also the byte size of each of the four
      // arrays. Three segments need 16 + 4 * 6 = 40 bytes.
      if (!Inside(start, length, cmapTable) || segments2 == 0 || segments2 % 2 != 0 || 16 + 4 * segments2 > length)
        return "character map (format 4) is malformed";
      unicodeMap = {std::uint32_t(start), std::uint32_t(length)}, unicodeMapFormat = 4;
    }
  }
  if (unicodeMapFormat == 0) return "no Unicode character map (cmap format 4 or 12)";
  return {};
}

int FontFile::GlyphIndex(char32_t codePoint) const {
  const int glyph = unicodeMapFormat == 12 ? GlyphFromFormat12(codePoint) : GlyphFromFormat4(codePoint);
  // A glyph number the font does not have becomes 0, the missing glyph.
  return glyph > 0 && glyph < glyphCount ? glyph : 0;
}

int FontFile::GlyphFromFormat4(char32_t codePoint) const {
  if (codePoint > 0xFFFF) return 0;
  const std::uint64_t map = unicodeMap.offset, segments = U16(map + 6) / 2;
  // The extra 2 skips a padding word after the ends. With three segments the arrays start at bytes
  // 14, 22, 28 and 34 of the map.
  const std::uint64_t ends = map + 14, starts = ends + 2 * segments + 2;
  const std::uint64_t deltas = starts + 2 * segments, rangeOffsets = deltas + 2 * segments;
  std::uint64_t low = 0, high = segments;  // first segment whose end is at or above codePoint
  while (low < high) {
    const std::uint64_t mid = (low + high) / 2;
    if (U16(ends + 2 * mid) < codePoint)
      low = mid + 1;
    else
      high = mid;
  }
  if (low == segments || U16(starts + 2 * low) > codePoint) return 0;
  const std::uint32_t delta = U16(deltas + 2 * low), rangeOffset = U16(rangeOffsets + 2 * low);
  // The delta wraps at 16 bits, which lets it act as a negative number: 0x41 + 0xFFE0 gives glyph
  // 0x21.
  if (rangeOffset == 0) return int((codePoint + delta) & 0xFFFF);
  // The range offset is counted in bytes from its own place in the array, so that place is part of
  // the sum.
  const std::uint64_t at = rangeOffsets + 2 * low + rangeOffset + 2 * (codePoint - U16(starts + 2 * low));
  if (!Inside(at, 2, unicodeMap)) return 0;
  const std::uint32_t glyph = U16(at);
  // A stored 0 means no glyph and must stay 0, so the delta is not added to it.
  return glyph == 0 ? 0 : int((glyph + delta) & 0xFFFF);
}

int FontFile::GlyphFromFormat12(char32_t codePoint) const {
  const std::uint64_t groups = unicodeMap.offset + 16;
  std::uint64_t low = 0, high = U32(unicodeMap.offset + 12);
  while (low < high) {
    // A group holds its first code point, last code point and first glyph. If 0x20 to 0x7E starts
    // at glyph 3, then 0x41 is glyph 3 + 33 = 36.
    const std::uint64_t mid = (low + high) / 2, group = groups + 12 * mid;
    if (U32(group + 4) < codePoint) {
      low = mid + 1;
    } else if (U32(group) > codePoint) {
      high = mid;
    } else {
      const std::uint64_t glyph = U32(group + 8) + (codePoint - U32(group));
      return glyph < std::uint64_t(glyphCount) ? int(glyph) : 0;
    }
  }
  return 0;
}

int FontFile::KerningUnits(int leftGlyph, int rightGlyph) const {
  const std::uint64_t kern = kernTable.offset;
  // 18 bytes cover the table header and the first subtable's header. Only that first subtable is
  // consulted.
  if (kernTable.length < 18 || U16(kern) != 0 || U16(kern + 2) < 1) return 0;
  const std::uint32_t coverage = U16(kern + 8);
  if ((coverage & 0xFF07) != 0x0001) return 0;  // format 0, horizontal, not minimum, not cross-stream
  const std::uint64_t pairs = kern + 18, pairCount = U16(kern + 10);
  if (!Inside(pairs, 6 * pairCount, kernTable)) return 0;
  // Pairs are sorted by left glyph, then right, so both fit one key: 5 and 9 make 0x00050009. Each
  // pair takes 6 bytes, the last two being the signed adjustment.
  const std::uint32_t key = (std::uint32_t(leftGlyph) << 16) | std::uint32_t(rightGlyph);
  std::uint64_t low = 0, high = pairCount;
  while (low < high) {
    const std::uint64_t mid = (low + high) / 2;
    const std::uint32_t here = U32(pairs + 6 * mid);
    if (here < key)
      low = mid + 1;
    else if (here > key)
      high = mid;
    else
      return std::int16_t(U16(pairs + 6 * mid + 4));
  }
  return 0;
}

bool FontFile::GlyphRange(int glyph, std::uint32_t& start, std::uint32_t& end) const {
  if (glyph < 0 || glyph >= glyphCount) return false;
  const std::uint64_t entrySize = longLocations ? 4 : 2, at = locaTable.offset + glyph * entrySize;
  // Start and end are positions in the whole file, not in 'glyf'. Reading the entry after the last
  // glyph is fine because CheckTables required it.
  start = glyfTable.offset + (longLocations ? U32(at) : U16(at) * 2);
  end = glyfTable.offset + (longLocations ? U32(at + entrySize) : U16(at + entrySize) * 2);
  return true;
}

bool FontFile::GlyphIsSound(int glyph) const {
  // One budget is shared by the whole tree of parts, since depth alone would still let composites
  // of composites multiply the work.
  int budget = kMaxGlyphParts;
  return GlyphIsSoundAt(glyph, 0, budget);
}

bool FontFile::GlyphIsSoundAt(int glyph, int depth, int& budget) const {
  std::uint32_t start = 0, end = 0;
  if (depth > kMaxCompositeDepth || --budget < 0 || !GlyphRange(glyph, start, end)) return false;
  if (start == end) return true;  // an empty glyph, such as the space
  // Any glyph that is not empty starts with a 10-byte header, the contour count and four box
  // values.
  if (end - start < 10) return false;
  // The count is signed, and a negative one marks a composite glyph.
  const auto contours = std::int16_t(U16(start));
  if (contours >= 0) return SimpleGlyphIsSound(start, end, contours);
  return CompositeGlyphIsSound(start, end, depth, budget);
}

// Walks the contour ends, instructions, flags and coordinates without reading past `end`.
bool FontFile::SimpleGlyphIsSound(std::uint32_t start, std::uint32_t end, int contours) const {
  const Table glyph{start, end - start};
  std::uint64_t at = start + 10;
  // The 2 extra bytes are the instruction length that follows the contour ends.
  if (!Inside(at, 2 * std::uint64_t(contours) + 2, glyph)) return false;
  std::int64_t previousEnd = -1, lastContourPoints = 0;
  for (int i = 0; i < contours; ++i, at += 2) {
    const std::int64_t contourEnd = U16(at);
    // Strictly rising ends mean that each contour has at least one point.
    if (contourEnd <= previousEnd) return false;
    lastContourPoints = contourEnd - previousEnd;
    previousEnd = contourEnd;
  }
  // With no contours previousEnd is still -1, so there are 0 points and the flag loop is skipped.
  const std::uint64_t points = std::uint64_t(previousEnd + 1);
  at += 2 + U16(at);  // skip the instructions
  std::uint64_t coordinateBytes = 0;
  std::uint8_t flags = 0;
  for (std::uint64_t point = 0; point < points;) {
    if (!Inside(at, 1, glyph)) return false;
    flags = data[at++];
    std::uint64_t repeat = 1;
    // Bit 8 says the next byte counts how many further points share these flags.
    if (flags & 8) {
      if (!Inside(at, 1, glyph)) return false;
      repeat += data[at++];
    }
    // A coordinate takes one byte if its short bit is set, none if it repeats the previous value,
    // otherwise two. Flags 10 with a repeat byte of 4 describe 5 points of 1 + 2 bytes, 15 in all.
    const std::uint64_t xBytes = (flags & 2) ? 1 : (flags & 16) ? 0 : 2;
    const std::uint64_t yBytes = (flags & 4) ? 1 : (flags & 32) ? 0 : 2;
    // A run reaching past the last point is cut there, so the loop ends exactly at the point
    // count.
    const std::uint64_t counted = repeat < points - point ? repeat : points - point;
    coordinateBytes += counted * (xBytes + yBytes);
    point += counted;
  }
  // The rasteriser looks one point ahead from a contour that starts off the curve, which runs
  // past the outline when the last contour is a single such point.
  if (contours > 0 && lastContourPoints == 1 && !(flags & 1)) return false;
  // The x and y arrays follow the flags back to back, so one check covers both.
  return Inside(at, coordinateBytes, glyph);
}

// Each part must place itself by x/y offsets (the rasteriser handles nothing else) and name a
// sound glyph; parts nest at most kMaxCompositeDepth deep, which also stops reference loops.
bool FontFile::CompositeGlyphIsSound(std::uint32_t start, std::uint32_t end, int depth, int& budget) const {
  const Table glyph{start, end - start};
  std::uint64_t at = start + 10;
  for (bool more = true; more;) {
    if (!Inside(at, 4, glyph)) return false;
    const std::uint32_t flags = U16(at), part = U16(at + 2);
    if (!(flags & 2) || !GlyphIsSoundAt(int(part), depth + 1, budget)) return false;
    // The flags and part number take 4 bytes, then the two offsets take 4 as words or 2 as bytes.
    // The next step skips an optional scale of one, two or four 2-byte values.
    at += 4 + ((flags & 1) ? 4 : 2);
    at += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
    // Checking the last byte just stepped over confirms that the whole record fits in the glyph.
    if (!Inside(at - 1, 1, glyph)) return false;
    more = (flags & 32) != 0;
  }
  return true;
}

}  // namespace engine
