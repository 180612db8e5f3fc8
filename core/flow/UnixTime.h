#pragma once
// Seconds since 1970-01-01 00:00: on the local wall clock (TimeSeconds) or true Unix time (UTC).
namespace qel {

class UnixTime {
public:
    // Local date and time as if it were UTC: jumps with the clock and the time zone.
    static double TimeSeconds();
    static double TimeMilliSeconds();
    static double TimeSecondsUtc();
};

}  // namespace qel
