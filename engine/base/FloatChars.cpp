#include "engine/base/FloatChars.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace engine::floatchars {
namespace {

double ReadBack(const char* text, double) { return std::strtod(text, nullptr); }
float ReadBack(const char* text, float) { return std::strtof(text, nullptr); }

template <class T>
bool SameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// A positive number as decimal digits (no trailing zeros) times ten to `exponent` (the
/// exponent of the first digit, as in d.ddd e exponent).
struct Decimal {
  std::uint64_t mantissa = 0;
  int digits = 0;
  int exponent = 0;
};

int CountDigits(std::uint64_t value) {
  int count = 1;
  while (value >= 10) value /= 10, ++count;
  return count;
}

template <class T>
bool RoundTrips(const Decimal& decimal, T value) {
  char text[48];
  std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(decimal.mantissa),
                decimal.exponent - decimal.digits + 1);
  return SameBits(ReadBack(text, T{}), value);
}

/// The shortest digits that read back as `value` (positive, finite); of several of that length,
/// the one nearest the exact value.
template <class T>
Decimal Shortest(T value) {
  constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
  for (int length = 1;; ++length) {
    // printf rounds the exact binary value correctly to `length` digits: the nearest candidate.
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", length - 1, static_cast<double>(value));
    Decimal nearest{0, length, std::atoi(std::strchr(text, 'e') + 1)};
    for (const char* c = text; *c != 'e'; ++c)
      if (*c >= '0' && *c <= '9') nearest.mantissa = nearest.mantissa * 10 + std::uint64_t(*c - '0');
    if (length >= kMaxDigits || RoundTrips(nearest, value)) return nearest;
    // Where the number's interval is lopsided (at a power of two) a neighbour of the nearest
    // digits may read back when the nearest do not: still of this length.
    for (const int step : {-1, 1}) {
      Decimal neighbour = nearest;
      neighbour.mantissa += static_cast<std::uint64_t>(step);
      if (CountDigits(neighbour.mantissa) != length) continue;
      if (RoundTrips(neighbour, value)) return neighbour;
    }
  }
}

std::string DigitText(Decimal decimal) {
  while (decimal.mantissa % 10 == 0 && decimal.digits > 1) decimal.mantissa /= 10, --decimal.digits;
  return std::to_string(decimal.mantissa);
}

std::string Scientific(const std::string& digits, int exponent) {
  std::string text(1, digits[0]);
  if (digits.size() > 1) text += "." + digits.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + tail;
}

/// Fixed notation. A whole number is written exactly, as the standard library does (the shortest
/// digits padded with zeros would read back the same, but say another number).
template <class T>
std::string Fixed(const std::string& digits, int exponent, T value) {
  const int count = static_cast<int>(digits.size());
  if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  if (exponent >= count - 1) {
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
  }
  return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
         digits.substr(static_cast<std::size_t>(exponent + 1));
}

template <class T>
std::to_chars_result ToCharsOf(char* first, char* last, T value) {
  std::string text = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) {
    text += "nan";
  } else if (std::isinf(value)) {
    text += "inf";
  } else if (value == 0) {
    text += "0";
  } else {
    Decimal decimal = Shortest(std::fabs(value));
    const std::string digits = DigitText(decimal);
    std::string fixed = Fixed(digits, decimal.exponent, std::fabs(value)),
                scientific = Scientific(digits, decimal.exponent);
    text += scientific.size() < fixed.size() ? scientific : fixed;
  }
  if (last - first < static_cast<std::ptrdiff_t>(text.size())) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Whether [first, last) starts with `word`, in any case.
bool StartsWithWord(const char* first, const char* last, const char* word) {
  for (; *word; ++word, ++first)
    if (first == last || (*first | 0x20) != *word) return false;
  return true;
}

template <class T>
std::from_chars_result FromCharsOf(const char* first, const char* last, T& value) {
  const char* at = first;
  const bool negative = at != last && *at == '-';
  if (negative) ++at;
  if (StartsWithWord(at, last, "inf")) {
    at += StartsWithWord(at, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {at, std::errc{}};
  }
  if (StartsWithWord(at, last, "nan")) {
    at += 3;
    if (at != last && *at == '(') {
      const char* close = at + 1;
      while (close != last && (IsDigit(*close) || std::isalpha(static_cast<unsigned char>(*close)) || *close == '_'))
        ++close;
      if (close != last && *close == ')') at = close + 1;
    }
    value = std::copysign(std::numeric_limits<T>::quiet_NaN(), negative ? T(-1) : T(1));
    return {at, std::errc{}};
  }
  bool anyDigit = false, nonZero = false;
  for (; at != last && IsDigit(*at); ++at) anyDigit = true, nonZero |= *at != '0';
  if (at != last && *at == '.') {
    ++at;
    for (; at != last && IsDigit(*at); ++at) anyDigit = true, nonZero |= *at != '0';
  }
  if (!anyDigit) return {first, std::errc::invalid_argument};
  if (at != last && (*at == 'e' || *at == 'E')) {
    const char* exponent = at + 1;
    if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
    if (exponent != last && IsDigit(*exponent)) {
      while (exponent != last && IsDigit(*exponent)) ++exponent;
      at = exponent;
    }
  }
  // The C library reads the matched text (and no more: it would take hexadecimal and spaces).
  const std::string text(first, at);
  const T read = ReadBack(text.c_str(), T{});
  if (std::isinf(read) || (read == 0 && nonZero)) return {at, std::errc::result_out_of_range};
  value = read;
  return {at, std::errc{}};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, float value) { return ToCharsOf(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, double value) { return ToCharsOf(first, last, value); }
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return FromCharsOf(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return FromCharsOf(first, last, value);
}

}  // namespace engine::floatchars
