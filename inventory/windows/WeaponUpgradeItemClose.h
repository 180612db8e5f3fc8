#pragma once
// The locked row of a weapon type the player does not own yet, with the texts the scene
// gives it. It hides for good once a weapon of its type is held; the Pistol's never hides.
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace qel {

class ButtonActive;
class EquipmentItem;
class RarityUnlockItem;

class WeaponUpgradeItemClose : public engine::Component {
public:
    static constexpr int kBadges = 4;

    std::string sprite;
    std::string title;
    std::string value;
    std::string unlock;
    ::qel::WeaponType weaponType = ::qel::WeaponType::Pistol;
    RarityType rarityType = RarityType::Common;
    engine::Ref<EquipmentItem> equipmentItem;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> attackText;
    engine::Ref<engine::Text> unlockText;
    engine::Ref<ButtonActive> levelUpButtonActive;
    engine::Ref<ButtonActive> rarityUpButtonActive;
    std::vector<engine::Ref<RarityUnlockItem>> rarityUnlockItems;

    void CheckItem();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace qel
