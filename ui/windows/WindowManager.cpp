#include "ui/windows/WindowManager.h"

#include "battle/hud/HUDComponent.h"
#include "core/app/FixGameRun.h"
#include "core/frame/DelegateExtensions.h"
#include "core/locale/LocalesManager.h"
#include "core/world/WorldManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "inventory/windows/InventoryItemInfoWindow.h"
#include "inventory/windows/InventoryWindow.h"
#include "inventory/windows/ItemLevelDownWindow.h"
#include "inventory/windows/MergeWindow.h"
#include "inventory/windows/PersonageCharacteristicsWindow.h"
#include "inventory/windows/RewardItemWindow.h"
#include "inventory/windows/RewardItemsWindow.h"
#include "inventory/windows/WeaponItemInfoWindow.h"
#include "inventory/windows/WeaponsWindow.h"
#include "progression/ui/BottomBarMenu.h"
#include "progression/ui/ResourceBar.h"
#include "progression/windows/BattleWindow.h"
#include "progression/windows/BuildingUpgradesWindow.h"
#include "progression/windows/BuildingsWindow.h"
#include "progression/windows/DetailsWindow.h"
#include "progression/windows/MatchmakingWindow.h"
#include "progression/windows/NewRankWindow.h"
#include "progression/windows/OneOfThreeRewardsWindow.h"
#include "progression/windows/RankRewardsWindow.h"
#include "progression/windows/SettingsWindow.h"
#include "progression/windows/SquadWindow.h"
#include "progression/windows/UnitUpgradeWindow.h"
#include "progression/windows/VictoryDefeatWindow.h"
#include "shop/windows/ShopOfferWindow.h"
#include "shop/windows/ShopWindow.h"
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
    std::optional<std::vector<Registered>> windows;
    std::unordered_map<std::type_index, WindowType> typeToWindowType;
    std::optional<std::vector<engine::Ref<WindowBase>>> currentWindow;
    engine::Ref<WindowBase> prevWindow;
    std::vector<WindowType> fullSizeWindows;
    engine::Ref<BottomBarMenu> bottomBarMenu;
    engine::Ref<ResourceBar> resourceBar;
    engine::Event<WindowType> onOpenWindow, onCloseWindow;
    // The same close notice by number, for the world start-up, which cannot see window kinds.
    engine::Event<int> onCloseWindowNumber;
};
ManagerState& S() { return engine::Global<ManagerState>(); }

struct Row {
    WindowType type;
    WindowBase* (*find)();
};
template <class T>
WindowBase* FindWindow() {
    return engine::Find::ObjectOfType<T>();
}

// Registration order is initialisation order and language-update order. The last three
// rows give the kinds that buttons and badges open by number a window to open.
const Row kRegistration[] = {
    {WindowType::SettingsWindow, &FindWindow<SettingsWindow>},
    {WindowType::LoadingWindow, &FindWindow<LoadingWindow>},
    {WindowType::BattleWindow, &FindWindow<BattleWindow>},
    {WindowType::SquadWindow, &FindWindow<SquadWindow>},
    {WindowType::UnitUpgradeWindow, &FindWindow<UnitUpgradeWindow>},
    {WindowType::InventoryWindow, &FindWindow<InventoryWindow>},
    {WindowType::VictoryDefeatWindow, &FindWindow<VictoryDefeatWindow>},
    {WindowType::OneOfThreeRewardsWindow, &FindWindow<OneOfThreeRewardsWindow>},
    {WindowType::RewardItemWindow, &FindWindow<RewardItemWindow>},
    {WindowType::InventoryItemInfoWindow, &FindWindow<InventoryItemInfoWindow>},
    {WindowType::MergeWindow, &FindWindow<MergeWindow>},
    {WindowType::MatchmakingWindow, &FindWindow<MatchmakingWindow>},
    {WindowType::DetailsWindow, &FindWindow<DetailsWindow>},
    {WindowType::RankRewardWindow, &FindWindow<RankRewardsWindow>},
    {WindowType::NewRankWindow, &FindWindow<NewRankWindow>},
    {WindowType::BuildingUpgradesWindow, &FindWindow<BuildingUpgradesWindow>},
    {WindowType::ItemLevelDownWindow, &FindWindow<ItemLevelDownWindow>},
    {WindowType::RewardItemsWindow, &FindWindow<RewardItemsWindow>},
    {WindowType::ShopWindow, &FindWindow<ShopWindow>},
    {WindowType::ShopOfferWindow, &FindWindow<ShopOfferWindow>},
    {WindowType::WeaponItemInfoWindow, &FindWindow<WeaponItemInfoWindow>},
    {WindowType::BuildingsWindow, &FindWindow<BuildingsWindow>},
    {WindowType::PersonageStatDetailsWindow, &FindWindow<PersonageCharacteristicsWindow>},
    {WindowType::WeaponsWindow, &FindWindow<WeaponsWindow>},
};

