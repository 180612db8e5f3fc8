#pragma once
// The unit window's health and power (level bonus and equipment included) and its two
// ability slots, the special one locked until the unit's level unlocks it. A unit whose
// ability list is shorter shows only the slots it has.
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace qel {

class PlayTransformPumpAnim;
class ShowableComponent;

class UnitUpgradeStatsAndAbility : public engine::Component {
public:
    static constexpr int CharacteristicHpId = 1;
    static constexpr int CharacteristicAtkId = 3;
    static constexpr float kLockFade = 0.25f;

    engine::Ref<engine::Text> hpValueText;
    engine::Ref<engine::Text> atkValueText;
    engine::Ref<PlayTransformPumpAnim> hpPumpAnim;
    engine::Ref<PlayTransformPumpAnim> atkPumpAnim;
    // Each slot's panel, switched off when the unit has no ability there.
    engine::Ref<engine::GameObject> abilityPanel;
    engine::Ref<engine::Image> abilityIconImage;
    engine::Ref<engine::Text> abilityNameText;
    engine::Ref<engine::Text> abilityDescriptionText;
    engine::Ref<engine::GameObject> sAbilityPanel;
    engine::Ref<engine::Image> sAbilityIconImage;
    engine::Ref<engine::Text> sAbilityNameText;
    engine::Ref<engine::Text> sAbilityDescriptionText;
    engine::Ref<ShowableComponent> sAbilityLockImage;
    engine::Ref<PlayTransformPumpAnim> sAbilityPumpAnim;
    int currId = 0;

    void UpdateItem(int id);
    void OnLvlUp();

    // Health or power as the window shows it: the level's bonus, the unit's own value and
    // its equipment.
    static float MainValue(int unitId, int characteristicId);
};

}  // namespace qel
