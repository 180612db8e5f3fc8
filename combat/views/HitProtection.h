#pragma once
// Charges that each absorb one whole hit (Health uses one per damaging change).
#include "engine/Object.h"

namespace qel {

class HitProtectionView;

class HitProtection : public engine::Component {
public:
    int maxHitProtection = 2;
    engine::Ref<HitProtectionView> view;

    // Clamped to [0, maxHitProtection].
    void AddHitProtection(int count);
    // Not bounded below.
    void RemoveHitProtection(int count);
    void TestAddProtection() { AddHitProtection(1); }
    int CurrentCount() const { return currentCount_; }

private:
    int currentCount_ = 0;
};

}  // namespace qel
