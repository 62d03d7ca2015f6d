/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. Each direction pairs a decoder
 * that moves an index forward (DecodeUtf8, NextCodePoint) with an appender that encodes the
 * result. Malformed input is replaced inside the decoders, so the appenders do no checking of
 * their own. Both decoders consume at least one unit per call, which is what ends the loops.
 */
#include "engine/ui/Utf16.h"

#include <algorithm>

namespace engine {
namespace {

constexpr bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one code point from UTF-8 at `index` and moves past it. Follows the Unicode practice
// of replacing each maximal ill-formed subpart with one U+FFFD: a lead byte followed by too few
// valid continuation bytes consumes only the bytes that were valid so far.
char32_t DecodeUtf8(std::string_view utf8, std::size_t& index) {
  const auto lead = static_cast<unsigned char>(utf8[index++]);
  if (lead < 0x80) return lead;
  int length = 0;
  char32_t value = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  // Leads 0xC0 and 0xC1 could only start overlong forms and leads above 0xF4 only values past
  // U+10FFFF, so they join stray continuation bytes in the final branch, one replacement per byte.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no encoded surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return kReplacementCharacter;
  }
  for (int i = 1; i < length; ++i) {
    if (index >= utf8.size()) return kReplacementCharacter;
    const auto byte = static_cast<unsigned char>(utf8[index]);
    const bool valid = i == 1 ? (byte >= low && byte <= high) : IsContinuation(byte);
    // The offending byte is not consumed, since it may begin a character: E2 82 41 gives U+FFFD
    // and then "A".
    if (!valid) return kReplacementCharacter;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (byte & 0x3F);
    ++index;
  }
  return value;
}

void AppendUtf16(std::u16string& out, char32_t codePoint) {
  if (codePoint < 0x10000) {
    out.push_back(static_cast<char16_t>(codePoint));
  } else {
    // U+1F600 leaves 0xF600, whose top ten bits 0x3D and low ten bits 0x200 give the pair D83D
    // DE00.
    codePoint -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  auto put = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  Utf8ToUtf16(utf8, out);
  return out;
}

void Utf8ToUtf16(std::string_view utf8, std::u16string& out) {
  out.clear();
  // Enough for any input: sequences of one to three bytes give one unit, four bytes give two, and
  // a replacement uses up at least one byte.
  out.reserve(utf8.size());
  for (std::size_t index = 0; index < utf8.size();) AppendUtf16(out, DecodeUtf8(utf8, index));
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  // Only a starting size, as one unit can become three bytes.
  out.reserve(utf16.size());
  for (std::size_t index = 0; index < utf16.size();) AppendUtf8(out, NextCodePoint(utf16, index));
  return out;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t index = 0; index < utf8.size();) units += DecodeUtf8(utf8, index) >= 0x10000 ? 2 : 1;
  return units;
}

std::u16string_view Utf16Substring(std::u16string_view text, std::size_t start, std::size_t count) {
  // Clamping start first keeps substr from throwing and the subtraction below from wrapping; start
  // + count is never formed, so a huge count is fine.
  start = std::min(start, text.size());
  return text.substr(start, std::min(count, text.size() - start));
}

// `index` must be below text.size(). In D83D D83D DE00 only the first unit is unpaired.
bool IsUnpairedSurrogateAt(std::u16string_view text, std::size_t index) {
  const char16_t unit = text[index];
  if (IsHighSurrogate(unit)) return index + 1 >= text.size() || !IsLowSurrogate(text[index + 1]);
  if (IsLowSurrogate(unit)) return index == 0 || !IsHighSurrogate(text[index - 1]);
  return false;
}

char32_t NextCodePoint(std::u16string_view text, std::size_t& index) {
  const char16_t unit = text[index++];
  // The bounds test comes before the read, so a high surrogate ending the text falls through to
  // the replacement.
  if (IsHighSurrogate(unit) && index < text.size() && IsLowSurrogate(text[index])) {
    const char16_t low = text[index++];
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
  }
  if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) return kReplacementCharacter;
  return unit;
}

}  // namespace engine
