/*
 * Assembles the progression's share of the base scene: the battle window and its panels, the other
 * progression windows, the matchmaking manager, and the bars that stay outside the windows.
 * BuildProgressionUI is the entry point; it calls the builders of the neighbouring files and the
 * local helpers, which create nodes and store the parts in component fields. Windows go under
 * layers.windows, while the manager, the tab bar, the wallet bar and the settings button go under
 * layers.root. Sibling order matters throughout, because a later sibling is drawn over an earlier
 * one.
 */
#include "progression/scenes/ProgressionUI.h"

#include "core/data/EntitiesDataManager.h"
#include "progression/MatchmakingManager.h"
#include "progression/scenes/BattleWindowBuilder.h"
#include "progression/scenes/BuildingWindowsBuilder.h"
#include "progression/scenes/ChestWindowBuilder.h"
#include "progression/scenes/PlayerUpgradeWindowBuilder.h"
#include "progression/scenes/RankWindowsBuilder.h"
#include "progression/scenes/SettingsWindowBuilder.h"
#include "progression/scenes/SquadWindowsBuilder.h"
#include "progression/ui/BarMenuButton.h"
#include "progression/ui/BottomBarMenu.h"
#include "progression/ui/MenuBuildingNotification.h"
#include "progression/ui/MenuSquadNotification.h"
#include "progression/ui/ResourceBar.h"
#include "progression/windows/BattleWindow.h"
#include "progression/windows/MatchmakingWindow.h"
#include "progression/windows/NewRankWindow.h"
#include "progression/windows/RankRewardsWindow.h"
#include "progression/windows/VictoryDefeatWindow.h"
#include "shop/scenes/OffersUI.h"
#include "core/wallet/StaticIds.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/FlyResourcesAnim.h"
#include "ui/widgets/TweenAnimations.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/windows/OpenWindowButton.h"
#include "ui/windows/WindowManager.h"

#include <string>

