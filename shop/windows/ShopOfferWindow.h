#pragma once
// The timed shop offer window.
#include "ui/windows/WindowBase.h"

namespace qel {

class ShopOfferWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::ShopOfferWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
