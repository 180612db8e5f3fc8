#include "shop/windows/ShopOfferWindow.h"

namespace qel {

void ShopOfferWindow::Initialization(qel::WindowType windowType) { WindowBase::Initialization(windowType); }

void ShopOfferWindow::OpenWindow() {
    Show();
}

void ShopOfferWindow::CloseWindow() {
    Hide();
}

}  // namespace qel
