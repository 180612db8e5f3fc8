/*
 * Answers draws from a queue of preset values while it lasts, then falls through to the engine's
 * generator. The queue and the counter share one global state, and scripted and random draws both
 * raise the counter.
 */
#include "battle/ai/AIRandom.h"

#include "engine/Random.h"
#include "engine/Statics.h"

#include <algorithm>
#include <cmath>

namespace qel {
namespace {
struct AIRandomState {
    std::deque<float> script;
    int draws = 0;
};
AIRandomState& S() { return engine::Global<AIRandomState>(); }

bool TakeScripted(float& out) {
    auto& s = S();
    ++s.draws;
    if (s.script.empty()) return false;
    out = s.script.front();
    s.script.pop_front();
    return true;
}
}  // namespace

float AIRandom::Range(float min, float max) {
    float v = 0;
    if (TakeScripted(v)) return std::clamp(v, std::min(min, max), std::max(min, max));
    return engine::Random::Range(min, max);
}

int AIRandom::Range(int min, int max) {
    float v = 0;
    if (TakeScripted(v)) {
        // An empty range answers min but still uses up a queued value. It also keeps max - 1 from
        // falling below min, which std::clamp forbids.
        if (max <= min) return min;
        // Rounds down before clamping: with min 0 and max 3, a queued 7.9 gives 2.
        return std::clamp(static_cast<int>(std::floor(v)), min, max - 1);
    }
    return engine::Random::Range(min, max);
}

glm::vec2 AIRandom::InsideUnitCircle() {
    float v = 0;
    if (TakeScripted(v)) {
        // A scripted circle draw is a point on the x axis.
        float x = std::clamp(v, -1.0f, 1.0f);
        return {x, 0};
    }
    return engine::Random::insideUnitCircle();
}

void AIRandom::Script(std::deque<float> values) {
    S().script = std::move(values);
    S().draws = 0;
}
void AIRandom::ClearScript() {
    S().script.clear();
    S().draws = 0;
}
int AIRandom::DrawCount() { return S().draws; }

}  // namespace qel
