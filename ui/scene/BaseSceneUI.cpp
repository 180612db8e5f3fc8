#include "ui/scene/BaseSceneUI.h"

#include "engine/World.h"
#include "engine/ui/UI.h"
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
#include "ui/dialogs/GameNotificationPanel.h"
#include "ui/dialogs/GameNotifications.h"
#include "ui/dialogs/Tip.h"
#include "ui/dialogs/WindowConfirm.h"
#include "ui/dialogs/WindowTip.h"
#include "ui/loading/LoadingWindow.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/windows/OpenWindowButton.h"
#include "ui/windows/WindowManager.h"

#include <string>

namespace qel {
namespace {

using engine::Color;
using engine::Vector2;

// Canvas units: a 1080 x 1920 portrait screen, scaled to the real one.
constexpr Vector2 kReference{1080, 1920};
constexpr float kHeaderHeight = 150;
constexpr float kBottomBarHeight = 190;
constexpr float kResourceBarHeight = 110;

const Color kWindowBack{0.13f, 0.16f, 0.22f, 0.97f};
const Color kHeader{0.22f, 0.28f, 0.40f, 1};
const Color kPanel{0.18f, 0.22f, 0.30f, 1};
const Color kButton{0.95f, 0.62f, 0.18f, 1};
const Color kButtonDark{0.30f, 0.36f, 0.48f, 1};
const Color kClose{0.80f, 0.25f, 0.22f, 1};
const Color kBar{0.10f, 0.12f, 0.17f, 0.95f};
const Color kTextColor{0.97f, 0.96f, 0.92f, 1};

engine::GameObject* Node(const std::string& name, engine::Transform* parent) {
    return engine::CreateUIObject(name, parent);
}

void Stretch(engine::GameObject* go, Vector2 insetMin = {0, 0}, Vector2 insetMax = {0, 0}) {
    auto* rt = engine::RectOf(go);
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin(insetMin);
    rt->setOffsetMax(-insetMax);
}

// Anchored at one point of the parent, pivot there too.
void Place(engine::GameObject* go, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rt = engine::RectOf(go);
    rt->setAnchors(anchor, anchor);
    rt->setPivot(anchor);
    rt->setAnchoredPosition(position);
    rt->setSizeDelta(size);
}

engine::Image* AddImage(engine::GameObject* go, Color color, bool raycast = true) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

engine::Text* AddText(engine::GameObject* go, const std::string& text, int size,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = alignment;
    t->color = kTextColor;
    t->raycastTarget = false;
    return t;
}

engine::Text* Label(engine::Transform* parent, const std::string& text, int size) {
    auto* go = Node("Label", parent);
    Stretch(go);
    return AddText(go, text, size);
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           Vector2 anchor, Vector2 position, Vector2 size, Color color, int fontSize = 44) {
    auto* go = Node(name, parent);
    Place(go, anchor, position, size);
    AddImage(go, color);
    auto* button = go->AddComponent<engine::Button>();
    if (!label.empty()) Label(go->transform(), label, fontSize);
    return button;
}

// Starts hidden: IsShow is false and nothing shows or catches input until it is opened.
void HiddenGroup(engine::GameObject* go, float alpha = 0) {
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->alpha = alpha;
    group->interactable = alpha > 0;
    group->blocksRaycasts = alpha > 0;
    go->AddComponent<ShowableComponent>();
}

// A full-screen window: background, header with the title, and a close button unless
// the window is a home screen.
template <class T>
T* MakeWindow(engine::Transform* parent, const std::string& title, bool closable = true, bool belowBars = true) {
    std::string name;
    for (char c : title)
        if (c != ' ') name += c;
    auto* go = Node(name + "Window", parent);
    // Windows leave room for the resource bar at the top and the tab bar at the bottom.
    Stretch(go, {0, belowBars ? kBottomBarHeight : 0}, {0, belowBars ? kResourceBarHeight : 0});
    HiddenGroup(go);
    auto* window = go->AddComponent<T>();
    AddImage(go, kWindowBack);

    auto* header = Node("Header", go->transform());
    auto* headerRect = engine::RectOf(header);
    headerRect->setAnchors({0, 1}, {1, 1});
    headerRect->setPivot({0.5f, 1});
    headerRect->setAnchoredPosition({0, 0});
    headerRect->setSizeDelta({0, kHeaderHeight});
    AddImage(header, kHeader, false);
    auto* titleGo = Node("Title", header->transform());
    Stretch(titleGo, {40, 0}, {160, 0});
    AddText(titleGo, title, 64, engine::TextAnchor::MiddleLeft);

    auto* content = Node("Content", go->transform());
    Stretch(content, {40, 40}, {40, kHeaderHeight + 40});
    AddImage(content, kPanel, false);

    if (closable)
        window->closeButton = MakeButton("CloseButton", header->transform(), "X", {1, 0.5f}, {-30, 0}, {110, 110},
                                         kClose, 56);
    return window;
}

void MakeLoadingWindow(engine::Transform* parent) {
    auto* go = Node("LoadingWindow", parent);
    Stretch(go);
    // Covers the bars and every window while the game starts.
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 100;
    HiddenGroup(go);
    auto* window = go->AddComponent<LoadingWindow>();
    window->defaultBackSprite = "LoadingBack";
    window->tutorialBackSprite = "LoadingBackTutorial";

    auto* back = Node("LoadImage", go->transform());
    Stretch(back);
    window->loadImage = AddImage(back, Color(0.09f, 0.11f, 0.16f, 1));

    auto* title = Node("Title", go->transform());
    Place(title, {0.5f, 0.5f}, {0, 300}, {900, 200});
    AddText(title, "QEL", 160);

    auto* tutorial = Node("TutorialText", go->transform());
    Place(tutorial, {0.5f, 0.5f}, {0, 0}, {900, 200});
    window->tutorialText = AddText(tutorial, "Drag the slingshot back to aim, release to throw", 44);

    auto* barGo = Node("Bar", go->transform());
    Place(barGo, {0.5f, 0}, {0, 320}, {840, 56});
    AddImage(barGo, kPanel);
    auto* fillArea = Node("FillArea", barGo->transform());
    Stretch(fillArea, {6, 6}, {6, 6});
    auto* fill = Node("Fill", fillArea->transform());
    Stretch(fill);
    AddImage(fill, kButton, false);
    auto* slider = barGo->AddComponent<engine::Slider>();
    slider->fillRect = engine::RectOf(fill);
    slider->setMinValue(0);
    slider->setMaxValue(100);
    slider->SetValueWithoutNotify(0);
    slider->setInteractable(false);
    window->bar = slider;

    auto* barText = Node("BarText", go->transform());
    Place(barText, {0.5f, 0}, {0, 390}, {400, 70});
    window->barText = AddText(barText, "0%", 48);

    auto* version = Node("VersionText", go->transform());
    Place(version, {0.5f, 0}, {0, 60}, {600, 60});
    window->versionText = AddText(version, "Version", 32);
}

void MakeTab(engine::Transform* bar, const std::string& label, WindowType type, float x) {
    auto* button = MakeButton(label + "Tab", bar, label, {0, 0.5f}, {x, 0}, {200, 150}, kButtonDark, 36);
    auto* open = button->gameObject()->AddComponent<OpenWindowButton>();
    open->windowType = type;
    open->button = button;
    open->needCloseAll = true;
}

void MakeBottomBar(engine::Transform* parent) {
    auto* go = Node("BottomBarMenu", parent);
    auto* rt = engine::RectOf(go);
    rt->setAnchors({0, 0}, {1, 0});
    rt->setPivot({0.5f, 0});
    rt->setSizeDelta({0, kBottomBarHeight});
    auto* menu = go->AddComponent<BottomBarMenu>();

    auto* main = Node("MainMenu", go->transform());
    Stretch(main);
    HiddenGroup(main, 1);
    AddImage(main, kBar);
    menu->mainMenuShowable = main->GetComponent<ShowableComponent>();
    const struct {
        const char* label;
        WindowType type;
    } tabs[] = {{"Battle", WindowType::BattleWindow},
                {"Squad", WindowType::SquadWindow},
                {"Inventory", WindowType::InventoryWindow},
                {"Buildings", WindowType::BuildingsWindow},
                {"Shop", WindowType::ShopWindow}};
    float x = 16;
    for (const auto& tab : tabs) {
        MakeTab(main->transform(), tab.label, tab.type, x);
        x += 212;
    }

    auto* backBar = Node("BackMenu", go->transform());
    Stretch(backBar);
    HiddenGroup(backBar);
    AddImage(backBar, kBar);
    menu->backMenuShowable = backBar->GetComponent<ShowableComponent>();
    auto* back = MakeButton("BackButton", backBar->transform(), "Back", {0, 0.5f}, {30, 0}, {300, 140}, kButtonDark);
    back->onClick.Add(back, [] { WindowManager::OpenPrevWindow(); });
    auto* home = MakeButton("BackBattleButton", backBar->transform(), "Home", {1, 0.5f}, {-30, 0}, {300, 140},
                            kButton);
    auto* openHome = home->gameObject()->AddComponent<OpenWindowButton>();
    openHome->windowType = WindowType::BattleWindow;
    openHome->button = home;
    openHome->needCloseAll = true;
}

void MakeResourceBar(engine::Transform* parent) {
    auto* go = Node("ResourceBar", parent);
    auto* rt = engine::RectOf(go);
    rt->setAnchors({0, 1}, {1, 1});
    rt->setPivot({0.5f, 1});
    rt->setSizeDelta({0, kResourceBarHeight});
    HiddenGroup(go, 1);
    AddImage(go, kBar);
    auto* bar = go->AddComponent<ResourceBar>();
    bar->showable = go->GetComponent<ShowableComponent>();
    for (int i = 0; i < 3; ++i) {
        auto* slot = Node("ResourceBarItem" + std::to_string(i), go->transform());
        Place(slot, {0, 0.5f}, {24 + 300.0f * i, 0}, {280, 84});
        AddImage(slot, kPanel, false);
        auto* item = slot->AddComponent<ResourceBarItem>();
        auto* icon = Node("Icon", slot->transform());
        Place(icon, {0, 0.5f}, {8, 0}, {68, 68});
        item->iconImage = AddImage(icon, kButton, false);
        auto* count = Node("Count", slot->transform());
        Stretch(count, {84, 0}, {12, 0});
        item->countText = AddText(count, "0", 40, engine::TextAnchor::MiddleLeft);
        bar->items.emplace_back(item);
    }
    // Settings sit at the bar's right end.
    auto* settings = MakeButton("SettingsButton", go->transform(), "...", {1, 0.5f}, {-20, 0}, {90, 84},
                                kButtonDark);
    auto* open = settings->gameObject()->AddComponent<OpenWindowButton>();
    open->windowType = WindowType::SettingsWindow;
    open->button = settings;
    open->needPuase = true;
}

void MakeConfirm(engine::Transform* parent) {
    auto* go = Node("WindowConfirm", parent);
    Stretch(go);
    HiddenGroup(go);
    // A dimmed backdrop catches taps meant for the windows below.
    AddImage(go, Color(0, 0, 0, 0.55f));
    auto* dialog = go->AddComponent<WindowConfirm>();
    dialog->showable = go->GetComponent<ShowableComponent>();

    auto* panel = Node("Panel", go->transform());
    Place(panel, {0.5f, 0.5f}, {0, 0}, {880, 700});
    AddImage(panel, kWindowBack);
    auto* pt = panel->transform();

    auto* title = Node("Title", pt);
    Place(title, {0.5f, 1}, {0, -30}, {760, 100});
    dialog->titleText = AddText(title, "Confirm", 60);
    auto* description = Node("Description", pt);
    Place(description, {0.5f, 1}, {0, -150}, {760, 180});
    dialog->descriptionText = AddText(description, "", 40);

    auto* rewardIcon = Node("RewardIcon", pt);
    Place(rewardIcon, {0.5f, 0.5f}, {-300, -20}, {110, 110});
    dialog->rewardImage = AddImage(rewardIcon, kButton, false);
    rewardIcon->SetActive(false);
    auto* reward = Node("RewardText", pt);
    Place(reward, {0.5f, 0.5f}, {60, -20}, {600, 150});
    dialog->rewardText = AddText(reward, "", 44);
    reward->SetActive(false);

    dialog->confirmButton = MakeButton("ConfirmButton", pt, "", {0.5f, 0}, {180, 40}, {340, 130}, kButton);
    auto* confirmTransform = dialog->confirmButton->transform();
    dialog->confirmButtonText = Label(confirmTransform, "Yes", 48);
    auto* cost = Node("Cost", confirmTransform);
    Stretch(cost);
    dialog->costPanel = cost;
    auto* costIcon = Node("CostIcon", cost->transform());
    Place(costIcon, {0, 0.5f}, {30, 0}, {80, 80});
    dialog->costImage = AddImage(costIcon, Color(1, 0.85f, 0.3f, 1), false);
    auto* costText = Node("CostText", cost->transform());
    Stretch(costText, {120, 0}, {20, 0});
    dialog->costText = AddText(costText, "", 48, engine::TextAnchor::MiddleLeft);
    cost->SetActive(false);

    dialog->cancelButton = MakeButton("CancelButton", pt, "No", {0.5f, 0}, {-180, 40}, {340, 130}, kButtonDark);
    dialog->closeButton = MakeButton("CloseButton", pt, "X", {1, 1}, {-20, -20}, {90, 90}, kClose, 48);
}

void MakeTipBubble(engine::Transform* parent) {
    auto* go = Node("WindowTip", parent);
    Stretch(go);
    HiddenGroup(go);
    auto* tip = go->AddComponent<WindowTip>();
    tip->showable = go->GetComponent<ShowableComponent>();
    auto* back = Node("Back", go->transform());
    Place(back, {0.5f, 0.5f}, {0, 0}, {320, 120});
    AddImage(back, Color(0.05f, 0.06f, 0.09f, 0.92f), false);
    tip->back = engine::RectOf(back);
    auto* text = Node("TipText", back->transform());
    Stretch(text, {16, 10}, {16, 10});
    tip->tipText = AddText(text, "", 34);
}

void MakeStatusTip(engine::Transform* parent) {
    auto* go = Node("Tip", parent);
    Place(go, {0.5f, 0.5f}, {0, 200}, {520, 120});
    go->transform()->setLocalScale({0, 0, 0});
    AddImage(go, Color(0.05f, 0.06f, 0.09f, 0.92f), false);
    auto* tip = go->AddComponent<Tip>();
    tip->text = Label(go->transform(), "", 44);
}

void MakeNotificationPanel(engine::Transform* parent) {
    auto* go = Node("GameNotificationPanel", parent);
    Place(go, {0.5f, 1}, {0, -(kResourceBarHeight + 30)}, {900, 190});
    HiddenGroup(go);
    auto* panel = go->AddComponent<GameNotificationPanel>();
    panel->showable = go->GetComponent<ShowableComponent>();
    panel->alertBorderImage = AddImage(go, Color(1, 0.84f, 0.35f, 1), false);
    auto* backGo = Node("AlertBack", go->transform());
    Stretch(backGo, {6, 6}, {6, 6});
    panel->alertBackImage = AddImage(backGo, Color(0.16f, 0.16f, 0.16f, 0.86f), false);
    auto* icon = Node("Icon", go->transform());
    Place(icon, {0, 0.5f}, {24, 0}, {140, 140});
    panel->textImage = AddImage(icon, kButton, false);
    auto* line1 = Node("Text1", go->transform());
    Place(line1, {0, 1}, {190, -24}, {680, 70});
    panel->text1 = AddText(line1, "", 46, engine::TextAnchor::MiddleLeft);
    auto* line2 = Node("Text2", go->transform());
    Place(line2, {0, 0}, {190, 24}, {680, 60});
    panel->text2 = AddText(line2, "", 36, engine::TextAnchor::MiddleLeft);
    go->AddComponent<GameNotificationsSaveManager>();
}

}  // namespace

engine::Transform* BuildBaseSceneUI() {
    engine::BuildScope scope;

    auto* root = Node("UIRoot", nullptr);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kReference;
    scaler->matchWidthOrHeight = 0.5f;
    auto* rt = root->transform();

    auto* windows = Node("Windows", rt);
    Stretch(windows);
    auto* wt = windows->transform();
    // Later siblings draw on top: home screens first, pop-up windows after them.
    auto* battle = MakeWindow<BattleWindow>(wt, "Battle", false);
    MakeButton("StartButton", battle->transform(), "Start", {0.5f, 0}, {0, 120}, {520, 170}, kButton, 64);
    MakeWindow<SquadWindow>(wt, "Squad", false);
    MakeWindow<InventoryWindow>(wt, "Inventory", false);
    MakeWindow<BuildingsWindow>(wt, "Buildings", false);
    MakeWindow<ShopWindow>(wt, "Shop", false);
    MakeWindow<WeaponsWindow>(wt, "Weapons");
    MakeWindow<UnitUpgradeWindow>(wt, "Unit");
    MakeWindow<PersonageCharacteristicsWindow>(wt, "Characteristics");
    MakeWindow<InventoryItemInfoWindow>(wt, "Item");
    MakeWindow<WeaponItemInfoWindow>(wt, "Weapon");
    MakeWindow<MergeWindow>(wt, "Merge");
    MakeWindow<ItemLevelDownWindow>(wt, "Level down");
    MakeWindow<BuildingUpgradesWindow>(wt, "Building upgrades");
    MakeWindow<DetailsWindow>(wt, "Details");
    MakeWindow<RankRewardsWindow>(wt, "Rank rewards");
    MakeWindow<ShopOfferWindow>(wt, "Special offer");
    MakeWindow<RewardItemWindow>(wt, "New item");
    MakeWindow<RewardItemsWindow>(wt, "Rewards");
    MakeWindow<OneOfThreeRewardsWindow>(wt, "Chest");
    MakeWindow<NewRankWindow>(wt, "New rank");
    MakeWindow<MatchmakingWindow>(wt, "Searching for opponent", true, false);
    MakeWindow<VictoryDefeatWindow>(wt, "Battle over", false, false);
    MakeWindow<SettingsWindow>(wt, "Settings");

    MakeBottomBar(rt);
    MakeResourceBar(rt);
    MakeNotificationPanel(rt);
    MakeTipBubble(rt);
    MakeStatusTip(rt);
    MakeConfirm(rt);
    MakeLoadingWindow(rt);
    return rt;
}

}  // namespace qel
