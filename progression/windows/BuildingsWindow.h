#pragma once
// The buildings window.
#include "ui/windows/WindowBase.h"

namespace qel {

class BuildingsWindow : public WindowBase {
public:
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
};

}  // namespace qel
