#pragma once
// The window of one received item.
#include "ui/windows/WindowBase.h"

namespace qel {

class RewardItemWindow : public WindowBase {
public:
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
