/*
 * Keeps one global table of the scene's windows by kind and a stack of the open ones.
 * Initialization must run first: it fills the table, initialises the windows and creates the stack
 * that opening and closing then edit. Opening shows the window, tells listeners and then pushes
 * it; closing removes it from the stack first, then closes it and tells listeners. The previous
 * window is remembered beside the stack so that OpenPrevWindow can step back.
 */
#include "ui/windows/WindowManager.h"

#include "core/app/FixGameRun.h"
#include "core/frame/DelegateExtensions.h"
#include "core/locale/LocalesManager.h"
#include "core/world/WorldManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "ui/windows/MainMenuBar.h"
#include "ui/loading/LoadingWindow.h"
#include "ui/showable/ShowableComponent.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

namespace qel {
namespace {

struct Registered {
    WindowType type;
    engine::Ref<WindowBase> window;
};

struct ManagerState {
    // No value means Initialization has not run yet, which is different from a table with no
    // windows in it; currentWindow follows the same rule.
    std::optional<std::vector<Registered>> windows;
    std::unordered_map<std::type_index, WindowType> typeToWindowType;
    std::optional<std::vector<engine::Ref<WindowBase>>> currentWindow;
    // The window that was on top when the latest one was pushed; empty if the stack was empty
    // then.
    engine::Ref<WindowBase> prevWindow;
    std::vector<WindowType> fullSizeWindows;
    std::vector<engine::Ref<MainMenuBar>> menuBars;
    engine::Event<WindowType> onOpenWindow, onCloseWindow;
    // The same close notice by number, for the world start-up, which cannot see window kinds.
    engine::Event<int> onCloseWindowNumber;
};
ManagerState& S() { return engine::Global<ManagerState>(); }

// Registration order is initialisation order and language-update order. Each window
// declares its own kind; the manager knows only this order.
constexpr WindowType kRegistration[] = {
    WindowType::SettingsWindow,          WindowType::LoadingWindow,          WindowType::BattleWindow,
    WindowType::SquadWindow,             WindowType::UnitUpgradeWindow,      WindowType::InventoryWindow,
    WindowType::VictoryDefeatWindow,     WindowType::OneOfThreeRewardsWindow, WindowType::RewardItemWindow,
    WindowType::InventoryItemInfoWindow, WindowType::MergeWindow,            WindowType::MatchmakingWindow,
    WindowType::DetailsWindow,           WindowType::RankRewardWindow,       WindowType::NewRankWindow,
    WindowType::BuildingUpgradesWindow,  WindowType::ItemLevelDownWindow,    WindowType::RewardItemsWindow,
    WindowType::ShopWindow,              WindowType::ShopOfferWindow,        WindowType::WeaponItemInfoWindow,
    WindowType::BuildingsWindow,         WindowType::PersonageStatDetailsWindow, WindowType::WeaponsWindow,
    WindowType::PlayerUpgradeWindow,
};

// The scene's first window of a kind, as a search by class found it.
WindowBase* FindWindow(const std::vector<WindowBase*>& all, WindowType type) {
    for (auto* w : all)
        if (w->DeclaredType() == type) return w;
    return nullptr;
}

bool IsFullSize(WindowType type) {
    auto& f = S().fullSizeWindows;
    return std::find(f.begin(), f.end(), type) != f.end();
}

// Drops destroyed windows before answering, so some callers use it just to tidy the stack and
// ignore the result.
WindowBase* Top() {
    auto& s = S();
    if (!s.currentWindow) return nullptr;
    // Windows are owned by the scene; a destroyed one drops out of the stack.
    auto& stack = *s.currentWindow;
    stack.erase(std::remove_if(stack.begin(), stack.end(), [](const auto& w) { return !w; }), stack.end());
    return stack.empty() ? nullptr : stack.back().get();
}

}  // namespace

void WindowManager::Initialization() {
    auto& s = S();
    s.windows.emplace();
    const auto all = engine::Find::ObjectsOfType<WindowBase>();
    // A kind with no window in the scene still gets an entry with an empty reference, so it shows
    // up in RegisteredTypes while GetWindow returns null for it.
    for (WindowType type : kRegistration) s.windows->push_back({type, engine::Ref<WindowBase>(FindWindow(all, type))});

    s.menuBars.clear();
    for (auto* bar : engine::Find::ObjectsOfType<MainMenuBar>()) s.menuBars.emplace_back(bar);

    s.typeToWindowType.clear();
    // The key is the window's most derived class, so GetWindow<T>() finds a window by its exact
    // class and not by a base of it.
    for (auto& entry : *s.windows)
        if (auto* w = entry.window.get()) s.typeToWindowType[std::type_index(typeid(*w))] = entry.type;

    // Both tables are complete before this loop, so a window may ask GetWindow for another while
    // initialising. That other window is then initialised early, and the loop still calls it again
    // in its turn.
    for (auto& entry : *s.windows)
        if (auto* w = entry.window.get()) w->Initialization(entry.type);

    // Starts an empty stack after the loop above, so a window opened during that loop is not kept
    // on it.
    s.currentWindow.emplace();
    s.prevWindow.reset();

    // The world start-up closes the loading window and waits for its close notice.
    auto& link = WorldManager::LoadingWindow();
    link.closeWindowData = [] {
        if (auto* loading = GetWindow<LoadingWindow>(WindowType::LoadingWindow)) loading->CloseWindowData();
    };
    link.onCloseWindow = &s.onCloseWindowNumber;

    // Needs the stack created above, or the loading window would be shown without being pushed.
    if (!FixGameRun::IsFIxGameRun()) OpenWindow(WindowType::LoadingWindow);

    auto& languageChanged = LocalesManager::OnChangeLanguage();
    // Unsubscribing first leaves one subscription when Initialization runs again.
    languageChanged.Remove(&WindowManager::OnChangeLanguage);
    languageChanged.Add(&WindowManager::OnChangeLanguage);
}

WindowBase* WindowManager::GetWindow(WindowType type) {
    auto& s = S();
    if (!s.windows) return nullptr;
    for (auto& entry : *s.windows) {
        if (entry.type != type) continue;
        auto* w = entry.window.get();
        // Covers a window requested before the loop in Initialization has reached it.
        if (w && !w->isInitialized()) w->Initialization(type);
        return w;
    }
    return nullptr;
}

bool WindowManager::TypeOfClass(std::type_index cls, WindowType& type) {
    auto& map = S().typeToWindowType;
    auto it = map.find(cls);
    if (it == map.end()) return false;
    type = it->second;
    return true;
}

void WindowManager::OpenWindow(WindowType type) {
    auto* window = GetWindow(type);
    if (!window) {
        engine::Log::Warning("[WindowManager] => OpenWindow: no window of type {}", static_cast<int>(type));
        return;
    }
    // The window's own code or a listener may destroy it, so it is held by Ref and checked again
    // before the push.
    engine::Ref<WindowBase> opened(window);
    window->OpenWindow();
    // Each listener (the battle HUD hides under full-size windows here) runs by itself, so a failing one cannot keep a shown window off the stack.
    DelegateExtensions::SafeInvoke(S().onOpenWindow, type);

    auto& s = S();
    if (!s.currentWindow || !opened) return;
    auto* top = Top();
    // Reopening the top kind refreshes it but leaves the stack and prevWindow alone. With [Battle,
    // Shop], opening Shop changes nothing here, while opening Squad gives [Battle, Shop, Squad]
    // with Shop as prevWindow. A kind lower in the stack is pushed a second time.
    if (top && top->windowType() == type) return;
    s.prevWindow = top;
    s.currentWindow->push_back(opened);
}

void WindowManager::CloseWindow(WindowBase* window, bool immediately) {
    if (!window) {
        engine::Log::Warning("[WindowManager] => CloseWindow: no window");
        return;
    }
    // A window not yet initialised reports None, which is not registered, so the call ends in the
    // other overload's warning with type 0.
    CloseWindow(window->windowType(), immediately);
}

void WindowManager::CloseWindow(WindowType type, bool immediately) {
    auto* window = GetWindow(type);
    if (!window) {
        engine::Log::Warning("[WindowManager] => CloseWindow: no window of type {}", static_cast<int>(type));
        return;
    }
    // A registered window that is not on the stack skips the erase but is still closed and
    // announced.
    auto& s = S();
    if (s.currentWindow) {
        // The top-most occurrence goes: a window opened twice closes where it was last opened.
        auto& stack = *s.currentWindow;
        auto it = std::find_if(stack.rbegin(), stack.rend(), [window](const auto& w) { return w.get() == window; });
        // A reverse iterator's base() points one element past the one it refers to, so it is
        // advanced first. For a match at index 1, it.base() is index 2 and std::next(it).base() is
        // index 1, the element to erase.
        if (it != stack.rend()) stack.erase(std::next(it).base());
    }
    auto* top = Top();
    // Keeps prevWindow from naming the kind being closed. Closing Battle in [Battle, Shop] with
    // Battle as prevWindow moves it to Shop; closing the last window leaves it empty.
    if (s.prevWindow && s.prevWindow->windowType() == type) s.prevWindow = top;
    if (immediately) window->HideImmediately();
    // Runs even after an immediate hide, because this is where a window releases its
    // subscriptions. The stack is already updated, so the window and the close listeners see the
    // new top.
    window->CloseWindow();
    DelegateExtensions::SafeInvoke(s.onCloseWindow, type);
    DelegateExtensions::SafeInvoke(s.onCloseWindowNumber, static_cast<int>(type));
}

void WindowManager::CloseAllWindows() {
    auto& s = S();
    if (!s.currentWindow) return;
    Top();
    // CloseWindow erases from the live stack, so the loop walks a copy.
    auto snapshot = *s.currentWindow;
    // Only the last entry, the top window, closes without the immediate hide: of three, indexes 0
    // and 1 pass true and index 2 passes false.
    for (std::size_t i = 0; i < snapshot.size(); ++i)
        if (auto* w = snapshot[i].get()) CloseWindow(w, i + 1 < snapshot.size());
}

void WindowManager::OpenPrevWindow() {
    auto& s = S();
    if (s.prevWindow) {
        // With [Battle, Squad, Shop] and Squad as prevWindow, this closes Shop and then reopens
        // Squad, which is already on top and is not pushed again. On the next call, closing Squad
        // moves prevWindow to Battle, which is reopened the same way.
        CloseWindow(GetCurrentWindow(), false);
        // The close may have moved prevWindow; it is read afterwards.
        if (auto* prev = s.prevWindow.get()) {
            OpenWindow(prev->windowType());
            return;
        }
    }
    // Reached when there is no previous window, or when the close above left none; the battle
    // window is the fallback.
    CloseAllWindows();
    OpenWindow(WindowType::BattleWindow);
}

WindowBase* WindowManager::GetCurrentWindow() { return Top(); }

bool WindowManager::IsSomeWindowOpen() {
    if (!S().currentWindow) {
        engine::Log::Error("WindowManager => currentWindow = null");
        return false;
    }
    return Top() != nullptr;
}

bool WindowManager::IsWindowOpen(WindowType type) {
    auto& s = S();
    if (!s.windows) return false;
    for (auto& entry : *s.windows)
        if (entry.type == type) {
            auto* w = entry.window.get();
            return w && w->IsShow();
        }
    return false;
}

void WindowManager::HideMainWindowsMenu() {
    for (auto& bar : S().menuBars)
        if (auto* b = bar.get()) b->Hide();
}

void WindowManager::ShowMainWindowsMenu() {
    for (auto& bar : S().menuBars)
        if (auto* b = bar.get()) b->Show();
}

void WindowManager::UpdateResourceBar() {
    for (auto& bar : S().menuBars)
        if (auto* b = bar.get()) b->UpdateResources();
}

bool WindowManager::IsFullSizeWindow(WindowType type) { return IsFullSize(type); }

void WindowManager::OnChangeLanguage() {
    auto& s = S();
    if (!s.windows) return;
    // Closed windows are updated too, so their texts are already in the new language when they
    // next open.
    for (auto& entry : *s.windows)
        if (auto* w = entry.window.get()) w->InitializationLocales();
}

engine::Event<WindowType>& WindowManager::OnOpenWindow() { return S().onOpenWindow; }
engine::Event<WindowType>& WindowManager::OnCloseWindow() { return S().onCloseWindow; }

std::vector<WindowBase*> WindowManager::OpenWindows() {
    std::vector<WindowBase*> out;
    auto& s = S();
    if (!s.currentWindow) return out;
    // Clears destroyed windows first, so the returned list holds no null pointers.
    Top();
    for (auto& w : *s.currentWindow) out.push_back(w.get());
    return out;
}

WindowBase* WindowManager::PrevWindow() { return S().prevWindow.get(); }
std::vector<WindowType>& WindowManager::FullSizeWindows() { return S().fullSizeWindows; }

std::vector<WindowType> WindowManager::RegisteredTypes() {
    std::vector<WindowType> out;
    if (auto& w = S().windows)
        for (auto& entry : *w) out.push_back(entry.type);
    return out;
}

}  // namespace qel
