#include "shop/windows/ShopWindow.h"

#include "ui/windows/WindowManager.h"

namespace qel {

void ShopWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void ShopWindow::OpenWindow() { Show(); }

void ShopWindow::CloseWindow() { Hide(); }

void ShopWindow::OpenWindowData(ShopWindowTabType tabType) {
    if (!WindowManager::IsWindowOpen(WindowType::ShopWindow)) WindowManager::OpenWindow(WindowType::ShopWindow);
    if (auto* shop = WindowManager::GetWindow<ShopWindow>(WindowType::ShopWindow)) shop->OpenCurrentTab(tabType);
}

void ShopWindow::OpenCurrentTab(ShopWindowTabType tabType) { currentTab_ = tabType; }

}  // namespace qel
