#pragma once
// The list of items a merge-all produced.
#include "ui/windows/WindowBase.h"

namespace qel {

class RewardItemsWindow : public WindowBase {
public:
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
