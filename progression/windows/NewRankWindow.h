#pragma once
// The new rank window. The battle result opens it on Continue when the battle raised the
// rank; its claim closes it and then runs what the opener asked for.
#include "engine/ui/UI.h"
#include "ui/windows/WindowBase.h"

#include <functional>

namespace qel {

class NewRankWindow : public WindowBase {
public:
    engine::Ref<engine::Button> claimButton;

    WindowType DeclaredType() const override { return WindowType::NewRankWindow; }
    // Remembers onComplete and opens the window.
    static void OpenWindowData(std::function<void()> onComplete);
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    void OnClickClaimButton();

private:
    std::function<void()> onComplete_;
};

}  // namespace qel
