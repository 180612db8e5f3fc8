#pragma once
// Number texts of the game, all in one place. Always the invariant culture: "." as the
// decimal mark, no digit grouping, "NaN", "Infinity" and "-Infinity" for the special values.
//
// Rounding rules used throughout:
// - Fixed and optional-digit formats ("F2", "0.##") round the exact decimal value of the
//   double half away from zero (0.125 -> "0.13", 2.5 -> "3", but 1.005 -> "1.00" because
//   the double 1.005 lies just below it). Floats are widened to double first, which is exact.
//   There is no pre-rounding to 15 (or 7) significant digits before the cut.
// - A text whose digits are all zero carries no minus sign ("-0.001" in "F2" is "0.00",
//   -0.0 is "0"): a signed zero means nothing to a player.
// - RoundHalfToEven is banker's rounding on the double itself.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Format {
public:
    // Shortest text that reads back to the same value ("{0}" of a float / double).
    // Plain notation for ordinary magnitudes; scientific ("1E-05", "1.5E+20", at least two
    // exponent digits) once the value is below 0.0001 or needs more integer digits than the
    // type's round-trip precision (9 for float, 17 for double).
    static std::string FloatText(float value);
    static std::string DoubleText(double value);
    // The layout both the texts above and the save file's numbers share, for a finite value:
    // shortest round-trip digits, plain while the value has at most `maxIntegerDigits` integer
    // digits and is at least 0.0001, otherwise "d.dddE+XX". A zero keeps its sign ("-0").
    static std::string ShortestDigits(double value, int maxIntegerDigits);
    static std::string ShortestDigits(float value, int maxIntegerDigits);

    // Nearest whole number, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
    static double RoundHalfToEven(double value);
    // Same at `digits` decimals (0..15, clamped): value x 10^digits rounded, then divided back.
    // Values too large to carry decimals, and non-finite values, come back unchanged.
    static double RoundHalfToEven(double value, int digits);

    // "F<digits>": exactly `digits` decimals (0..99, clamped), e.g. Fixed(2.5, 2) == "2.50".
    static std::string Fixed(double value, int digits);
    // "0.##"-style: at least one integer digit and at most `maxDigits` decimals (0..99,
    // clamped), trailing zeros and a bare "." dropped, e.g. OptionalDigits(1.50, 2) == "1.5".
    static std::string OptionalDigits(double value, int maxDigits);
    // "D<width>": decimal digits zero-padded to `width` (minus sign not counted): "-05".
    static std::string Padded(std::int64_t value, int width);
    // "X<width>": upper-case hexadecimal zero-padded to `width`.
    static std::string Hex(std::uint64_t value, int width);

    // By name: "F<n>", "0.<n x #>" and, for whole numbers, also "D<n>" and "X<n>".
    // An empty name gives the default text; an unknown one is logged and gives it too.
    static std::string Named(double value, std::string_view format);
    static std::string Named(float value, std::string_view format);
    static std::string Named(std::int64_t value, std::string_view format);
    static std::string Named(int value, std::string_view format);
};

}  // namespace engine
