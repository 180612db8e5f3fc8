#pragma once
// The timed shop offer window.
#include "ui/windows/WindowBase.h"

namespace qel {

class ShopOfferWindow : public WindowBase {
public:
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
