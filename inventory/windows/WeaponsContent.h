#pragma once
// The weapons window's list: one row per weapon type held, in the order the types first
// appear in the store, followed by the locked rows of the types not held yet.
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"
#include "ui/windows/WindowContent.h"

#include <utility>
#include <vector>

namespace qel {

class WeaponUpgradeItem;
class WeaponUpgradeItemClose;

class WeaponsContent : public WindowContent {
public:
    static constexpr float kRowSpacing = 18;

    // Rows by weapon type, in order of first appearance.
    std::vector<std::pair<WeaponType, engine::Ref<WeaponUpgradeItem>>> items;
    std::vector<engine::Ref<WeaponUpgradeItemClose>> closeItems;

    void Init() override;
    void CreateItems() override { UpdateContentSize(); }
    void UpdateContentSize() override;
    void UpdateItems() override;
    void UpdateCostButtons();
    WeaponUpgradeItem* RowOf(WeaponType type) const;
};

}  // namespace qel
