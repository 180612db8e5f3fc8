/*
 * Stops game time while a set of source keys is non-empty and restarts it when the set empties.
 * The first key in saves the running time scale and the last one out restores it. Events fire
 * after the set and the scale are updated, so handlers already see the new state.
 */
#include "core/pause/PauseManager.h"

#include "engine/Statics.h"
#include "engine/Time.h"

namespace qel {
namespace {
struct PauseState {
    std::set<std::string> sources;
    float currentTimeScale = 1;
    engine::Event<> onPause, onUnPause;
};
PauseState& S() { return engine::Global<PauseState>(); }
}  // namespace

void PauseManager::Pause(const std::string& key) {
    auto& s = S();
    if (s.sources.count(key)) return;
    bool wasPaused = !s.sources.empty();
    s.sources.insert(key);
    // Only the first source saves the scale; a second would read the 0 set below and lose the real
    // value.
    if (wasPaused) return;
    s.currentTimeScale = engine::Time::timeScale();
    engine::Time::setTimeScale(0);
    s.onPause.Invoke();
}

void PauseManager::Unpause(const std::string& key) {
    auto& s = S();
    if (!s.sources.erase(key)) return;
    if (!s.sources.empty()) return;
    engine::Time::setTimeScale(s.currentTimeScale);
    s.onUnPause.Invoke();
}

void PauseManager::ForceUnpauseAll() {
    auto& s = S();
    if (s.sources.empty()) return;
    s.sources.clear();
    // A pause begun at scale 0 saved 0, and restoring that would leave time stopped.
    if (s.currentTimeScale == 0) s.currentTimeScale = DefaultTimeScale;
    engine::Time::setTimeScale(s.currentTimeScale);
    s.onUnPause.Invoke();
}

bool PauseManager::isPause() { return !S().sources.empty(); }
engine::Event<>& PauseManager::OnPause() { return S().onPause; }
engine::Event<>& PauseManager::OnUnPause() { return S().onUnPause; }
const std::set<std::string>& PauseManager::pauseSources() { return S().sources; }
float PauseManager::currentTimeScale() { return S().currentTimeScale; }

}  // namespace qel
