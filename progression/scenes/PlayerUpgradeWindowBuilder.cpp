/*
 * Builds the characteristic upgrade window from nodes and components, along with the row it lists
 * and the battle window's button that opens it. The builders hand the parts they make to the
 * fields of the components that use them later. BuildRow is not called directly: it is registered
 * under the row's template id, and the window builder then instantiates one inactive row from that
 * id as the prefab for PlayerUpgradeContent. Registration therefore has to come before the
 * instantiation.
 */
#include "progression/scenes/PlayerUpgradeWindowBuilder.h"

#include "engine/Templates.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "progression/upgrades/PlayerUpgradeContent.h"
#include "progression/upgrades/PlayerUpgradeItem.h"
#include "progression/upgrades/PlayerUpgradeWindow.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/widgets/WindowsNeedResourcePanel.h"
#include "ui/windows/OpenWindowButton.h"

#include <string>

namespace qel {
namespace {

using namespace uibuild;

CostItem* CostView(engine::Transform* parent, const std::string& name) {
    auto* go = Node(name, parent);
    engine::RectOf(go)->setSizeDelta({110, 56});
    return AddCostView(go, 48, kTextColor, 52, 34);
}

engine::GameObject* BuildRow(engine::Transform* parent) {
    auto* go = Node("PlayerUpgradeItem", parent);
    Place(go, {0, 1}, {0, 0}, {PlayerUpgradeWindowBuilder::kRowWidth, PlayerUpgradeWindowBuilder::kRowHeight});
    auto* row = go->AddComponent<PlayerUpgradeItem>();
    auto* t = go->transform();
    row->backImage = AddImage(go, kPanel, false);

    // Negative insets let the glow stand out 6 units past the row on each side.
    auto* glow = Node("Glow", t);
    Stretch(glow, {-6, -6}, {-6, -6});
    AddImage(glow, {1, 0.85f, 0.3f, 0.35f}, false);
    auto* glowGroup = glow->AddComponent<engine::CanvasGroup>();
    // The glow starts invisible and lets taps through, so it cannot take them from the row
    // beneath.
    glowGroup->alpha = 0;
    glowGroup->blocksRaycasts = false;
    glow->transform()->SetAsFirstSibling();
    row->glowImage = glowGroup;

    auto* icon = Node("Icon", t);
    Place(icon, {0, 0.5f}, {24, 0}, {140, 140});
    // The icon stays a raycast target, unlike the images made with false, because tipButton on the
    // same node has to be hit by taps.
    row->iconImage = AddImage(icon, kTextColor);
    row->iconImage->preserveAspect = true;
    row->tipButton = icon->AddComponent<engine::Button>();

    row->nameText = TextAt(t, "Name", {0, 1}, {190, -20}, {460, 56}, 42);
    row->levelText = TextAt(t, "Level", {0, 1}, {190, -78}, {200, 46}, 34);
    row->valueText = TextAt(t, "Value", {0, 1}, {190, -128}, {460, 46}, 34);

    // The caption is empty because the costs or the MAX text fill the button instead.
    auto* button = MakeButton("UpgradeButton", t, "", {1, 0.5f}, {-24, 0}, {300, 150}, kButton, 34);
    row->upgradeButton = button;
    row->upgradeButtonActive = AddButtonActive(button);

    // Inset by 10, the box is 280 wide. Two cost views and the spacing take 110 + 9 + 110 = 229,
    // so both fit.
    auto* costs = Node("Costs", button->transform());
    Stretch(costs, {10, 10}, {10, 10});
    auto* group = costs->AddComponent<engine::HorizontalLayoutGroup>();
    group->spacing = 9;
    group->childAlignment = engine::TextAnchor::MiddleCenter;
    row->costItemGroup = group;
    row->costItemRectTransform = engine::RectOf(costs);
    row->costItem = CostView(costs->transform(), "CostItem");
    row->additionalCostItem = CostView(costs->transform(), "AdditionalCostItem");
    // The layout skips inactive children, so a single cost stands centred until the second one is
    // turned on.
    row->additionalCostItem->gameObject()->SetActive(false);

    auto* max = TextAt(button->transform(), "MaxLevel", {0.5f, 0.5f}, {0, 0}, {280, 60}, 36,
                       engine::TextAnchor::MiddleCenter);
    max->text = "MAX";
    max->gameObject()->SetActive(false);
    // The field holds the node and not the text component, so the caption is shown by activating
    // the node.
    row->maxLevelText = max->gameObject();
    return go;
}

// Slots start 330 apart and are 310 wide, which leaves gaps of 20. Index 2 starts at 24 + 660 =
// 684 and ends at 994, inside the caller's 1020 wide strip.
NeedResourceItem* Counter(engine::Transform* parent, int index) {
    auto* go = Node("NeedResourceItem" + std::to_string(index), parent);
    Place(go, {0, 0.5f}, {24 + 330.0f * index, 0}, {310, 84});
    AddImage(go, kPanel, false);
    auto* item = go->AddComponent<NeedResourceItem>();
    auto* icon = Node("Icon", go->transform());
    Place(icon, {0, 0.5f}, {8, 0}, {68, 68});
    item->itemImage = AddImage(icon, kTextColor, false);
    auto* count = Node("Count", go->transform());
    Stretch(count, {84, 0}, {12, 0});
    item->countText = AddText(count, "0", 40, engine::TextAnchor::MiddleLeft);
    item->countText->raycastTarget = false;
    return item;
}

}  // namespace

// The id is checked first, so a repeated call leaves the existing registration alone.
void PlayerUpgradeWindowBuilder::RegisterTemplates() {
    if (!engine::Templates::IsRegistered(PlayerUpgradeItem::kTemplateId))
        engine::Templates::Register(PlayerUpgradeItem::kTemplateId, &BuildRow);
}

PlayerUpgradeWindow* PlayerUpgradeWindowBuilder::BuildPlayerUpgradeWindow(engine::Transform* windows) {
    RegisterTemplates();
    auto* window = MakeWindow<PlayerUpgradeWindow>(windows, "Upgrades");
    auto* wt = window->transform();

    // A tap on the dim area around the list closes the window.
    auto* backTap = Node("BackTap", wt);
    Stretch(backTap);
    // Fully transparent but still an image, since the button needs a graphic that taps can hit.
    AddImage(backTap, {0, 0, 0, 0});
    // As first sibling it lies under the counters and the list, which therefore get taps before it
    // does.
    backTap->transform()->SetAsFirstSibling();
    window->backTapCloseButton = backTap->AddComponent<engine::Button>();

    auto* counters = Node("NeedResources", wt);
    Place(counters, {0.5f, 1}, {0, -kHeaderHeight - 20}, {1020, 100});
    for (int i = 0; i < 3; ++i) Counter(counters->transform(), i);

    auto* viewport = Node("Viewport", wt);
    // The counters end 120 below the header, so this top inset starts the list 20 below them.
    Stretch(viewport, {40, 40}, {40, kHeaderHeight + 140});
    // This image catches taps and drags in the gaps between rows; without it they would fall
    // through to BackTap and close the window.
    AddImage(viewport, kPanel);
    viewport->AddComponent<engine::RectMask2D>();
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* list = Node("Content", viewport->transform());
    auto* rect = engine::RectOf(list);
    // With anchor and pivot at the top left, height added later extends the list downwards.
    rect->setAnchors({0, 1}, {0, 1});
    rect->setPivot({0, 1});
    rect->setAnchoredPosition({0, 0});
    rect->setSizeDelta({kRowWidth, 0});
    auto* grid = list->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kRowWidth, kRowHeight};
    grid->spacing = {0, PlayerUpgradeContent::kRowSpacing};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    scroll->content = rect;
    scroll->viewport = engine::RectOf(viewport);
    auto* content = list->AddComponent<PlayerUpgradeContent>();
    // The sample hangs under the viewport and not under the list, so the grid does not give it a
    // cell.
    auto* sample = engine::Templates::Instantiate(PlayerUpgradeItem::kTemplateId, viewport->transform());
    sample->setName("RowTemplate");
    sample->SetActive(false);
    content->itemViewPrefab = engine::RectOf(sample);
    window->content = content;
    return window;
}

void PlayerUpgradeWindowBuilder::BuildOpenButton(engine::Transform* battleWindow) {
    // Bottom left: the weapons panel's button holds the bottom right.
    auto* button =
        MakeButton("UpgradesButton", battleWindow, "Upgrades", {0, 0}, {40, 320}, {300, 130}, kButtonDark, 40);
    // The opener sits on the button's own node and needs both fields: the window to open and the
    // button to listen to.
    auto* open = button->gameObject()->AddComponent<OpenWindowButton>();
    open->windowType = WindowType::PlayerUpgradeWindow;
    open->button = button;
}

}  // namespace qel
