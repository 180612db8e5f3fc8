#pragma once
// One page of the shop: a vertical scroll list of sections built from the page data whose
// index is the page's place among its siblings.
#include "core/data/ManagerRecords.h"
#include "ui/windows/WindowContent.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace qel {

class ShopWindowContentItem;
class ShopWindowTemplates;

class ShopWindowMainContent : public WindowContent {
public:
    static constexpr float kSectionSpacing = 25;
    static constexpr float kScrollDuration = 0.5f;

    engine::Ref<ShopWindowTemplates> templates;
    engine::Ref<engine::ScrollRect> scrollRect;
    // The rectangle the sections stand in, inside parentContent.
    engine::Ref<engine::RectTransform> pageContent;
    engine::Ref<engine::RectTransform> parentContent;
    std::vector<std::pair<ShopWindowTabType, engine::Ref<ShopWindowContentItem>>> items;
    std::shared_ptr<const ShopWindowDataManager> dataManager;

    void Init() override;
    void CreateItems() override {}
    void UpdateContentSize() override;
    void UpdateItems() override;
    void Cleanup() override;
    bool CanShowContent() override;

    void NewPage();
    bool ContainsTabType(ShopWindowTabType tabType) const;
    bool IsActiveTabType(ShopWindowTabType tabType) const;
    void ScrollToTab(ShopWindowTabType tabType);
    // The scroll target that brings a section to the middle of the viewport.
    static float ScrollTarget(float contentHeight, float viewportHeight, float sectionY, float sectionHeight);

    ShopWindowContentItem* Section(ShopWindowTabType tabType) const;
};

}  // namespace qel
