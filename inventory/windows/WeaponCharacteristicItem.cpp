/*
 * Shows a stat through an inner row and moves a bar to the stat's share of its maximum.
 */
#include "inventory/windows/WeaponCharacteristicItem.h"

#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "inventory/windows/CharacteristicItem.h"

#include <algorithm>
#include <cmath>

namespace qel {

float WeaponCharacteristicItem::FillFraction(float count, float maxCount) {
    // Written as a negation so that a NaN maximum also counts as no limit.
    if (!(maxCount > 0)) return 1;
    const float f = count / maxCount;
    // A NaN or infinite count would get past or distort the clamp, so it gives a full bar.
    // Ordinary values: 30 of 120 fills 0.25, 150 of 120 is held at 1.
    if (!std::isfinite(f)) return 1;
    return std::clamp(f, 0.0f, 1.0f);
}

void WeaponCharacteristicItem::UpdateItem(int id, const std::string& title, float count,
                                          const std::optional<Sprite>& sprite, float maxCount) {
    if (auto* fill = fillImage.get())
        engine::DOFillAmount(fill, FillFraction(count, maxCount), kFillDuration).SetEase(engine::Ease::Linear);
    if (auto* row = characteristicItem.get()) row->UpdateItem(id, title, count, sprite, false, false);
}

}  // namespace qel
