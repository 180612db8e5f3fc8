#pragma once
// Builds the shop window into the base scene (tab buttons and pages paired by child order,
// the bag), the transfer prompt, the main menu's shop button on the Shop tab and the
// no-ads button on the battle window; registers the section and item view templates.
#include "ui/scene/BaseSceneUI.h"

#include <iosfwd>

namespace qel {

class ShopWindow;

class ShopWindowBuilder {
public:
    static constexpr const char* kContentItemTemplate = "ShopWindowContentItem";
    static constexpr const char* kFreeTemplate = "ShopWindowItemFree";
    static constexpr const char* kPriceTemplate = "ShopWindowItemPrice";
    static constexpr const char* kCostTemplate = "ShopWindowItemCost";
    static constexpr const char* kBigPriceTemplate = "ShopWindowItemBigPrice";
    static constexpr const char* kBigCostTemplate = "ShopWindowItemBigCost";
    static constexpr float kItemWidth = 320;
    static constexpr float kWideItemWidth = 1000;
    static constexpr float kItemHeight = 498;

    // Registering again is harmless.
    static void RegisterTemplates();
    // The window with one page and tab per page of the shop data.
    static ShopWindow* BuildWindow(engine::Transform* windows);
    static void BuildTransferPrompt(engine::Transform* root);
    // A row of four pack cells, icon and count each; the offer window shows packs alike.
    static engine::GameObject* BuildPackCells(engine::Transform* parent, float width);
    // The shop's buttons on what the menus built: the Shop tab and the battle window.
    static void AttachMenuButtons(const BaseSceneLayers& layers);
    static void Build(const BaseSceneLayers& layers);
    // Builds each template once and looks for its view.
    static int Check(std::ostream& out);
};

}  // namespace qel
