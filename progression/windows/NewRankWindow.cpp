#include "progression/windows/NewRankWindow.h"

#include "ui/windows/WindowManager.h"

namespace qel {

void NewRankWindow::OpenWindowData(std::function<void()> onComplete) {
    if (auto* window = WindowManager::GetWindow<NewRankWindow>(WindowType::NewRankWindow))
        window->onComplete_ = std::move(onComplete);
    WindowManager::OpenWindow(WindowType::NewRankWindow);
}

void NewRankWindow::Initialization(qel::WindowType windowType) {
    if (isInitialized()) return;
    WindowBase::Initialization(windowType);
    if (auto* claim = claimButton.get()) {
        claim->onClick.Remove(this);
        claim->onClick.Add(this, [this] { OnClickClaimButton(); });
    }
}

void NewRankWindow::OpenWindow() {
    ShowImmediately();
}

void NewRankWindow::CloseWindow() {
    HideImmediately();
}

void NewRankWindow::OnClickClaimButton() {
    WindowManager::CloseWindow(this);
    // Taken first: the action may open this window again with a new one.
    auto action = std::move(onComplete_);
    onComplete_ = nullptr;
    if (action) action();
}

}  // namespace qel
