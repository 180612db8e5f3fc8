#pragma once
// The grid of the buildings window: one card per open building, bound once and kept, the
// rest empty, and a counter of open buildings out of all there are.
#include "ui/windows/WindowContent.h"

#include <map>
#include <vector>

namespace engine {
class Text;
}

namespace qel {

class BuildingsWindowContentItem;
class BuildingsWindowContentRarityColor;

class BuildingsWindowContent : public WindowContent {
public:
    static constexpr int AllBuildingsCount = 20;

    engine::Ref<engine::Text> countText;
    engine::Ref<BuildingsWindowContentRarityColor> contentRarityColor;
    // The cards, in order; collected from the children when the scene sets none.
    std::vector<engine::Ref<BuildingsWindowContentItem>> viewItems;

    void Init() override;
    void CreateItems() override {}
    void UpdateContentSize() override {}
    void UpdateItems() override;
    void UpdateCountText();
    void OnItemButtonClick(int id);

    // Building id -> its card.
    const std::map<int, engine::Ref<BuildingsWindowContentItem>>& items() const { return items_; }

private:
    std::map<int, engine::Ref<BuildingsWindowContentItem>> items_;
};

}  // namespace qel
