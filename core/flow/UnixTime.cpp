/*
 * Derives local time by adding the zone offset to the engine's UTC seconds; milliseconds follow
 * local time, not UTC.
 */
#include "core/flow/UnixTime.h"

#include "engine/Time.h"

namespace qel {

double UnixTime::TimeSeconds() { return engine::Clock::UnixSecondsUtc() + engine::Clock::LocalOffsetSeconds(); }
double UnixTime::TimeMilliSeconds() { return TimeSeconds() * 1000.0; }
double UnixTime::TimeSecondsUtc() { return engine::Clock::UnixSecondsUtc(); }

}  // namespace qel
