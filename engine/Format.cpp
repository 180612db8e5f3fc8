/*
 * Turns numbers into text along two paths. The default texts take the shortest round-trip digits
 * and place the decimal point themselves; the fixed and optional-digit texts expand the double
 * exactly and round on the decimal string, so no binary rounding slips in. The Named overloads
 * parse a format name into a kind and a digit count, then call the matching method or fall back to
 * the default text.
 */
#include "engine/Format.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>

namespace engine {
namespace {

// Parse rejects a larger count in a format name, while the methods that take a count directly
// clamp to it.
constexpr int kMaxDigits = 99;

std::string SpecialText(double value) {
    // Has to come first: a NaN compares false with zero and would be shown as Infinity.
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

bool AllZeroDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '.'; });
}

// The general format of a non-zero finite value: shortest digits, then the special-value and
// signed-zero rules that only player texts follow.
template <class T>
std::string ShortestText(T value, int roundTripDigits) {
    if (!std::isfinite(value)) return SpecialText(static_cast<double>(value));
    // ShortestDigits would keep the sign of a negative zero, so zero is settled before it is
    // called.
    if (value == 0) return "0";  // both zeros
    return Format::ShortestDigits(value, roundTripDigits);
}

// A template so that to_chars sees the original type: 0.1f gives the single digit 1, while the
// same value widened to double would need many more.
template <class T>
std::string ShortestDigitsOf(T value, int maxIntegerDigits) {
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
    const std::string_view sci(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));

    const bool negative = sci.front() == '-';
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0)))
        if (c != '.') digits += c;
    // For 1234.5 the scientific text is 1.2345e+03, so digits is 12345, exponent is 3 and scale is
    // 4: the point belongs after the fourth digit.
    const int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());

    const int count = static_cast<int>(digits.size());
    const int scale = exponent + 1;  // digits before the decimal point
    std::string out = negative ? "-" : "";
    // The lower limit falls just below 0.0001, whose scale is -3 and which stays plain; 0.00001
    // has scale -4 and becomes 1E-05.
    if (scale > maxIntegerDigits || scale < -3) {
        out += digits[0];
        if (count > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        out += fmt::format("{:02}", std::abs(exponent));
    } else if (scale <= 0) {
        // For 0.05 the scale is -1, which puts one zero between the point and the 5.
        out += "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
    } else if (scale >= count) {
        // The digits end before the units place: 1200 has digits 12 and scale 4, so two zeros are
        // added.
        out += digits + std::string(static_cast<std::size_t>(scale - count), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(scale)) + "." + digits.substr(static_cast<std::size_t>(scale));
    }
    return out;
}

// Exact decimal expansion of a finite double: enough fractional digits that nothing is cut.
std::string ExactFixed(double magnitude, int atLeastDecimals) {
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    // A double has 53 significant bits, so its lowest bit is worth no less than 2 to the power
    // binaryExponent - 53, and 53 - binaryExponent decimals write it out in full. For 0.125 the
    // exponent is -2, giving 55 decimals, more than enough.
    const int exactDecimals = magnitude == 0 ? 0 : std::max(0, std::numeric_limits<double>::digits - binaryExponent);
    const int decimals = std::max(exactDecimals, atLeastDecimals);
    // The extra 400 characters cover the point and the integer part, which has at most 309 digits
    // in a double.
    std::string buf(static_cast<std::size_t>(decimals) + 400, '\0');
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::fixed, decimals);
    buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
    return buf;
}

// Integer text of a magnitude that may be the most negative int64.
std::string Magnitude(std::int64_t value) {
    // Negating as unsigned is defined for every value; negating the most negative int64 as signed
    // would overflow.
    const std::uint64_t m = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return std::to_string(m);
}

enum class Kind { Fixed, Optional, Padded, Hex };
struct Parsed {
    Kind kind;
    std::optional<int> digits;
};

std::optional<Parsed> Parse(std::string_view format) {
    if (format.empty()) return std::nullopt;
    // At least one # must follow the point: "0.##" gives two digits, while "0." is not recognized.
    if (format == "0" || (format.size() > 2 && format.substr(0, 2) == "0." &&
                          format.find_first_not_of('#', 2) == std::string_view::npos))
        return Parsed{Kind::Optional, static_cast<int>(format.size() > 2 ? format.size() - 2 : 0)};

    Kind kind;
    switch (format.front()) {
    case 'F': case 'f': kind = Kind::Fixed; break;
    case 'D': case 'd': kind = Kind::Padded; break;
    case 'X': case 'x': kind = Kind::Hex; break;
    default: return std::nullopt;
    }
    const std::string_view number = format.substr(1);
    // A letter alone leaves the count unset, so each caller applies its own default.
    if (number.empty()) return Parsed{kind, std::nullopt};
    int n = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), n);
    // The number must fill the rest of the name and lie in range, so "F2x", "F-1" and "F100" are
    // all refused.
    if (res.ec != std::errc() || res.ptr != number.data() + number.size() || n < 0 || n > kMaxDigits) return std::nullopt;
    return Parsed{kind, n};
}

void LogUnknown(std::string_view format) {
    Log::Error("[Format] => unknown number format \"{}\"", format);
}

