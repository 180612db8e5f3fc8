/*
 * Two colour forms and the ways between them: bytes widen to floats by dividing by 255, and floats
 * return to bytes by clamping and rounding. Hex text is read as bytes first and then widened, so
 * both routes share one scale. Arithmetic works on the float form without clamping, so values may
 * leave 0..1 until ToBytes.
 */
#pragma once
// Colours: floating RGBA (0..1 per channel) and the 8-bit form, with hex parsing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    // A default value is fully transparent, while giving just three channels makes an opaque
    // colour.
    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color32&) const = default;
};

struct Color {
    // A default colour is transparent black, as the original engine's was.
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Implicit on purpose of use: a Color32 can stand wherever a Color is expected, and 255
    // becomes exactly 1.
    constexpr Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // Each channel clamped to 0..1 and rounded to the nearest step (halves to even).
    Color32 ToBytes() const { return {Byte(r), Byte(g), Byte(b), Byte(a)}; }

    // "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; anything else is no colour.
    static std::optional<Color> ParseHex(std::string_view text) {
        if (text.size() != 7 && text.size() != 9) return std::nullopt;
        if (text[0] != '#') return std::nullopt;
        // Alpha starts at 255, so the six-digit form, which never writes it, comes out opaque.
        std::uint8_t ch[4] = {0, 0, 0, 255};
        // Reads one digit pair per round: three for length 7, four for length 9. "#FF8000" gives
        // 255, 8 * 16 + 0 = 128 and 0.
        for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            int hi = Digit(text[1 + i * 2]), lo = Digit(text[2 + i * 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            ch[i] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        return Color(Color32(ch[0], ch[1], ch[2], ch[3]));
    }
    static bool TryParseHex(std::string_view text, Color& out) {
        auto c = ParseHex(text);
        // On failure out keeps its old value, so a caller can preset a fallback.
        if (c) out = *c;
        return c.has_value();
    }

    // A t outside 0..1 goes past the ends: from 0.2 to 0.6 at t 1.5 gives 0.8.
    static Color LerpUnclamped(const Color& x, const Color& y, float t) { return x + (y - x) * t; }
    static Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, std::clamp(t, 0.0f, 1.0f)); }

    friend constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, const Color& x) { return x * s; }
    // Multiplies channel by channel, alpha included, as a tint does; white leaves the other colour
    // unchanged.
    friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    bool operator==(const Color&) const = default;

private:
    static std::uint8_t Byte(float v) {
        // NaN is caught first because clamp would let it through, and converting it to an integer
        // is undefined.
        float c = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
        // Under the default rounding mode 0.5 becomes 127.5 and rounds to 128, the even neighbour.
        return static_cast<std::uint8_t>(std::nearbyint(c * 255.0f));
    }
    // Returns -1 for a character that is not a hex digit, which ParseHex takes as a failure.
    static constexpr int Digit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
};

}  // namespace engine
