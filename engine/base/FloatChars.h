// Floating-point numbers to and from text: the shortest text that reads back as the same number,
// and reading such text back bit for bit. The standard library's std::to_chars and
// std::from_chars do both where they exist for floating point; the WebAssembly toolchain's
// library lacks them, so there the portable fallback below stands in, with the same results.
#pragma once

#include <charconv>
#include <concepts>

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

/// The shortest text of `value` (float or double), as std::to_chars writes it.
template <std::floating_point F>
std::to_chars_result FloatToChars(char* first, char* last, F value) {
#ifdef __EMSCRIPTEN__
  return floatchars::ToChars(first, last, value);
#else
  return std::to_chars(first, last, value);
#endif
}

/// Reads a float or double as std::from_chars does in the general format.
template <std::floating_point F>
std::from_chars_result FloatFromChars(const char* first, const char* last, F& value) {
#ifdef __EMSCRIPTEN__
  return floatchars::FromChars(first, last, value);
#else
  return std::from_chars(first, last, value);
#endif
}

}  // namespace engine
