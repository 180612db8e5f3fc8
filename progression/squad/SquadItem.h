#pragma once
// The unit card of the squad window and the formation panel: portrait, name, level, role,
// power and a dot while the unit's next level is affordable. Every unit wears the Mythic
// card colours.
#include "core/data/CombatRecords.h"
#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "engine/Object.h"

#include <memory>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace qel {

class ShowableComponent;

class SquadItem : public engine::Component {
public:
    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> backImage;
    engine::Ref<engine::Image> gradientImage;
    engine::Ref<engine::Image> glowImage;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> roleIconImage;
    engine::Ref<engine::Image> upgradeNotificationImage;
    engine::Ref<engine::Image> buildingResourceImage;
    engine::Ref<engine::Text> buildingResourceCountText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> lvlBackImage;

    EntityPtr entityData;
    PersonageComponentData personageComponentData;
    std::shared_ptr<const CharacteristicBoostList> characteristicBoostList;

    void Init() {}
    void UpdateItem(int id);
    // Equipment, the level's bonus and the unit's own power; nothing for an empty card.
    void UpdatePowerStat();
    void Show();
    void Hide();

    int CurrID() const { return currId_; }
    // The unit's power as the card shows it.
    static float PowerOf(int unitId, const CharacteristicBoostList* own);

private:
    int currId_ = 0;
};

}  // namespace qel
