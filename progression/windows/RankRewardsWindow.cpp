/*
 * Builds the ladder once at initialization and refreshes it on each opening, before the window is
 * shown, so rank changes made while it was closed appear. The background animation starts on
 * opening and stops on closing.
 */
#include "progression/windows/RankRewardsWindow.h"

#include "progression/windows/RankRewardsContent.h"
#include "ui/widgets/TweenAnimations.h"

namespace qel {

void RankRewardsWindow::Initialization(qel::WindowType windowType) {
    WindowBase::Initialization(windowType);
    if (auto* c = content.get()) c->Init();
}

void RankRewardsWindow::OpenWindow() {
    if (auto* back = scrollingBack.get()) back->PlayAnim();
    if (auto* c = content.get()) c->UpdateItems();
    ShowImmediately();
}

void RankRewardsWindow::CloseWindow() {
    HideImmediately();
    if (auto* back = scrollingBack.get()) back->StopAnim();
}

}  // namespace qel
