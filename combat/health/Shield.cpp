/*
 * Tracks one drainable pool next to the full capacity each source brought. Additions, hits and
 * removals that shrink the pool go through UpdateShieldCapacity, which caps it at the sum of the
 * entries and drops them all once it reaches 0.
 */
#include "combat/health/Shield.h"

#include "engine/render/Renderers.h"

#include <algorithm>

namespace qel {

float Shield::MaxShieldCapacity() const {
    float sum = 0;
    for (const auto& [source, capacity] : shields_) sum += capacity;
    return sum;
}

bool Shield::HasShield(const std::string& sourceId) const {
    return std::any_of(shields_.begin(), shields_.end(), [&](const auto& s) { return s.first == sourceId; });
}

void Shield::AddShield(const std::string& sourceId, float capacity) {
    // Tested before the pool grows, so topping up a live shield does not restart the effect.
    if (current_ == 0)
        if (auto* fx = activeShieldEffect.get()) fx->Play();
    auto it = std::find_if(shields_.begin(), shields_.end(), [&](const auto& s) { return s.first == sourceId; });
    if (it != shields_.end())
        it->second = capacity;
    else
        shields_.emplace_back(sourceId, capacity);
    UpdateShieldCapacity(capacity);
}

void Shield::UpdateShieldCapacity(float change) {
    if (change < 0)
        if (auto* fx = onShieldHitEffect.get()) fx->Play();
    // Damage beyond the pool is dropped here: 30 left and a change of -50 end at 0.
    if (current_ + change < 0) {
        current_ = 0;
    } else {
        current_ = std::min(MaxShieldCapacity(), current_ + change);
        if (current_ != 0) return;
    }
    shields_.clear();
    if (auto* fx = activeShieldEffect.get()) fx->StopWithChildren(true);
    if (auto* fx = onShieldEndEffect.get()) fx->Play();
}

void Shield::RemoveShield(const std::string& sourceId) {
    auto it = std::find_if(shields_.begin(), shields_.end(), [&](const auto& s) { return s.first == sourceId; });
    if (it == shields_.end()) return;
    const float s = it->second;
    const float consumed = MaxShieldCapacity() - current_;
    shields_.erase(it);
    // A positive remainder means the pool exceeds what the other sources can hold, and passing it
    // on lets the cap cut the pool down. With sources of 50 and 30 and a pool of 60, removing the
    // 50 gives 20 consumed, a remainder of 30 and a pool of min(30, 90) = 30.
    const float remainder = s - consumed;
    if (remainder > 0) UpdateShieldCapacity(remainder);
}

}  // namespace qel
