#pragma once
// The shop window; it opens on one of its tabs.
#include "core/data/ManagerRecords.h"
#include "ui/windows/WindowBase.h"

namespace qel {

class ShopWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::ShopWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;

    // Opens the shop unless it is open, then the given tab.
    static void OpenWindowData(ShopWindowTabType tabType);
    void OpenCurrentTab(ShopWindowTabType tabType);
    ShopWindowTabType currentTab() const { return currentTab_; }

private:
    ShopWindowTabType currentTab_ = ShopWindowTabType::StarterPack;
};

}  // namespace qel
