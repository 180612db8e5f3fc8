#include "progression/ui/BottomBarMenu.h"

#include "ui/showable/ShowableComponent.h"
#include "ui/windows/WindowManager.h"

#include <algorithm>

namespace qel {
namespace {
bool Holds(const std::vector<WindowType>& list, WindowType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}
void FadeIn(const engine::Ref<ShowableComponent>& s) {
    if (auto* p = s.get()) p->Show(nullptr, BottomBarMenu::kFadeDuration);
}
void FadeOut(const engine::Ref<ShowableComponent>& s) {
    if (auto* p = s.get()) p->Hide(nullptr, BottomBarMenu::kFadeDuration, 0);
}
}  // namespace

void BottomBarMenu::Awake() {
    auto& opened = WindowManager::OnOpenWindow();
    opened.Remove(this);
    opened.Add(this, [this](WindowType type) { OnOpenWindow(type); });
}

void BottomBarMenu::OnDestroy() { WindowManager::OnOpenWindow().Remove(this); }

void BottomBarMenu::Hide() {
    FadeOut(backMenuShowable);
    FadeOut(mainMenuShowable);
}

void BottomBarMenu::OnOpenWindow(WindowType type) {
    if (Holds(backMainMenuWindows, type)) {
        FadeIn(backMenuShowable);
        FadeOut(mainMenuShowable);
    } else if (Holds(mainMenuWindows, type)) {
        FadeOut(backMenuShowable);
        FadeIn(mainMenuShowable);
    }
}

}  // namespace qel
