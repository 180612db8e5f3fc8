/*
 * Keeps a count of hit charges, capped when they are added, and passes the new count to the view
 * after each change.
 */
#include "combat/views/HitProtection.h"

#include "combat/views/HitProtectionView.h"

#include <algorithm>

namespace qel {

void HitProtection::AddHitProtection(int count) {
    currentCount_ = std::clamp(currentCount_ + count, 0, maxHitProtection);
    if (auto* v = view.get()) v->OnChangeValue(currentCount_);
}

void HitProtection::RemoveHitProtection(int count) {
    currentCount_ -= count;
    if (auto* v = view.get()) v->OnChangeValue(currentCount_);
}

}  // namespace qel
