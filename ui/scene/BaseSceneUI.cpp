/*
 * Builds the base scene's interface in code: the root canvas with its windows layer, then the
 * pop-ups that belong above it. Each Make function creates a tree of nodes, adds the component
 * that runs it and fills that component's references, so nothing has to be looked up later.
 * Drawing follows sibling order, which makes the order of calls matter: the root first, then the
 * windows put into the layer and sorted by ArrangeWindows, and the pop-ups after the bars and
 * panels they must cover.
 */
#include "ui/scene/BaseSceneUI.h"

#include "engine/World.h"
#include "engine/ui/UI.h"
#include "ui/builders/UiBuild.h"
#include "ui/dialogs/GameNotificationPanel.h"
#include "ui/dialogs/GameNotifications.h"
#include "ui/dialogs/Tip.h"
#include "ui/dialogs/WindowConfirm.h"
#include "ui/dialogs/WindowTip.h"
#include "ui/loading/LoadingWindow.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/windows/WindowBase.h"
#include "ui/windows/WindowManager.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace qel {
namespace {

using engine::Color;
using namespace uibuild;

void MakeLoadingWindow(engine::Transform* parent) {
    auto* go = Node("LoadingWindow", parent);
    Stretch(go);
    // Covers the bars and every window while the game starts.
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 100;
    HiddenGroup(go);
    auto* window = go->AddComponent<LoadingWindow>();
    // Both backdrop names are only stored here; RandomLoadImage picks one each time the window
    // opens.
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
    // This hint is enabled by RandomLoadImage only while the current level is below
    // kTutorialLevels.
    window->tutorialText = AddText(tutorial, "Drag the slingshot back to aim, release to throw", 44);

    auto* barGo = Node("Bar", go->transform());
    Place(barGo, {0.5f, 0}, {0, 320}, {840, 56});
    AddImage(barGo, kPanel);
    auto* fillArea = Node("FillArea", barGo->transform());
    // The inset of 6 on each side leaves a fill area of 828 by 44 in the 840 by 56 bar, so the
    // panel shows around it as a frame.
    Stretch(fillArea, {6, 6}, {6, 6});
    auto* fill = Node("Fill", fillArea->transform());
    Stretch(fill);
    AddImage(fill, kButton, false);
    auto* slider = barGo->AddComponent<engine::Slider>();
    slider->fillRect = engine::RectOf(fill);
    slider->setMinValue(0);
    // FillBar tweens the value to 100 and BarText prints it as a percentage without scaling, so
    // the range has to be 0 to 100.
    slider->setMaxValue(100);
    slider->SetValueWithoutNotify(0);
    // The bar only displays progress, so the player must not be able to drag it.
    slider->setInteractable(false);
    window->bar = slider;

    auto* barText = Node("BarText", go->transform());
    Place(barText, {0.5f, 0}, {0, 390}, {400, 70});
    window->barText = AddText(barText, "0%", 48);

    auto* version = Node("VersionText", go->transform());
    Place(version, {0.5f, 0}, {0, 60}, {600, 60});
    window->versionText = AddText(version, "Version", 32);
}

void MakeConfirm(engine::Transform* parent) {
    auto* go = Node("WindowConfirm", parent);
    Stretch(go);
    // Has to come before the GetComponent call below, which expects the ShowableComponent to be on
    // this node already. The bubble and the notification panel follow the same order.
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
    // The reward icon, the reward text and the price panel start inactive, the same state that
    // Cleanup restores. The first plain question therefore looks right without any cost form
    // having run.
    rewardIcon->SetActive(false);
    auto* reward = Node("RewardText", pt);
    Place(reward, {0.5f, 0.5f}, {60, -20}, {600, 150});
    dialog->rewardText = AddText(reward, "", 44);
    reward->SetActive(false);

    // The button is made with an empty caption because its label is created separately below. The
    // dialog needs a reference to that label to hide it when a price takes its place.
    dialog->confirmButton = MakeButton("ConfirmButton", pt, "", {0.5f, 0}, {180, 40}, {340, 130}, kButton);
    auto* confirmTransform = dialog->confirmButton->transform();
    dialog->confirmButtonText = Label(confirmTransform, "Yes", 48);
    // The price is a child of the confirm button and stretches over it, so it stands where the
    // "Yes" label was and moves with the button.
    auto* cost = Node("Cost", confirmTransform);
    Stretch(cost);
    dialog->costPanel = cost;
    auto* costIcon = Node("CostIcon", cost->transform());
    Place(costIcon, {0, 0.5f}, {30, 0}, {80, 80});
    dialog->costImage = AddImage(costIcon, Color(1, 0.85f, 0.3f, 1), false);
    auto* costText = Node("CostText", cost->transform());
    // The icon takes up 30 to 110 from the left edge, so the text starts at 120 to stay clear of
    // it.
    Stretch(costText, {120, 0}, {20, 0});
    dialog->costText = AddText(costText, "", 48, engine::TextAnchor::MiddleLeft);
    cost->SetActive(false);

    // The two answer buttons are 340 wide and centred 180 to either side of the middle, which
    // leaves a gap of 20 between them.
    dialog->cancelButton = MakeButton("CancelButton", pt, "No", {0.5f, 0}, {-180, 40}, {340, 130}, kButtonDark);
    dialog->closeButton = MakeButton("CloseButton", pt, "X", {1, 1}, {-20, -20}, {90, 90}, kClose, 48);
}

// The outer node covers the whole parent and carries the fade; only the inner Back node is moved
// and resized by WindowTip::ShowTip. Its starting size of 320 by 120 equals BubbleSize for a short
// text.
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
    // This tip has no hidden group. Zero scale is what keeps it out of sight until Tip::Show
    // animates the scale, and its animation ends at zero again.
    go->transform()->setLocalScale({0, 0, 0});
    AddImage(go, Color(0.05f, 0.06f, 0.09f, 0.92f), false);
    auto* tip = go->AddComponent<Tip>();
    tip->text = Label(go->transform(), "", 44);
}

