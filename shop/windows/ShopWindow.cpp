/*
 * Runs the shop window by passing page work to its tabs object and by reacting to purchase and
 * news events. Initialization sets up the templates and tabs once and subscribes to both events;
 * the subscriptions last through closing, until OnDestroy. OpenWindow selects tab 0, so
 * OpenWindowData opens the window first and only then moves to the wanted page.
 */
#include "shop/windows/ShopWindow.h"

#include "engine/World.h"
#include "shop/ShopWindowManager.h"
#include "shop/windows/ShopWindowTabs.h"
#include "shop/windows/ShopWindowTemplates.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/TweenAnimations.h"
#include "ui/windows/WindowManager.h"

namespace qel {

void ShopWindow::Initialization(qel::WindowType windowType) {
    // Read before the base call, which may change the answer.
    const bool first = !isInitialized();
    WindowBase::Initialization(windowType);
    if (!first) return;
    if (auto* t = templates.get()) t->Init();
    if (auto* t = tabs.get()) t->Init();
    auto& update = ShopWindowManager::OnPurchaseUpdate();
    update.Remove(this);
    update.Add(this, [this] { OnPurchaseUpdate(); });
    auto& informed = ShopWindowManager::OnShopInformNewTab();
    informed.Remove(this);
    informed.Add(this, [this](ShopWindowTabType type) { OnShopInformNewTab(type); });
}

void ShopWindow::OnDestroy() {
    ShopWindowManager::OnPurchaseUpdate().Remove(this);
    ShopWindowManager::OnShopInformNewTab().Remove(this);
    WindowBase::OnDestroy();
}

void ShopWindow::OpenWindow() {
    if (auto* t = tabs.get()) {
        t->UpdateTab();
        // Reset before the click, so that the handler does not see the tab left from the last
        // visit.
        t->currentTabId = 0;
        t->OnTabButtonClick(0);
    }
    Show();
}

void ShopWindow::CloseWindow() {
    if (auto* t = tabs.get()) t->Cleanup();
    HideBag();
    Hide();
}

void ShopWindow::OpenWindowData(ShopWindowTabType tabType) {
    // With the shop already open this skips the reset to tab 0 and goes straight to the requested
    // page.
    if (!WindowManager::IsWindowOpen(WindowType::ShopWindow)) WindowManager::OpenWindow(WindowType::ShopWindow);
    if (auto* shop = WindowManager::GetWindow<ShopWindow>(WindowType::ShopWindow))
        if (auto* t = shop->tabs.get()) t->OpenCurrentTab(tabType);
}

void ShopWindow::OnPurchaseUpdate() {
    if (auto* t = tabs.get()) t->UpdateContents();
}

void ShopWindow::OnShopInformNewTab(ShopWindowTabType tabType) {
    if (auto* t = tabs.get()) t->ShowNew(tabType);
}

bool ShopWindow::IsCurrentTabTypeIsActive(ShopWindowTabType tabType) {
    auto* t = tabs.get();
    return t && t->IsActiveTabType(tabType);
}

void ShopWindow::ShowBag() {
    if (auto* bag = Bag.get()) bag->Show(nullptr, kBagFade);
}

void ShopWindow::HideBag() {
    if (auto* bag = Bag.get()) bag->Hide(nullptr, kBagFade, 0);
}

void ShopWindow::PumpBag() {
    auto* bag = Bag.get();
    if (!bag) return;
    auto* pump = bag->GetComponent<PlayTransformPumpAnim>();
    // Added on first use and found by GetComponent afterwards, so repeated pumps share one
    // component.
    if (!pump) pump = bag->gameObject()->AddComponent<PlayTransformPumpAnim>();
    pump->PlayPumpAnim();
}

engine::Vector3 ShopWindow::BagPosition() const {
    if (auto* bag = Bag.get()) return bag->transform()->position();
    return transform()->position();
}

}  // namespace qel
