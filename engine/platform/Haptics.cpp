/*
 * Appends each call, by name and one number, to a list in run state that Calls() hands out by
 * reference.
 */
#include "engine/platform/Haptics.h"

#include "engine/Statics.h"

namespace engine {
namespace {
struct HapticsState {
    std::vector<Haptics::Call> calls;
};
HapticsState& S() { return Global<HapticsState>(); }
}  // namespace

void Haptics::PlayPattern(int pattern) { S().calls.push_back({"pattern", static_cast<double>(pattern)}); }
// Intensity, sharpness and duration are not recorded; the entry holds the fallback pattern's
// number, so 3 is stored as 3.0.
void Haptics::PlayContinuous(int fallbackPattern, float, float, float) {
    S().calls.push_back({"continuous", static_cast<double>(fallbackPattern)});
}
void Haptics::StopContinuous() { S().calls.push_back({"stop", 0}); }
void Haptics::Vibrate(long milliseconds) { S().calls.push_back({"vibrate", static_cast<double>(milliseconds)}); }
void Haptics::CancelVibration() { S().calls.push_back({"cancel", 0}); }
const std::vector<Haptics::Call>& Haptics::Calls() { return S().calls; }

}  // namespace engine