namespace qel {
namespace {

using namespace uibuild;

// The buildings open from this level on.
constexpr int kBuildingsTabLevel = 3;

// One tab: its back is the button's image, the icon rises and the title shows when selected;
// a locked tab shows its lock instead of the icon.
BarMenuButton* MakeTab(engine::Transform* bar, const std::string& label, WindowType type, int openAfterLvl) {
    // The label serves twice, as the prefix of the node's name and as the visible title, so
    // renaming a tab renames its node too.
    auto* go = Node(label + "Tab", bar);
    Place(go, {0, 0}, {0, 0}, {206, 179.7f});
    // Centred, so the icon's local height counts from the tab's middle.
    engine::RectOf(go)->setPivot({0.5f, 0.5f});
    auto* tab = go->AddComponent<BarMenuButton>();
    tab->windowType = type;
    tab->openAfterLvl = openAfterLvl;
    tab->rect = engine::RectOf(go);
    tab->backImage = AddImage(go, kButtonDark);
    tab->button = go->AddComponent<engine::Button>();
    // The same colour as the image was just given, so a new tab already looks unselected.
    tab->defaultBackColor = kButtonDark;
    tab->activeBackColor = kButton;
    auto* light = Node("Light", go->transform());
    Stretch(light, {8, 8}, {8, 8});
    // The decorations on the tab are not raycast targets, so taps reach the back image that
    // belongs to the button.
    tab->lightImage = AddImage(light, {1, 1, 1, 0.18f}, false);
    auto* icon = Node("Icon", go->transform());
    // The height is read from the component added above, so the icon is built exactly at its
    // resting place.
    Place(icon, {0.5f, 0.5f}, {0, tab->defaultIconPosY}, {96, 96});
    tab->iconImage = AddImage(icon, kTextColor, false);
    // The lock takes the icon's place at the same height and starts hidden, which makes a new tab
    // look unlocked until its state is set.
    auto* lock = Node("Lock", go->transform());
    Place(lock, {0.5f, 0.5f}, {0, tab->defaultIconPosY}, {80, 80});
    tab->lockImage = AddImage(lock, {0.55f, 0.55f, 0.60f, 1}, false);
    lock->SetActive(false);
    auto* title = Node("Title", go->transform());
    Place(title, {0.5f, 0}, {0, 8}, {200, 50});
    tab->titleText = AddText(title, label, 34);
    // This mark sits in the top left corner and the dot from AddTabDot in the top right, so the
    // two can show together without overlapping.
    auto* mark = Node("Notification", go->transform());
    Place(mark, {0, 1}, {14, -14}, {34, 34});
    AddImage(mark, {1, 0.84f, 0.35f, 1}, false);
    mark->SetActive(false);
    tab->notification = mark;
    return tab;
}

// The red dot of a tab that has something for the player.
template <class Dot>
void AddTabDot(BarMenuButton* tab) {
    // Dot can be any component with the fields notificationImage and button. It is added to the
    // tab and not to the dot's node: that node starts inactive, and a component on it could not be
    // relied on to run and turn it on.
    auto* go = Node("Dot", tab->transform());
    Place(go, {1, 1}, {-14, -14}, {34, 34});
    AddImage(go, kClose, false);
    go->SetActive(false);
    auto* dot = tab->gameObject()->AddComponent<Dot>();
    dot->notificationImage = go;
    dot->button = tab->button;
}

// Two menus lie over each other in one bar, the tabs in MainMenu and the Back and Home buttons in
// BackMenu. Each has its own ShowableComponent, so BottomBarMenu can swap them.
void MakeBottomBar(engine::Transform* parent) {
    auto* go = Node("BottomBarMenu", parent);
    auto* rt = engine::RectOf(go);
    rt->setAnchors({0, 0}, {1, 0});
    rt->setPivot({0.5f, 0});
    // The anchors span the parent's width, so a width delta of 0 means as wide as the parent.
    rt->setSizeDelta({0, kBottomBarHeight});
    auto* menu = go->AddComponent<BottomBarMenu>();

    auto* main = Node("MainMenu", go->transform());
    Stretch(main);
    // HiddenGroup has to run before the GetComponent call further down, since it is what puts the
    // ShowableComponent on the node.
    HiddenGroup(main, 1);
    AddImage(main, kBar);
    auto* row = main->AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::LowerCenter;
    // With size control and expansion off, the tabs keep the 206 by 179.7 that MakeTab gave them
    // and are merely lined up, five of them taking 1030.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    menu->mainMenuShowable = main->GetComponent<ShowableComponent>();
    // The order of this table is the order on screen and also the index into menu->buttons. The
    // dots and the default tab below use fixed indices, so a tab inserted in front of them means
    // adjusting those numbers.
    const struct {
        const char* label;
        WindowType type;
        int openAfterLvl;
    } tabs[] = {{"Battle", WindowType::BattleWindow, 0},
                {"Squad", WindowType::SquadWindow, 0},
                {"Inventory", WindowType::InventoryWindow, 0},
                {"Buildings", WindowType::BuildingsWindow, kBuildingsTabLevel},
                {"Shop", WindowType::ShopWindow, 0}};
    for (const auto& tab : tabs) menu->buttons.emplace_back(MakeTab(main->transform(), tab.label, tab.type, tab.openAfterLvl));
    // Index 1 is Squad and index 3 is Buildings.
    AddTabDot<MenuSquadNotification>(menu->buttons[1].get());
    AddTabDot<MenuBuildingNotification>(menu->buttons[3].get());
    menu->defaultSelectedIndex = 0;

    // Made after MainMenu and stretched over the same area, so it covers the tabs when shown.
    // HiddenGroup gets no second argument here, unlike for the tabs.
    auto* backBar = Node("BackMenu", go->transform());
    Stretch(backBar);
    HiddenGroup(backBar);
    AddImage(backBar, kBar);
    menu->backMenuShowable = backBar->GetComponent<ShowableComponent>();
    menu->backButton =
        MakeButton("BackButton", backBar->transform(), "Back", {0, 0.5f}, {30, 0}, {300, 140}, kButtonDark);
    menu->backBattleButton =
        MakeButton("BackBattleButton", backBar->transform(), "Home", {1, 0.5f}, {-30, 0}, {300, 140}, kButton);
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
    // Slots start at 24, 324 and 624 and are 280 wide, so the last ends at 904 and the right end
    // stays free for the settings button. The first two also become targets for flying resources;
    // the third does not.
    for (int i = 0; i < 3; ++i) {
        auto* slot = Node("ResourceBarItem" + std::to_string(i), go->transform());
        Place(slot, {0, 0.5f}, {24 + 300.0f * i, 0}, {280, 84});
        AddImage(slot, kPanel, false);
        auto* item = slot->AddComponent<ResourceBarItem>();
        item->pumpAnim = slot->AddComponent<PlayTransformPumpAnim>();
        auto* icon = Node("Icon", slot->transform());
        Place(icon, {0, 0.5f}, {8, 0}, {68, 68});
        item->iconImage = AddImage(icon, kButton, false);
        auto* count = Node("Count", slot->transform());
        // The left inset clears the icon: 8 of margin, 68 of icon and 8 of gap make 84.
        Stretch(count, {84, 0}, {12, 0});
        item->countText = AddText(count, "0", 40, engine::TextAnchor::MiddleLeft);
        bar->items.emplace_back(item);
        // The battle rewards fly to the gold and gem counters.
        if (i < 2) slot->AddComponent<FlyResourceTarget>()->resIds = {i == 0 ? StaticIds::Gold : StaticIds::Gem};
    }
}

// At the wallet bar's right end, but not part of it: the bar hides during a battle, and the
// settings (with the way out of a battle) must stay reachable.
void MakeSettingsButton(engine::Transform* parent) {
    auto* settings = MakeButton("SettingsButton", parent, "...", {1, 1}, {-20, -13}, {90, 84}, kButtonDark);
    auto* open = settings->gameObject()->AddComponent<OpenWindowButton>();
    open->windowType = WindowType::SettingsWindow;
    open->button = settings;
    // The upgrades button leaves this flag at its default; here it is set because the settings can
    // be opened in the middle of a battle.
    open->needPuase = true;
}

// The offset y counts from the window's middle. At 250 and -250 with a height of 300, the rows
// cover 100 to 400 and -400 to -100, which leaves 200 between them for the 140 high VS text.
MatchmakingTeamItem* MakeTeamItem(engine::Transform* parent, const std::string& name, float y, engine::Color side) {
    auto* row = Node(name, parent);
    Place(row, {0.5f, 0.5f}, {0, y}, {900, 300});
    AddImage(row, side, false);
    auto* item = row->AddComponent<MatchmakingTeamItem>();
    auto* avatar = Node("Avatar", row->transform());
    Place(avatar, {0, 0.5f}, {30, 0}, {240, 240});
    item->avatarImage = AddImage(avatar, kPanel, false);
    auto* nick = Node("NickName", row->transform());
    // The name starts at 300, which is the avatar's 30 of margin and 240 of width plus 30 of gap.
    Stretch(nick, {300, 0}, {30, 0});
    item->nickNameText = AddText(nick, "", 56, engine::TextAnchor::MiddleLeft);
    return item;
}

void MakeMatchmakingWindow(engine::Transform* windows) {
    auto* window = MakeWindow<MatchmakingWindow>(windows, "Searching for opponent", false, false);
    auto* content = window->transform();
    auto* title = Node("Title", content);
    Place(title, {0.5f, 1}, {0, -300}, {1000, 240});
    // The first caption comes from the window's own function, so its wording is kept in one place.
    window->titleText = AddText(title, MatchmakingWindow::TitleWithDots(0), 72);
    window->blueTeamItem = MakeTeamItem(content, "BlueTeamItem", 250, {0.20f, 0.36f, 0.72f, 1});
    auto* versus = Node("Versus", content);
    Place(versus, {0.5f, 0.5f}, {0, 0}, {300, 140});
    AddText(versus, "VS", 80);
    auto* red = MakeTeamItem(content, "RedTeamItem", -250, {0.70f, 0.22f, 0.22f, 1});
    window->redTeamItem = red;
    // The manager data may be absent. The row is then still built, but its default enemy avatar
    // stays unset, so the data should be available before this interface is built.
    if (auto data = EntitiesDataManager::GetManagerData<MatchmakingManagerData>())
        red->defaultEnemyAvatarSprite = data->DefaultAvatar;
    window->cancelButton =
        MakeButton("CancelButton", content, "Cancel", {0.5f, 0}, {0, 160}, {420, 150}, kClose, 56);
}

// The victory and defeat panels occupy the same place and both start hidden; the window holds a
// showable for each and is expected to show one. The reward cells and the Continue button are
// shared by both outcomes.
void MakeVictoryDefeatWindow(engine::Transform* windows) {
    auto* window = MakeWindow<VictoryDefeatWindow>(windows, "Battle over", false, false);
    auto* content = window->transform();
    const struct {
        const char* name;
        const char* title;
        engine::Color color;
    } panels[] = {{"VictoryPanel", "VICTORY", {0.95f, 0.75f, 0.20f, 1}}, {"DefeatPanel", "DEFEAT", {0.75f, 0.25f, 0.22f, 1}}};
    for (const auto& p : panels) {
        auto* panel = Node(p.name, content);
        Place(panel, {0.5f, 1}, {0, -260}, {900, 420});
        HiddenGroup(panel);
        // Compared as a string, because two const char pointers would compare addresses. The
        // visible caption doubles as the key here: if it is changed in the table alone, neither
        // panel gets the rays and victoryShowable stays unset.
        if (p.title == std::string("VICTORY")) {
            auto* rays = Node("Rays", panel->transform());
            Place(rays, {0.5f, 0.5f}, {0, 0}, {420, 420});
            AddImage(rays, {1, 0.9f, 0.5f, 0.25f}, false);
            auto* rotate = rays->AddComponent<PlayRotateItemComponent>();
            // Turning about the z axis keeps the rays flat on the screen.
            rotate->rotationAxis = {0, 0, 1};
            rotate->rotationSpeed = 8;
            window->rotateAnim = rotate;
            window->victoryShowable = panel->GetComponent<ShowableComponent>();
        } else {
            window->defeatShowable = panel->GetComponent<ShowableComponent>();
        }
        // Made after the rays, so the title is drawn over them.
        auto* title = Node("Title", panel->transform());
        Stretch(title);
        AddText(title, p.title, 110)->color = p.color;
    }
    auto* row = Node("Rewards", content);
    Place(row, {0.5f, 0.5f}, {0, -60}, {1000, 220});
    // Cells start 198 apart and are 180 wide, so the gaps are 18. The fifth starts at 10 + 792 =
    // 802 and ends at 982, inside the 1000 wide row.
    for (int i = 0; i < 5; ++i) {
        auto* cellNode = Node("RewardItem" + std::to_string(i), row->transform());
        Place(cellNode, {0, 0.5f}, {10 + 198.0f * i, 0}, {180, 200});
        auto* cell = cellNode->AddComponent<RewardItem>();
        cell->bgImage = AddImage(cellNode, kPanel, false);
        auto* glow = Node("Glow", cellNode->transform());
        Stretch(glow, {-6, -6}, {-6, -6});
        cell->glowImage = AddImage(glow, {1, 1, 1, 0.15f}, false);
        auto* light = Node("Light", cellNode->transform());
        // In a 200 high cell, insets of 100 below and 10 above leave a 90 high sheen over the
        // upper half.
        Stretch(light, {10, 100}, {10, 10});
        cell->lightImage = AddImage(light, {1, 1, 1, 0.1f}, false);
        auto* border = Node("Border", cellNode->transform());
        // An inset of 190 from the top leaves a strip 10 high along the cell's lower edge.
        Stretch(border, {0, 0}, {0, 190});
        cell->borderImage = AddImage(border, kHeader, false);
        auto* icon = Node("Icon", cellNode->transform());
        Place(icon, {0.5f, 1}, {0, -20}, {110, 110});
        cell->itemImage = AddImage(icon, kTextColor, false);
        auto* count = Node("Count", cellNode->transform());
        Place(count, {0.5f, 0}, {0, 10}, {170, 60});
        cell->contText = AddText(count, "0", 44);
        // Cells start hidden, so a battle with fewer than five rewards leaves no empty frames.
        cellNode->SetActive(false);
    }
    window->continueButton =
        MakeButton("ContinueButton", content, "Continue", {0.5f, 0}, {0, 200}, {480, 160}, kButton, 60);
}

}  // namespace

// The scope object lives until the function returns and so spans the whole build, including the
// builders called from here.
void BuildProgressionUI(const BaseSceneLayers& layers) {
    engine::BuildScope scope;
    auto* wt = layers.windows;
    auto* battle = MakeWindow<BattleWindow>(wt, "Battle", false);
    BuildBattleWindowContent(battle);
    battle->startButton =
        MakeButton("StartButton", battle->transform(), "Start", {0.5f, 0}, {0, 120}, {520, 170}, kButton, 64);
    // The next panels and buttons are children of the battle window, so they appear and disappear
    // with it.
    BuildChestPanel(battle->transform());
    BuildRankPanel(battle->transform());
    PlayerUpgradeWindowBuilder::BuildOpenButton(battle->transform());
    BuildPopupRewardAdOffer(battle->transform());
    BuildShopOfferPanel(battle->transform());
    BuildSquadWindows(wt);
    BuildBuildingWindows(wt);
    BuildRankRewardsWindow(wt);
    PlayerUpgradeWindowBuilder::BuildPlayerUpgradeWindow(wt);
    BuildChestWindow(wt);
    BuildNewRankWindow(wt);
    MakeMatchmakingWindow(wt);
    MakeVictoryDefeatWindow(wt);
    BuildSettingsWindow(wt);

    // The opponent search lives with the menus, for the whole run.
    Node("MatchmakingManager", layers.root)->AddComponent<MatchmakingManager>();

    // The bars hang under the root and not under a window, so changing windows leaves them in
    // place. The settings button comes last and is therefore drawn over the wallet bar.
    MakeBottomBar(layers.root);
    MakeResourceBar(layers.root);
    MakeSettingsButton(layers.root);
}

}  // namespace qel
