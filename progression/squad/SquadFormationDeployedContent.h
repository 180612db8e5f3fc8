#pragma once
// The formation panel's squad cards: fixed cards in slot order, kept by the unit they show.
// Cards are only added here; the panel's changes keep the dictionary in step after that.
#include "engine/Object.h"
#include "ui/windows/WindowContent.h"

#include <functional>
#include <map>
#include <vector>

namespace qel {

class ShowOneByOneAnim;
class ShowOneByOneItem;
class SquadItemSelectToDeploy;

class SquadFormationDeployedContent : public WindowContent {
public:
    using Items = std::map<int, engine::Ref<SquadItemSelectToDeploy>>;

    std::vector<engine::Ref<SquadItemSelectToDeploy>> viewItems;
    Items items;
    engine::Ref<ShowOneByOneAnim> anim;
    std::vector<engine::Ref<ShowOneByOneItem>> animItems;
    std::function<void(int)> onItemClickAction;

    void Init(std::function<void(int)> onItemClick);
    // Collects the fixed cards, binds them and hides them.
    void Init() override;
    void CreateItems() override {}
    void UpdateContentSize() override {}
    void UpdateItems() override;
    Items& GetItems() { return items; }
    void PlayAnim();
};

}  // namespace qel
