#pragma once
// The shop window: pages of sections chosen by tab buttons, and the bag that flying icons
// land in when no counter shows their resource. Built once; every purchase refreshes it.
#include "core/data/ManagerRecords.h"
#include "ui/windows/WindowBase.h"

namespace qel {

class ShopWindowTabs;
class ShopWindowTemplates;

class ShopWindow : public WindowBase {
public:
    static constexpr float kBagFade = 0.25f;

    engine::Ref<ShopWindowTabs> tabs;
    engine::Ref<ShopWindowTemplates> templates;
    engine::Ref<ShowableComponent> Bag;

    WindowType DeclaredType() const override { return WindowType::ShopWindow; }
    void OpenWindow() override;
    void CloseWindow() override;
    void Initialization(qel::WindowType windowType) override;

    // Opens the shop unless it is open, then the page and section of that type.
    static void OpenWindowData(ShopWindowTabType tabType);

    void OnPurchaseUpdate();
    void OnShopInformNewTab(ShopWindowTabType tabType);
    bool IsCurrentTabTypeIsActive(ShopWindowTabType tabType);

    void ShowBag();
    void HideBag();
    void PumpBag();
    // Where icons land in the bag (world position); the window's own without a bag.
    engine::Vector3 BagPosition() const;

    void OnDestroy() override;
};

}  // namespace qel
