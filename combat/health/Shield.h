#pragma once
// An absorbing layer in front of health: shield effects add capacity under their own
// source ids, a hit drains the pooled capacity first, and the shield ends at 0.
#include "engine/Object.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class ParticleSystem;
}

namespace qel {

class Shield : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> activeShieldEffect;
    engine::Ref<engine::ParticleSystem> onShieldEndEffect;
    engine::Ref<engine::ParticleSystem> onShieldHitEffect;

    // A second shield of one source id replaces the first's entry.
    void AddShield(const std::string& sourceId, float capacity);
    // The absorbed damage counts against the removed source first.
    void RemoveShield(const std::string& sourceId);
    // A signed change of the current capacity, never below 0; the shield ends at 0.
    void UpdateShieldCapacity(float change);
    float CurrentShieldCapacity() const { return current_; }
    float MaxShieldCapacity() const;
    bool HasShield(const std::string& sourceId) const;

private:
    std::vector<std::pair<std::string, float>> shields_;  // in the order they came
    float current_ = 0;
};

}  // namespace qel