void MakeNotificationPanel(engine::Transform* parent) {
    auto* go = Node("GameNotificationPanel", parent);
    // Hangs from the top edge, 30 units below the resource bar. The offset is derived from the
    // bar's height, so the panel follows if that constant changes.
    Place(go, {0.5f, 1}, {0, -(kResourceBarHeight + 30)}, {900, 190});
    HiddenGroup(go);
    auto* panel = go->AddComponent<GameNotificationPanel>();
    panel->showable = go->GetComponent<ShowableComponent>();
    // The border is a full-size image behind AlertBack, which is inset by 6 on each side; what
    // stays visible of it is a 6-unit rim.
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

BaseSceneLayers BuildBaseSceneRoot() {
    engine::BuildScope scope;

    auto* root = Node("UIRoot", nullptr);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kReference;
    // 0.5 gives width and height equal weight in the scaling, so neither a wider nor a taller
    // screen is fitted by one side alone.
    scaler->matchWidthOrHeight = 0.5f;
    auto* rt = root->transform();

    // The layer is the root's first child, so whatever is added to the root later, pop-ups
    // included, draws above the windows.
    auto* windows = Node("Windows", rt);
    Stretch(windows);
    return {rt, windows->transform()};
}

void ArrangeWindows(engine::Transform* windows) {
    // Later siblings draw on top: home screens first, pop-up windows after them.
    static constexpr WindowType kDrawOrder[] = {
        WindowType::BattleWindow,        WindowType::SquadWindow,          WindowType::InventoryWindow,
        WindowType::BuildingsWindow,     WindowType::ShopWindow,           WindowType::WeaponsWindow,
        WindowType::UnitUpgradeWindow,   WindowType::PersonageStatDetailsWindow, WindowType::InventoryItemInfoWindow,
        WindowType::WeaponItemInfoWindow, WindowType::MergeWindow,         WindowType::ItemLevelDownWindow,
        WindowType::BuildingUpgradesWindow, WindowType::PlayerUpgradeWindow, WindowType::DetailsWindow,
        WindowType::RankRewardWindow,
        WindowType::ShopOfferWindow,     WindowType::RewardItemWindow,     WindowType::RewardItemsWindow,
        WindowType::OneOfThreeRewardsWindow, WindowType::NewRankWindow,    WindowType::MatchmakingWindow,
        WindowType::VictoryDefeatWindow, WindowType::SettingsWindow,
    };
    // The rank is the window's position in kDrawOrder: BattleWindow gets 0 and ShopWindow 4. A
    // type that isn't listed, or a child without a WindowBase, gets the array's length and so ends
    // up last, on top of the listed windows. A new window that belongs lower needs an entry in the
    // list.
    auto rank = [](engine::Transform* child) {
        auto* window = child->gameObject()->GetComponent<WindowBase>();
        const auto type = window ? window->DeclaredType() : WindowType::None;
        const auto* end = std::end(kDrawOrder);
        return static_cast<std::size_t>(std::find(std::begin(kDrawOrder), end, type) - std::begin(kDrawOrder));
    };
    // The children are copied out first, because SetSiblingIndex changes the very order that
    // GetChild reads.
    std::vector<engine::Transform*> children;
    for (int i = 0; i < windows->childCount(); ++i) children.push_back(windows->GetChild(i));
    // The sort is stable, so children of equal rank, such as several unlisted ones, keep the order
    // they were built in. For example, Shop, an unlisted child and Battle become Battle, Shop and
    // the unlisted child.
    std::stable_sort(children.begin(), children.end(), [&](auto* a, auto* b) { return rank(a) < rank(b); });
    // Indices are assigned from the front, so each move leaves the children already placed where
    // they are.
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(static_cast<int>(i));
}

void BuildBaseScenePopups(engine::Transform* root) {
    engine::BuildScope scope;
    // Later calls draw above earlier ones: the confirm dialog covers the notification and both
    // tips, and the loading window comes last. Keep this order when adding a pop-up.
    MakeNotificationPanel(root);
    MakeTipBubble(root);
    MakeStatusTip(root);
    MakeConfirm(root);
    MakeLoadingWindow(root);
}

}  // namespace qel
