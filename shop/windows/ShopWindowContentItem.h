#pragma once
// One section of a shop page: a title over a grid of item views, shown while one of its
// views is, and sized from how many views show and how wide they are.
#include "core/data/ManagerRecords.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace engine {
class GridLayoutGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace qel {

class ShopWindowItemBase;

class ShopWindowContentItem : public engine::Component {
public:
    static constexpr float kRowHeight = 508;
    static constexpr float kHeaderHeight = 154;
    static constexpr float kWideWidth = 400;

    ShopWindowTabType TabType = ShopWindowTabType::StarterPack;
    engine::Ref<engine::RectTransform> ContentTransform;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::RectTransform> itemsTransform;
    engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
    std::vector<engine::Ref<ShopWindowItemBase>> items;

    void Init(ShopWindowTabType tabType, const std::string& title,
              const std::vector<ShopWindowTabItemData>& shopWindowTabItemDatas);
    void UpdateContentSize();
    // Every view refreshed, then the section shown iff one of them is.
    void UpdateContentItem();
    void CleanupContent();
    float Height() const;
};

}  // namespace qel
