// Floating-point numbers to and from text: the shortest text that reads back as the same number,
// and reading such text back bit for bit. The standard library's std::to_chars and
// std::from_chars do both where they exist for floating point; the WebAssembly toolchain's
// library lacks them, so there the portable fallback below stands in, with the same results.
#pragma once

#include <charconv>

namespace engine {

namespace floatchars {
/// As std::to_chars(first, last, value): the shortest text that reads back as `value`, in fixed
/// or scientific notation, whichever is shorter (fixed on a tie); "inf", "-nan" and so on.
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);
/// As std::from_chars(first, last, value) in the general format: an optional '-', digits with an
/// optional point and exponent, or inf, infinity, nan; result_out_of_range (value untouched)
/// when the number overflows, or underflows to zero.
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
}  // namespace floatchars

#ifdef __EMSCRIPTEN__
inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
  return floatchars::ToChars(first, last, value);
}
inline std::to_chars_result FloatToChars(char* first, char* last, double value) {
  return floatchars::ToChars(first, last, value);
}
inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return floatchars::FromChars(first, last, value);
}
inline std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return floatchars::FromChars(first, last, value);
}
#else
inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}
inline std::to_chars_result FloatToChars(char* first, char* last, double value) {
  return std::to_chars(first, last, value);
}
inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
inline std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#endif

}  // namespace engine
