#pragma once
// The details window's list of every characteristic of a unit, its own value with the
// level's bonus and the equipment. The rows are fixed in the scene: a unit with more
// characteristics than rows fills the rows and logs the rest, and rows past a unit's list
// are switched off. The list sizes itself to the rows it shows, two to a line.
#include "engine/Object.h"
#include "ui/windows/WindowContent.h"

#include <map>
#include <vector>

namespace qel {

class DetailsCharacteristicItem;

class DetailsContent : public WindowContent {
public:
    static constexpr float kRowSpacing = 4;

    std::vector<engine::Ref<DetailsCharacteristicItem>> viewItems;
    // Kept empty; the rows are the fixed viewItems.
    std::map<int, engine::Ref<DetailsCharacteristicItem>> items;

    // Collects the rows and switches them all off.
    void Init() override;
    void ResetItems();
    void UpdateItems(int id);
    void UpdateItems() override {}
    void CreateItems() override {}
    void UpdateContentSize() override;

    int ShownRows() const { return shownRows_; }

private:
    int shownRows_ = 0;
};

}  // namespace qel
