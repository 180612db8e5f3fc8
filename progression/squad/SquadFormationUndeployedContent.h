#pragma once
// The formation panel's cards of the open units outside the squad, made once from a row
// template and kept by the unit they show.
#include "engine/Object.h"
#include "progression/squad/OutsideCardList.h"
#include "progression/squad/SquadItemSelectToDeploy.h"
#include "ui/windows/WindowContent.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace qel {

class ShowOneByOneAnim;
class ShowOneByOneItem;

class SquadFormationUndeployedContent : public WindowContent {
public:
    using Items = OutsideCardList<SquadItemSelectToDeploy>;

    std::string rowTemplateId = SquadItemSelectToDeploy::kTemplateId;
    engine::Ref<engine::Transform> rowsParent;
    Items items;
    engine::Ref<ShowOneByOneAnim> anim;
    std::vector<engine::Ref<ShowOneByOneItem>> animItems;
    std::function<void(int)> onItemClickAction;

    void Init(std::function<void(int)> onItemClick);
    void Init() override;
    void CreateItems() override {}
    void UpdateContentSize() override {}
    // A card for every open unit outside the squad that has none; the kept ones show
    // their unit afresh.
    void UpdateItems() override;
    void CrateNewItem(int unitId);
    void UpdateItem(int newId, int wasId);
    Items& GetItems() { return items; }
    void PlayAnim();

private:
    SquadItemSelectToDeploy* MakeCard(int unitId);
};

}  // namespace qel
