#pragma once
// The squad window's cards of the open units outside the squad, in opening order as they
// are first made; a row template makes each card once.
#include "engine/Object.h"
#include "progression/squad/OutsideCardList.h"
#include "progression/squad/SquadItemUnitUpgrade.h"
#include "ui/windows/WindowContent.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace qel {

class ShowOneByOneAnim;
class ShowOneByOneItem;

class SquadWindowUndeployedContent : public WindowContent {
public:
    // The row template and where its rows go (this content when unset).
    std::string rowTemplateId = SquadItemUnitUpgrade::kTemplateId;
    engine::Ref<engine::Transform> rowsParent;
    OutsideCardList<SquadItemUnitUpgrade> items;
    engine::Ref<ShowOneByOneAnim> anim;
    std::vector<engine::Ref<ShowOneByOneItem>> animItems;

    void Init() override;
    void CreateItems() override;
    void UpdateContentSize() override {}
    // A card for every open unit outside the squad; the kept ones show their unit afresh.
    void UpdateItems() override;
    // Nothing when the unit has a card already.
    void CrateNewItem(int unitId);
    void UpdateItem(int newId, int wasId);
    void UpdateItemsPower();
    void PlayAnim();

    // The open units outside the squad, in opening order.
    static std::vector<int> OutsideUnits();

private:
    SquadItemUnitUpgrade* MakeCard(int unitId);
};

}  // namespace qel
