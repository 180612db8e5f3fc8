#pragma once
// Short texts of counts and durations for the interface: "1.2K", "1h 2m", "01:05".
//
// Durations: the seconds become a time span rounded to the nearest millisecond; its parts are
// H = whole hours in total (days are counted into the hours, so 90000 s shows "25h"),
// M = minutes 0..59 and S = seconds 0..59. Negative and not-a-number seconds count as 0;
// absurdly long spans are capped so no part can overflow.
#include <string>

namespace qel {

class TextFormater {
public:
    // Below 1000 the plain number; otherwise thousands with one decimal cut (not rounded)
    // and "K": 1234 -> "1.2K", 1099 -> "1K", 1000000 -> "1000K".
    static std::string CountTextToThousand(int count);
    static std::string CountTextToThousand(float count);

    // "1h 2m", or "0h 0m 5s" under an hour; cutZero drops zero parts and keeps the blank
    // before minutes and seconds even when nothing precedes it (" 5s").
    static std::string SecondsFormaterSmart(float seconds, bool cutZero);
    // Hours and minutes only: "1h 1m", " 2m" with cutZero.
    static std::string SecondsFormaterShort(float seconds, bool cutZero);
    // "1h:2m:5s"; cutZero leaves out zero parts ("1h:5s").
    static std::string SecondsFormater(float seconds, bool cutZero);
    // "01:02" (hours and minutes, two digits each); cutZero leaves out zero parts.
    static std::string SecondsFormaterClock(float seconds, bool cutZero);
    // Whole seconds as "hh:mm:ss"; without withHours and under an hour just "mm:ss".
    static std::string SecondsFormatterCutLetters(float seconds, bool withHours);
};

}  // namespace qel