bool IsFullSize(WindowType type) {
    auto& f = S().fullSizeWindows;
    return std::find(f.begin(), f.end(), type) != f.end();
}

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
    for (const auto& row : kRegistration) s.windows->push_back({row.type, engine::Ref<WindowBase>(row.find())});

    s.bottomBarMenu = engine::Find::ObjectOfType<BottomBarMenu>();
    s.resourceBar = engine::Find::ObjectOfType<ResourceBar>();

    s.typeToWindowType.clear();
    for (auto& entry : *s.windows)
        if (auto* w = entry.window.get()) s.typeToWindowType[std::type_index(typeid(*w))] = entry.type;

    for (auto& entry : *s.windows)
        if (auto* w = entry.window.get()) w->Initialization(entry.type);

    s.currentWindow.emplace();
    s.prevWindow.reset();

    // The world start-up closes the loading window and waits for its close notice.
    auto& link = WorldManager::LoadingWindow();
    link.closeWindowData = [] {
        if (auto* loading = GetWindow<LoadingWindow>(WindowType::LoadingWindow)) loading->CloseWindowData();
    };
    link.onCloseWindow = &s.onCloseWindowNumber;

    if (!FixGameRun::IsFIxGameRun()) OpenWindow(WindowType::LoadingWindow);

    auto& languageChanged = LocalesManager::OnChangeLanguage();
    languageChanged.Remove(&WindowManager::OnChangeLanguage);
    languageChanged.Add(&WindowManager::OnChangeLanguage);
}

WindowBase* WindowManager::GetWindow(WindowType type) {
    auto& s = S();
    if (!s.windows) return nullptr;
    for (auto& entry : *s.windows) {
        if (entry.type != type) continue;
        auto* w = entry.window.get();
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
    engine::Ref<WindowBase> opened(window);
    window->OpenWindow();
    if (IsFullSize(type))
        if (auto* hud = HUDComponent::Instance()) hud->Hide();
    // Each listener runs by itself, so a failing one cannot keep a shown window off the stack.
    DelegateExtensions::SafeInvoke(S().onOpenWindow, type);

    auto& s = S();
    if (!s.currentWindow || !opened) return;
    auto* top = Top();
    if (top && top->windowType() == type) return;
    s.prevWindow = top;
    s.currentWindow->push_back(opened);
}

void WindowManager::CloseWindow(WindowBase* window, bool immediately) {
    if (!window) {
        engine::Log::Warning("[WindowManager] => CloseWindow: no window");
        return;
    }
    CloseWindow(window->windowType(), immediately);
}

void WindowManager::CloseWindow(WindowType type, bool immediately) {
    auto* window = GetWindow(type);
    if (!window) {
        engine::Log::Warning("[WindowManager] => CloseWindow: no window of type {}", static_cast<int>(type));
        return;
    }
    auto& s = S();
    if (s.currentWindow) {
        // The top-most occurrence goes: a window opened twice closes where it was last opened.
        auto& stack = *s.currentWindow;
        auto it = std::find_if(stack.rbegin(), stack.rend(), [window](const auto& w) { return w.get() == window; });
        if (it != stack.rend()) stack.erase(std::next(it).base());
    }
    auto* top = Top();
    if (s.prevWindow && s.prevWindow->windowType() == type) s.prevWindow = top;
    if (IsFullSize(type) && (!top || !IsFullSize(top->windowType())))
        if (auto* hud = HUDComponent::Instance()) hud->Show();
    if (immediately) window->HideImmediately();
    window->CloseWindow();
    DelegateExtensions::SafeInvoke(s.onCloseWindow, type);
    DelegateExtensions::SafeInvoke(s.onCloseWindowNumber, static_cast<int>(type));
}

void WindowManager::CloseAllWindows() {
    auto& s = S();
    if (!s.currentWindow) return;
    Top();
    auto snapshot = *s.currentWindow;
    for (std::size_t i = 0; i < snapshot.size(); ++i)
        if (auto* w = snapshot[i].get()) CloseWindow(w, i + 1 < snapshot.size());
}

void WindowManager::OpenPrevWindow() {
    auto& s = S();
    if (s.prevWindow) {
        CloseWindow(GetCurrentWindow(), false);
        // The close may have moved prevWindow; it is read afterwards.
        if (auto* prev = s.prevWindow.get()) {
            OpenWindow(prev->windowType());
            return;
        }
    }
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
    auto& s = S();
    if (auto* bar = s.bottomBarMenu.get()) bar->Hide();
    if (auto* bar = s.resourceBar.get()) bar->Hide();
}

void WindowManager::ShowMainWindowsMenu() {
    auto& s = S();
    if (auto* bar = s.bottomBarMenu.get()) bar->Show();
    if (auto* bar = s.resourceBar.get()) bar->Show();
}

void WindowManager::UpdateResourceBar() {
    if (auto* bar = S().resourceBar.get()) bar->UpdateResources();
}

void WindowManager::OnChangeLanguage() {
    auto& s = S();
    if (!s.windows) return;
    for (auto& entry : *s.windows)
        if (auto* w = entry.window.get()) w->InitializationLocales();
}

engine::Event<WindowType>& WindowManager::OnOpenWindow() { return S().onOpenWindow; }
engine::Event<WindowType>& WindowManager::OnCloseWindow() { return S().onCloseWindow; }

std::vector<WindowBase*> WindowManager::OpenWindows() {
    std::vector<WindowBase*> out;
    auto& s = S();
    if (!s.currentWindow) return out;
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

BottomBarMenu* WindowManager::bottomBarMenu() { return S().bottomBarMenu.get(); }
ResourceBar* WindowManager::resourceBar() { return S().resourceBar.get(); }

}  // namespace qel
