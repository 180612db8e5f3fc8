#include "engine/Statics.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

void RegisterStaticReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetStatics() {
    // By index, re-reading the size: a reset may touch a Global for the first time, which
    // registers (and may move the list) while we walk it. The newcomer is fresh already.
    auto& r = Resets();
    for (std::size_t i = r.size(); i-- > 0;) {
        auto reset = r[i];
        reset();
    }
}

}  // namespace engine