template <class T>
std::string NamedReal(T value, std::string_view format, std::string (*defaultText)(T)) {
    const auto p = Parse(format);
    // The padded and hexadecimal kinds apply to whole numbers only, so a real number treats them
    // as unknown. An empty format falls back without a log entry.
    if (!p || p->kind == Kind::Padded || p->kind == Kind::Hex) {
        if (!format.empty()) LogUnknown(format);
        return defaultText(value);
    }
    if (p->kind == Kind::Fixed) return Format::Fixed(value, p->digits.value_or(2));  // "F" alone: two decimals
    // Parse always sets a count for the optional kind, so it can be read without a check.
    return Format::OptionalDigits(value, *p->digits);
}

// The hexadecimal bits come separately because the value is already widened: an int of -1 must
// show eight F digits, an int64 of -1 sixteen.
std::string NamedWhole(std::int64_t value, std::string_view format, std::uint64_t hexBits) {
    const auto p = Parse(format);
    if (!p) {
        if (!format.empty()) LogUnknown(format);
        return std::to_string(value);
    }
    switch (p->kind) {
    case Kind::Fixed: {
        // Whole numbers stay exact, even past 2^53.
        const int d = p->digits.value_or(2);
        std::string text = (value < 0 ? "-" : "") + Magnitude(value);
        if (d > 0) text += "." + std::string(static_cast<std::size_t>(d), '0');
        return text;
    }
    case Kind::Optional: return std::to_string(value);
    case Kind::Padded: return Format::Padded(value, p->digits.value_or(0));
    case Kind::Hex: return Format::Hex(hexBits, p->digits.value_or(0));
    }
    return std::to_string(value);
}

}  // namespace

std::string Format::ShortestDigits(double value, int maxIntegerDigits) {
    return ShortestDigitsOf(value, maxIntegerDigits);
}

std::string Format::ShortestDigits(float value, int maxIntegerDigits) {
    return ShortestDigitsOf(value, maxIntegerDigits);
}

std::string Format::FloatText(float value) { return ShortestText(value, 9); }

std::string Format::DoubleText(double value) { return ShortestText(value, 17); }

double Format::RoundHalfToEven(double value) {
    if (!std::isfinite(value)) return value;
    // A half is rounded at half its size and doubled, which can only give an even number: 2.5
    // becomes 1.25, then 1, then 2, and 3.5 becomes 1.75, then 2, then 4.
    if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

double Format::RoundHalfToEven(double value, int digits) {
    static constexpr std::array<double, 16> kPower10 = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Doubles this large have no fractional part, so there is nothing to round.
    if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;
    const double power = kPower10[static_cast<std::size_t>(std::clamp(digits, 0, 15))];
    return RoundHalfToEven(value * power) / power;
}

std::string Format::Fixed(double value, int digits) {
    if (!std::isfinite(value)) return SpecialText(value);
    digits = std::clamp(digits, 0, kMaxDigits);

    // Asks for one decimal more than is kept, so the point and the digit that decides the rounding
    // exist even when digits is 0.
    std::string exact = ExactFixed(std::fabs(value), digits + 1);
    const std::size_t point = exact.find('.');
    std::string kept = exact.substr(0, point);  // integer digits, then the kept decimals
    kept += exact.substr(point + 1, static_cast<std::size_t>(digits));
    if (exact[point + 1 + static_cast<std::size_t>(digits)] >= '5') {
        // Half away from zero: the first dropped digit alone decides.
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        // Every kept digit was a 9 and is now 0, so the carry needs a new leading digit. For 9.96
        // at one decimal, 99 turns to 00 and then 100, read as 10.0.
        if (i == 0) kept.insert(kept.begin(), '1');
        else ++kept[i - 1];
    }
    // Counted from the end, because the carry may have added an integer digit.
    const std::size_t intCount = kept.size() - static_cast<std::size_t>(digits);
    std::string text = kept.substr(0, intCount);
    if (digits > 0) text += "." + kept.substr(intCount);
    // The sign is decided on the rounded text, since the digits came from the absolute value and
    // may have rounded to zero.
    if (value < 0 && !AllZeroDigits(text)) text.insert(text.begin(), '-');
    return text;
}

std::string Format::OptionalDigits(double value, int maxDigits) {
    std::string text = Fixed(value, maxDigits);
    // Without a point the trailing zeros belong to the integer part, and stripping them would turn
    // 100 into 1.
    if (!std::isfinite(value) || text.find('.') == std::string::npos) return text;
    // Stops at the point at the latest: 10.00 becomes "10.", and the next line drops the point.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string Format::Padded(std::int64_t value, int width) {
    std::string digits = Magnitude(value);
    const auto w = static_cast<std::size_t>(std::clamp(width, 0, kMaxDigits));
    if (digits.size() < w) digits.insert(0, w - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string Format::Hex(std::uint64_t value, int width) {
    return fmt::format("{:0{}X}", value, std::clamp(width, 0, kMaxDigits));
}

std::string Format::Named(double value, std::string_view format) { return NamedReal(value, format, &Format::DoubleText); }

std::string Format::Named(float value, std::string_view format) { return NamedReal(value, format, &Format::FloatText); }

std::string Format::Named(std::int64_t value, std::string_view format) {
    return NamedWhole(value, format, static_cast<std::uint64_t>(value));
}

std::string Format::Named(int value, std::string_view format) {
    // A negative int in hexadecimal shows its 32-bit pattern, as int formatting does.
    return NamedWhole(value, format, static_cast<std::uint32_t>(value));
}

}  // namespace engine
