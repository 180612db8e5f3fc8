/*
 * Turns counts and durations into short interface texts. Each duration method first splits its
 * seconds into hours, minutes and seconds, then decides which parts to print and how to join them.
 * Four of them round to the millisecond through Parts, while SecondsFormatterCutLetters drops the
 * fraction and calls Split itself. Nothing is stored between calls.
 */
#include "core/text/TextFormater.h"

#include "engine/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qel {
namespace {

// Longest span a time span can hold (about 29 000 years); keeps every part inside int64.
constexpr double kMaxSeconds = 922337203685.0;

struct Duration {
    std::int64_t h;  // total hours
    std::int64_t m;
    std::int64_t s;
};

// Whole division drops the milliseconds: 3725900 gives 3725 s, so 1 h, 2 m and 5 s.
Duration Split(std::int64_t milliseconds) {
    const std::int64_t totalSeconds = milliseconds / 1000;
    return {totalSeconds / 3600, totalSeconds / 60 % 60, totalSeconds % 60};
}

double Sane(double seconds) {
    if (!(seconds > 0)) return 0;  // negative and NaN
    // Infinity ends up at the cap too, which keeps the later cast to int64 defined.
    return std::min(seconds, kMaxSeconds);
}

// Seconds as a time span: rounded to the nearest millisecond.
Duration Parts(float seconds) {
    // Adding 0.5 before the truncating cast rounds: 59.9996 s becomes 60000 ms and shows as a full
    // minute.
    return Split(static_cast<std::int64_t>(Sane(seconds) * 1000.0 + 0.5));
}

// No parts give an empty text, which is what cutZero yields for a zero duration.
std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

// The single-precision steps matter: 1300 / 1000 x 10 lands on 13 in float, 12.99... in double.
std::string Thousands(float count) {
    const float scaled = count / 1000.0f * 10.0f;
    // Cuts to tenths: 1234 scales to 12.34, is cut to 12 and becomes 1.2.
    const double tenths = static_cast<double>(std::trunc(scaled)) / 10.0;
    return engine::Format::DoubleText(tenths) + "K";
}

}  // namespace

std::string TextFormater::CountTextToThousand(int count) {
    if (count < 1000) return std::to_string(count);
    return Thousands(static_cast<float>(count));
}

std::string TextFormater::CountTextToThousand(float count) {
    // Infinity and NaN skip the scaling, and negative counts are printed plain whatever their
    // size.
    if (!std::isfinite(count) || count < 1000) return engine::Format::FloatText(count);
    return Thousands(count);
}

std::string TextFormater::SecondsFormaterSmart(float seconds, bool cutZero) {
    const auto [h, m, s] = Parts(seconds);
    std::string text;
    if (!cutZero || h != 0) {
        text += fmt::format("{}h", h);
        if (!(cutZero && m == 0)) text += fmt::format(" {}m", m);
    } else if (m != 0) {
        text += fmt::format(" {}m", m);
    }
    // Seconds show only under an hour: 3725 s gives "1h 2m", while 125 s with cutZero gives " 2m
    // 5s".
    if (!(h != 0 || (cutZero && s == 0))) text += fmt::format(" {}s", s);
    return text;
}

std::string TextFormater::SecondsFormaterShort(float seconds, bool cutZero) {
    const auto [h, m, s] = Parts(seconds);
    std::string text;
    if (!cutZero || h != 0) text += fmt::format("{}h", h);
    if (!cutZero || m != 0) text += fmt::format(" {}m", m);
    return text;
}

std::string TextFormater::SecondsFormater(float seconds, bool cutZero) {
    const auto [h, m, s] = Parts(seconds);
    std::vector<std::string> parts;
    if (!cutZero || h != 0) parts.push_back(fmt::format("{}h", h));
    if (!cutZero || m != 0) parts.push_back(fmt::format("{}m", m));
    if (!cutZero || s != 0) parts.push_back(fmt::format("{}s", s));
    return Join(parts, ':');
}

std::string TextFormater::SecondsFormaterClock(float seconds, bool cutZero) {
    const auto [h, m, s] = Parts(seconds);
    std::vector<std::string> parts;
    // With cutZero a lone part carries no unit: five minutes and five hours both give "05".
    if (!cutZero || h != 0) parts.push_back(engine::Format::Padded(h, 2));
    if (!cutZero || m != 0) parts.push_back(engine::Format::Padded(m, 2));
    return Join(parts, ':');
}

std::string TextFormater::SecondsFormatterCutLetters(float seconds, bool withHours) {
    // Whole seconds; a day or more stays in the hours ("25:00:00"), never "1.01:00:00".
    const auto [h, m, s] = Split(static_cast<std::int64_t>(std::trunc(Sane(seconds))) * 1000);
    std::string text = fmt::format("{:02}:{:02}:{:02}", h, m, s);
    // With zero hours the text starts with exactly "00:", so 65 s goes from "00:01:05" to "01:05".
    if (!withHours && h == 0) text.erase(0, 3);
    return text;
}

}  // namespace qel
