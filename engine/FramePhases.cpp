/*
 * Keeps one sorted list of callbacks per frame phase and calls them in turn. Register inserts at
 * the place its order gives, and Run walks a copy of the list. Unregister clears a flag shared
 * with such copies, so a removal counts even in the middle of a run.
 */
#include "engine/FramePhases.h"

#include "engine/Log.h"
#include "engine/Statics.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Sizes the array of lists, so FrameEnd has to stay the last enumerator.
constexpr std::size_t kPhaseCount = static_cast<std::size_t>(FramePhase::FrameEnd) + 1;

struct Entry {
    int order = 0;
    FramePhases::Handle handle = 0;  // also the registration sequence
    // Shared with the snapshot in Run, so a callable that unregisters itself is not destroyed
    // while it executes.
    std::shared_ptr<std::function<void()>> fn;
    std::shared_ptr<bool> alive;
};

struct PhasesState {
    std::array<std::vector<Entry>, kPhaseCount> phases;
    FramePhases::Handle next = 1;
};

PhasesState& S() { return Global<PhasesState>(); }

}  // namespace

FramePhases::Handle FramePhases::Register(FramePhase phase, int order, std::function<void()> fn) {
    auto& s = S();
    auto& list = s.phases[static_cast<std::size_t>(phase)];
    const Handle handle = s.next++;
    Entry e{order, handle, std::make_shared<std::function<void()>>(std::move(fn)), std::make_shared<bool>(true)};
    // Inserting after every entry of the same order keeps registration order.
    auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const Entry& x) { return o < x.order; });
    // With orders 0, 5, 5 in the list, a new 0 lands at index 1 and a new 5 at the end.
    list.insert(at, std::move(e));
    return handle;
}

void FramePhases::Unregister(Handle handle) {
    if (handle == 0) return;
    for (auto& list : S().phases) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.handle == handle; });
        if (it != list.end()) {
            *it->alive = false;
            list.erase(it);
            return;
        }
    }
}

std::size_t FramePhases::Count(FramePhase phase) { return S().phases[static_cast<std::size_t>(phase)].size(); }

void FramePhases::Run(FramePhase phase) {
    auto& list = S().phases[static_cast<std::size_t>(phase)];
    if (list.empty()) return;
    // A system registered during the run is not in this copy and first runs the next time the
    // phase does.
    const std::vector<Entry> snapshot = list;
    for (const auto& e : snapshot) {
        if (!*e.alive) continue;
        try {
            (*e.fn)();
        } catch (const std::exception& ex) {
            Log::Error("[FramePhases] => A system failed: {}", ex.what());
        } catch (...) {
            Log::Error("[FramePhases] => A system failed");
        }
    }
}

}  // namespace engine
