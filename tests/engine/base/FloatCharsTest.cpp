// The portable float text conversions against the standard library's, which they stand in for
// where it has none: the same text out, the same bits back, the same errors.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "engine/base/FloatChars.h"

namespace engine {
namespace {

// to_chars ends its text with no zero, so the string is built from the start and the returned end.
// The shortest form of a float or double fits well within 64 characters.
template <class T>
std::string StandardText(T value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The same for the portable conversion, which must also report success.
template <class T>
std::string FallbackText(T value) {
  char text[64];
  const std::to_chars_result result = floatchars::ToChars(text, text + sizeof text, value);
  EXPECT_EQ(result.ec, std::errc{});
  return std::string(text, result.ptr);
}

// Bits are compared because 0 and -0 are equal as numbers, and a lost sign would go unnoticed.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Writes the value both ways and reads the portable text back to the same bits. Reading must also
// use up the whole text. It asserts rather than expects, so a wrong text is not read back as well.
template <class T>
void ExpectSameTextAndRoundTrip(T value) {
  const std::string text = FallbackText(value);
  ASSERT_EQ(text, StandardText(value)) << "bits " << std::hex << Bits(value);
  // The text of a NaN does not hold all of its bits, so only the text is compared, sign included.
  if (std::isnan(value)) return;
  T back{};
  const std::from_chars_result read = floatchars::FromChars(text.data(), text.data() + text.size(), back);
  ASSERT_EQ(read.ec, std::errc{}) << text;
  EXPECT_EQ(read.ptr, text.data() + text.size()) << text;
  EXPECT_EQ(Bits(back), Bits(value)) << text;
}

// Runs the chosen values and then the powers of two from the smallest subnormal to the largest
// power that is finite: 2^-149 to 2^127 for float, 2^-1074 to 2^1023 for double.
template <class T>
void ExpectHardValues() {
  using Limits = std::numeric_limits<T>;
  // Among these are both sides of the smallest normal number and the ends of the whole numbers
  // held exactly. 16777217 is 2^24 + 1, which a float rounds to 16777216 and a double keeps. The
  // last value is a subnormal double and becomes 0 as a float. 1e22 is the largest power of ten a
  // double holds exactly, 1e23 the first it has to round.
  const T hard[] = {T(0),
                    -T(0),
                    Limits::denorm_min(),
                    -Limits::denorm_min(),
                    Limits::min(),
                    std::nextafter(Limits::min(), T(0)),
                    std::nextafter(Limits::min(), T(1)),
                    Limits::max(),
                    -Limits::max(),
                    Limits::lowest(),
                    Limits::epsilon(),
                    Limits::infinity(),
                    -Limits::infinity(),
                    Limits::quiet_NaN(),
                    -Limits::quiet_NaN(),
                    T(1),
                    T(-1),
                    T(0.1),
                    T(0.2),
                    T(0.3),
                    T(1) / 3,
                    T(2) / 3,
                    T(100),
                    T(1e7),
                    T(1e8),
                    T(123456),
                    T(1234567),
                    T(12345678),
                    T(0.0001),
                    T(0.001),
                    T(1.5e-7),
                    T(9.999999),
                    T(1e21),
                    T(1e22),
                    T(1e23),
                    T(1e-30),
                    T(16777216),
                    T(16777217),
                    T(9007199254740992.0),
                    T(0.5),
                    T(0.25),
                    T(1) / 1024,
                    T(1024),
                    T(65536),
                    T(1) / 60,
                    T(0.02),
                    T(0.016666668),
                    T(3.4028235e38f),
                    T(1.17549435e-38f),
                    T(7.038531e-26f),
                    T(4.9406564584124654e-320)};
  for (T value : hard) ExpectSameTextAndRoundTrip(value);
  // Each power of two, where the spacing of numbers changes: the shortest digits lie lopsided.
  for (int exponent = Limits::min_exponent - Limits::digits; exponent <= Limits::max_exponent - 1; ++exponent)
    ExpectSameTextAndRoundTrip(std::ldexp(T(1), exponent));
}

TEST(FloatCharsFallback, HardValuesReadAndWriteAsTheStandardLibrarys) {
  ExpectHardValues<float>();
  ExpectHardValues<double>();
}

TEST(FloatCharsFallback, RandomBitPatternsReadAndWriteAsTheStandardLibrarys) {
  // The fixed seed gives the same patterns in each run, so a failure can be repeated from the bits
  // it prints. Patterns of infinities and NaNs may come up too, and the check handles both. The
  // second loop steps through float bits from 1 to just above 0x00800000, the smallest normal
  // float.
  std::mt19937_64 random(20261225);
  for (int i = 0; i < 10000; ++i) {
    ExpectSameTextAndRoundTrip(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    ExpectSameTextAndRoundTrip(std::bit_cast<double>(random()));
  }
  // Subnormals and the numbers just above them, densely.
  for (std::uint32_t bits = 1; bits < 0x00900000u; bits += 0x1357u)
    ExpectSameTextAndRoundTrip(std::bit_cast<float>(bits));
}

// "0.125" needs five characters and the buffer has three.
TEST(FloatCharsFallback, TooSmallBufferIsRefused) {
  char text[3];
  EXPECT_EQ(floatchars::ToChars(text, text + sizeof text, 0.125f).ec, std::errc::value_too_large);
}

// Reads the text both ways and compares the error, the place where reading stopped and the value.
template <class T>
void ExpectReadsAsStandard(const std::string& text) {
  // from_chars leaves the value alone when it fails, so both start at 42 and must still hold it
  // after a text such as "". Starting from 0 would hide a value overwritten with 0.
  T standard = T(42), fallback = T(42);
  const std::from_chars_result expected = std::from_chars(text.data(), text.data() + text.size(), standard);
  const std::from_chars_result actual = floatchars::FromChars(text.data(), text.data() + text.size(), fallback);
  EXPECT_EQ(actual.ec, expected.ec) << '"' << text << '"';
  EXPECT_EQ(actual.ptr - text.data(), expected.ptr - text.data()) << '"' << text << '"';
  // A NaN equals nothing, itself included, so it is compared by kind and sign.
  if (std::isnan(standard)) {
    EXPECT_TRUE(std::isnan(fallback)) << text;
    EXPECT_EQ(std::signbit(fallback), std::signbit(standard)) << text;
  } else {
    // The sign is compared as well, since == takes "-0" and "0" for the same.
    EXPECT_TRUE(fallback == standard && std::signbit(fallback) == std::signbit(standard))
        << '"' << text << "\": " << fallback << " and " << standard;
  }
}

TEST(FloatCharsFallback, TextReadsAsTheStandardLibraryReadsIt) {
  // Some are read only in part: "1e" is 1 and stops before the 'e', "0x10" is 0 and stops before
  // the 'x', "Infinit" stops after "Inf". "+1" and " 1" are refused, as from_chars takes no plus
  // sign or leading space. Others lie beside a rounding edge: as a float, 1e-45 rounds up to the
  // smallest subnormal, while 7e-46 is just under half of it. 3.4028235e38 rounds to the largest
  // float and 3.4028236e38 is already out of range.
  const char* texts[] = {"0",
                         "-0",
                         "1",
                         "-1.5",
                         ".5",
                         "5.",
                         "-.5e1",
                         "1e",
                         "1e+",
                         "1e-2x",
                         "1E5",
                         "+1",
                         " 1",
                         "",
                         "-",
                         ".",
                         "e5",
                         "0x10",
                         "1.4e-45",
                         "1e-45",
                         "7e-46",
                         "1e-46",
                         "1e-50",
                         "1e-400",
                         "1.17549435e-38",
                         "1.1754942e-38",
                         "3.4028235e38",
                         "3.4028236e38",
                         "3.5e38",
                         "1e39",
                         "1.7976931348623157e308",
                         "1.8e308",
                         "4.9406564584124654e-324",
                         "2.4703282292062328e-324",
                         "2.4703282292062327e-324",
                         "2.2250738585072011e-308",
                         "inf",
                         "-INF",
                         "infinity",
                         "Infinit",
                         "nan",
                         "-nan",
                         "NaN(123)",
                         "nan(",
                         "nan()x",
                         "0.000000000000000000000000000000000000000001",
                         "123456789012345678901234567890",
                         "00000.00001000",
                         "1_000"};
  // The same text can fit one type and not the other: 1e39 is too large for a float and ordinary
  // for a double.
  for (const char* text : texts) {
    ExpectReadsAsStandard<float>(text);
    ExpectReadsAsStandard<double>(text);
  }
}

}  // namespace
}  // namespace engine
