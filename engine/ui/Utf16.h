// UTF-8 <-> UTF-16 conversion for UI text. Text elements count their text in UTF-16 code units
// (a character outside the Basic Multilingual Plane is two units, a surrogate pair), so a
// typewriter that reveals one unit at a time may briefly hold half a pair.
//
// Malformed input never fails: every invalid UTF-8 sequence (stray continuation byte, truncated
// or overlong sequence, encoded surrogate, value above U+10FFFF) decodes to one U+FFFD, and every
// unpaired surrogate in UTF-16 input encodes to U+FFFD in UTF-8. Conversions always produce
// valid text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// UTF-16 text from UTF-8 bytes; invalid sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
/// The same into `out`, replacing what it held (its storage is reused).
void Utf8ToUtf16(std::string_view utf8, std::u16string& out);

/// UTF-8 bytes from UTF-16 text; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

/// The length of UTF-8 text in UTF-16 code units, counted as Utf8ToUtf16 would produce them.
std::size_t Utf16Length(std::string_view utf8);

/// `count` UTF-16 units of `text` from unit `start`, clamped to the text (never throws).
/// The cut is exact, in units: a cut through a surrogate pair keeps the lone half, so a
/// typewriter's prefix of n units is exactly n units long. Converting such a piece to UTF-8
/// yields U+FFFD for the lone half; TextLayout draws nothing for it.
std::u16string_view Utf16Substring(std::u16string_view text, std::size_t start, std::size_t count);

/// True for a UTF-16 unit that starts a surrogate pair (0xD800..0xDBFF).
constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

/// True for a UTF-16 unit that ends a surrogate pair (0xDC00..0xDFFF).
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

/// True when the unit at `index` is half of a surrogate pair whose other half is missing.
bool IsUnpairedSurrogateAt(std::u16string_view text, std::size_t index);

/// Reads the code point at `index` of UTF-16 text and moves `index` past it. An unpaired
/// surrogate reads as U+FFFD and advances one unit. `index` must be below text.size().
char32_t NextCodePoint(std::u16string_view text, std::size_t& index);

}  // namespace engine
