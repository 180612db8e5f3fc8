/*
 * Joins a small random number and the local time into one id text.
 */
#include "core/registry/EditorIds.h"

#include "engine/Random.h"
#include "engine/Time.h"

#include <cmath>
#include <fmt/format.h>

namespace qel {

std::string MakeEditorUniqueId() {
    int random = engine::Random::Range(0, 255);
    double localSeconds = engine::Clock::UnixSecondsUtc() + engine::Clock::LocalOffsetSeconds();
    // Floats of this size lie 128 apart, so the cast drops the finer seconds.
    auto time = static_cast<long long>(std::ceil(static_cast<float>(localSeconds)));
    return fmt::format("{}{}", random, time);
}

}  // namespace qel
