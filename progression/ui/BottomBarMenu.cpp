/*
 * Keeps one selected index across two ways of changing tabs. A click goes through OnButtonClicked,
 * which closes the old tab's window and opens the new one, while a window opened elsewhere arrives
 * through OnOpenWindow and moves only the index and the look. The same handler then decides which
 * of the two bars fades in. Awake has to collect the tabs before wiring them, because a tab's
 * place in the list is the index its clicks report.
 */
#include "progression/ui/BottomBarMenu.h"

#include "progression/ui/BarMenuButton.h"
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
    if (buttons.empty())
        for (auto* tab : gameObject()->GetComponentsInChildren<BarMenuButton>()) buttons.emplace_back(tab);
    InitMainMenuButtons();
    InitBackMenuButtons();
}

void BottomBarMenu::OnDestroy() {
    WindowManager::OnOpenWindow().Remove(this);
    WindowManager::OnCloseWindow().Remove(this);
    if (auto* b = backButton.get()) b->onClick.Remove(this);
    if (auto* b = backBattleButton.get()) b->onClick.Remove(this);
}

void BottomBarMenu::InitMainMenuButtons() {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* tab = buttons[i].get();
        // An empty entry is skipped but still counts, so the tabs after it keep their indices.
        if (!tab) continue;
        tab->Init(static_cast<int>(i), [this](int index) { OnButtonClicked(index); });
        // The tab the bar starts on wears the active look; its window opens with the menu.
        tab->ApplyLook(static_cast<int>(i) == currSelectedIndex);
    }
}

void BottomBarMenu::InitBackMenuButtons() {
    if (auto* b = backButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [] { WindowManager::OpenPrevWindow(); });
    }
    if (auto* b = backBattleButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] {
            WindowManager::CloseAllWindows();
            WindowManager::OpenWindow(WindowType::BattleWindow);
            // Does something only when the default tab isn't selected yet; if FollowOpenWindow has
            // already moved the selection there, the call returns at once.
            OnButtonClicked(defaultSelectedIndex);
        });
    }
    auto& opened = WindowManager::OnOpenWindow();
    opened.Remove(this);
    opened.Add(this, [this](WindowType type) { OnOpenWindow(type); });
    auto& closed = WindowManager::OnCloseWindow();
    closed.Remove(this);
    closed.Add(this, [this](WindowType type) { OnCloseWindow(type); });
}

// Gives null for an index outside the list as well as for an empty entry, so callers test the
// result before using it.
BarMenuButton* BottomBarMenu::Tab(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return nullptr;
    return buttons[static_cast<std::size_t>(index)].get();
}

void BottomBarMenu::OnButtonClicked(int index) {
    if (index == currSelectedIndex) return;
    auto* next = Tab(index);
    if (!next || !next->CanSelect()) return;
    if (auto* current = Tab(currSelectedIndex)) current->Unselect();
    // The index moves before Select opens the window: when the open event for that window arrives,
    // FollowOpenWindow finds the tab already selected and leaves it alone.
    currSelectedIndex = index;
    next->Select();
}

void BottomBarMenu::Hide() {
    FadeOut(backMenuShowable);
    FadeOut(mainMenuShowable);
}

void BottomBarMenu::FollowOpenWindow(WindowType type) {
    const auto it = std::find_if(buttons.begin(), buttons.end(), [type](const engine::Ref<BarMenuButton>& tab) {
        return tab && tab->windowType == type;
    });
    const int index = static_cast<int>(it - buttons.begin());
    if (it == buttons.end() || index == currSelectedIndex) return;
    if (auto* current = Tab(currSelectedIndex)) current->ApplyLook(false);
    currSelectedIndex = index;
    (*it)->ApplyLook(true);
}

void BottomBarMenu::OnOpenWindow(WindowType type) {
    // A tab's window opened another way than by its tab (Back, Home) takes the selection,
    // or the tab left would keep the look and ignore its next click.
    FollowOpenWindow(type);
    // The back list is asked first, so a window in both lists gets the back bar. A window in
    // neither leaves both bars as they are.
    if (Holds(backMainMenuWindows, type)) {
        FadeIn(backMenuShowable);
        FadeOut(mainMenuShowable);
    } else if (Holds(mainMenuWindows, type)) {
        FadeOut(backMenuShowable);
        FadeIn(mainMenuShowable);
    }
}

}  // namespace qel
