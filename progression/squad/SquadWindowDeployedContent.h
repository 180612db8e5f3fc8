#pragma once
// The squad window's three squad slots: a card per member in slot order and an empty-slot
// marker under each slot.
#include "engine/Object.h"
#include "ui/windows/WindowContent.h"

#include <vector>

namespace qel {

class ShowOneByOneAnim;
class ShowOneByOneItem;
class SquadItemDeployedSlotItem;
class SquadItemUnitUpgrade;

class SquadWindowDeployedContent : public WindowContent {
public:
    std::vector<engine::Ref<SquadItemUnitUpgrade>> items;
    std::vector<engine::Ref<SquadItemDeployedSlotItem>> slotItems;
    engine::Ref<ShowOneByOneAnim> anim;
    std::vector<engine::Ref<ShowOneByOneItem>> animItems;

    // Collects the cards, markers and pop-in items under it and binds the cards.
    void Init() override;
    void CreateItems() override {}
    void UpdateContentSize() override {}
    void UpdateItems() override;
    void UpdateItem(int newId, int wasId);
    void UpdateItemsPower();
    void PlayAnim();
};

}  // namespace qel
