#pragma once
// The stat details list: eleven characteristics of the inventory window's unit, two to a
// line, each row's tap showing the characteristic's description in the tip. The rows are
// made once, when the world first initialises (or at the first refresh before that); the
// values are gathered again at every refresh from the unit's own stats, its level's health
// and power and its worn items.
#include "engine/Object.h"
#include "ui/windows/WindowContent.h"

#include <string>
#include <utility>
#include <vector>

namespace qel {

class CharacteristicItem;
class Characteristics;
class WindowTip;

class PersonageCharacteristicsContent : public WindowContent {
public:
    static constexpr float kRowSpacing = 4;
    static constexpr float kTipSeconds = 3;
    static constexpr const char* kUnitSource = "PersonageStats";
    static constexpr const char* kLevelSource = "PersonageLevel";
    static constexpr const char* kEquipmentSource = "PersonageEquipment";

    std::vector<int> personageCharacteristicsItems{1, 3, 4, 167, 11, 16, 119, 24, 2002, 50, 51};
    std::vector<int> additionalPercentCharacteristics;
    engine::Ref<WindowTip> windowTip;
    // Rows by characteristic id, in list order.
    std::vector<std::pair<int, engine::Ref<CharacteristicItem>>> items;
    engine::Ref<Characteristics> playerCharacteristics;

    void Init() override;
    void Cleanup() override;
    void OnInitWorld();
    void CreateItems() override;
    void UpdateContentSize() override;
    void UpdateItems() override;
    void OnItemButtonClick(int id);

    // The unit's values into playerCharacteristics, replacing the last unit's.
    void FillCharacteristics(int unitId);
    CharacteristicItem* RowOf(int id) const;
};

}  // namespace qel
