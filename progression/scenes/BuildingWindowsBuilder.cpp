/*
 * Builds two windows in code: a grid of building cards, and the upgrades view with a selected
 * building, a left and right pager and a column of ability slots. Small Make functions each create
 * one node tree, add the component that drives it and fill its references, then return it for the
 * caller to store. Nothing here reads the player's data, so texts and pictures hold placeholders
 * until the windows' own code binds a building.
 */
#include "progression/scenes/BuildingWindowsBuilder.h"

#include "progression/windows/BuildingUpgradesAbilityContent.h"
#include "progression/windows/BuildingUpgradesAbilityItem.h"
#include "progression/windows/BuildingUpgradesSelectedBuilding.h"
#include "progression/windows/BuildingUpgradesWindow.h"
#include "progression/windows/BuildingsWindow.h"
#include "progression/windows/BuildingsWindowContent.h"
#include "progression/windows/BuildingsWindowContentItem.h"
#include "progression/windows/BuildingsWindowContentRarityColor.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/widgets/TweenAnimations.h"

#include <string>

namespace qel {
namespace {

using namespace uibuild;

constexpr int kCards = 6;  // two rows of three
// Equal to BuildingsUpgradeSaveManager::SlotCount; nothing ties the two together, so a change to
// one calls for a change to the other.
constexpr int kSlots = 3;
const engine::Color kDot{0.95f, 0.25f, 0.22f, 1};

// Gives the parent for a window's parts: its direct "Content" node where there is one, otherwise
// the window itself, so the result is not null for a valid window.
engine::Transform* ContentOf(engine::Component* window) {
    auto* content = window->transform()->Find("Content");
    return content ? content : window->transform();
}

// The dot is pinned to the top right corner of its parent and starts switched off. It comes back
// as a game object, so its owner shows it with SetActive.
engine::GameObject* Dot(engine::Transform* parent) {
    auto* dot = Node("Notification", parent);
    Place(dot, {1, 1}, {-14, -14}, {44, 44});
    AddImage(dot, kDot, false);
    dot->SetActive(false);
    return dot;
}

// The index fills the grid row by row: index 4 is column 1, row 1, at x 360 and y -450. The steps
// of 330 and 420 are the 300 by 400 card plus gaps of 30 and 20.
BuildingsWindowContentItem* MakeCard(engine::Transform* grid, int index) {
    auto* go = Node("BuildingCard" + std::to_string(index), grid);
    Place(go, {0, 1}, {30 + 330.0f * (index % 3), -30 - 420.0f * (index / 3)}, {300, 400});
    auto* card = go->AddComponent<BuildingsWindowContentItem>();
    card->backImage = AddImage(go, kPanel);
    card->button = go->AddComponent<engine::Button>();
    auto* gradient = Node("Gradient", go->transform());
    Stretch(gradient, {0, 0}, {0, 200});
    card->gradientImage = AddImage(gradient, {1, 1, 1, 0.1f}, false);
    auto* glow = Node("Glow", go->transform());
    Stretch(glow, {-6, -6}, {-6, -6});
    card->glowImage = AddImage(glow, {1, 1, 1, 0.08f}, false);
    auto* picture = Node("Building", go->transform());
    Place(picture, {0.5f, 1}, {0, -40}, {200, 200});
    card->buildingImage = AddImage(picture, kTextColor, false);
    auto* role = Node("Role", go->transform());
    Place(role, {0, 1}, {14, -14}, {64, 64});
    card->roleIconImage = AddImage(role, kHeader, false);
    auto* title = Node("Title", go->transform());
    Place(title, {0.5f, 0}, {0, 90}, {280, 60});
    card->titleText = AddText(title, "", 36);
    auto* resource = Node("Resource", go->transform());
    Place(resource, {0.5f, 0}, {-60, 20}, {56, 56});
    card->buildingResourceImage = AddImage(resource, kButton, false);
    auto* count = Node("ResourceCount", go->transform());
    Place(count, {0.5f, 0}, {40, 20}, {140, 56});
    card->buildingResourceCountText = AddText(count, "0", 34, engine::TextAnchor::MiddleLeft);
    card->upgradeNotificationImage = Dot(go->transform());
    // The empty look covers the card until a building is bound.
    auto* empty = Node("Empty", go->transform());
    // This node is made last so that it lies over all the parts above. HiddenGroup has to run
    // before the GetComponent call below, which picks up the showable.
    Stretch(empty);
    HiddenGroup(empty, 1);
    AddImage(empty, kBar, false);
    Label(empty->transform(), "?", 90);
    card->emptyShowable = empty->GetComponent<ShowableComponent>();
    return card;
}

// The cards enter viewItems in index order, so entry 0 is the top left card and entry 3 starts the
// second row.
void MakeBuildingsWindow(engine::Transform* windows) {
    auto* window = MakeWindow<BuildingsWindow>(windows, "Buildings", false);
    auto* area = ContentOf(window);
    auto* contentGo = Node("BuildingsContent", area);
    // The 110 kept free at the top holds the count text made below, which takes 20 of offset and
    // 80 of height.
    Stretch(contentGo, {0, 0}, {0, 110});
    auto* content = contentGo->AddComponent<BuildingsWindowContent>();
    content->contentRarityColor = contentGo->AddComponent<BuildingsWindowContentRarityColor>();
    for (int i = 0; i < kCards; ++i) content->viewItems.emplace_back(MakeCard(contentGo->transform(), i));
    auto* count = Node("Count", area);
    Place(count, {0.5f, 1}, {0, -20}, {400, 80});
    content->countText = AddText(count, "0/20", 48);
    window->content = content;
}

CostItem* MakeCost(engine::Transform* parent, const std::string& name, float x) {
    auto* go = Node(name, parent);
    Place(go, {0, 0.5f}, {x, 0}, {140, 60});
    return AddCostView(go, 50, kButton, 56, 32, "0");
}

// Slots stack downwards in steps of 260, the 240 height plus a gap of 20, so slot 2 starts 520
// below the top. The order of creation matters inside a slot, as the lock must come last to cover
// the rest.
BuildingUpgradesAbilityItem* MakeSlot(engine::Transform* parent, int index) {
    auto* go = Node("AbilitySlot" + std::to_string(index), parent);
    Place(go, {0.5f, 1}, {0, -260.0f * index}, {960, 240});
    auto* slot = go->AddComponent<BuildingUpgradesAbilityItem>();
    slot->bgImage = AddImage(go, kPanel, false);
    auto* inner = Node("Inner", go->transform());
    Stretch(inner, {8, 8}, {8, 8});
    slot->innerBgImage = AddImage(inner, kHeader, false);
    auto* border = Node("IconBorder", go->transform());
    Place(border, {0, 0.5f}, {20, 0}, {180, 180});
    slot->borderIconImage = AddImage(border, kButtonDark, false);
    auto* icon = Node("Icon", border->transform());
    Stretch(icon, {10, 10}, {10, 10});
    slot->iconImage = AddImage(icon, kTextColor, false);
    auto* title = Node("Title", go->transform());
    Place(title, {0, 1}, {220, -20}, {400, 60});
    slot->titleText = AddText(title, "", 40, engine::TextAnchor::MiddleLeft);
    auto* typeBack = Node("TypeBack", go->transform());
    Place(typeBack, {0, 1}, {220, -90}, {200, 50});
    slot->typeBgImage = AddImage(typeBack, kButtonDark, false);
    // The type text is a child of its coloured plate and fills it, so moving or hiding the plate
    // takes the text along.
    auto* type = Node("Type", typeBack->transform());
    Stretch(type);
    slot->typeText = AddText(type, "", 30);
    auto* level = Node("Level", go->transform());
    Place(level, {0, 0}, {220, 20}, {160, 60});
    slot->levelText = AddText(level, "", 36, engine::TextAnchor::MiddleLeft);
    slot->lvlPumpAnim = level->AddComponent<PlayTransformPumpAnim>();
    auto* power = Node("Power", go->transform());
    Place(power, {0, 0}, {400, 10}, {220, 110});
    slot->powerText = AddText(power, "", 32, engine::TextAnchor::MiddleLeft);
    slot->powerPumpAnim = power->AddComponent<PlayTransformPumpAnim>();
    auto* costs = Node("Costs", go->transform());
    Place(costs, {1, 1}, {-330, -20}, {310, 60});
    // Two views match the two prices GetCost gives, gold first and then the building's main
    // resource. Each is 140 wide and starts 155 after the last, so the pair ends at 295 within the
    // 310 of the row.
    for (int j = 0; j < 2; ++j)
        slot->upgradeCost.emplace_back(MakeCost(costs->transform(), "Cost" + std::to_string(j), 155.0f * j));
    slot->upgradeButton = MakeButton("UpgradeButton", go->transform(), "Upgrade", {1, 0}, {-20, 20}, {300, 110},
                                     kButton, 40);
    // The dot hangs on the button, not on the slot, so it disappears whenever the button is
    // switched off.
    slot->canUpgradeNotificationImage = Dot(slot->upgradeButton->transform());
    auto* max = Node("MaxLevel", go->transform());
    Place(max, {1, 1}, {-20, -20}, {300, 60});
    AddText(max, "MAX", 40);
    max->SetActive(false);
    // maxLvlText holds the whole node and not its text component, so the label is switched with
    // SetActive. It starts off.
    slot->maxLvlText = max;
    // The lock spans the whole slot and is made after the button. Its colour is 0.85 opaque, which
    // leaves the slot faintly visible behind it.
    auto* lock = Node("Lock", go->transform());
    Stretch(lock);
    HiddenGroup(lock, 1);
    slot->lockBgImage = AddImage(lock, {0.05f, 0.06f, 0.09f, 0.85f}, false);
    Label(lock->transform(), "Locked", 48);
    slot->lockShowable = lock->GetComponent<ShowableComponent>();
    return slot;
}

// Makes the title, picture, role icon and power figure of the chosen building, all children of one
// node, so the block can be moved as a whole.
BuildingUpgradesSelectedBuilding* MakeSelected(engine::Transform* parent) {
    auto* go = Node("SelectedBuilding", parent);
    Place(go, {0.5f, 1}, {0, -20}, {700, 520});
    auto* selected = go->AddComponent<BuildingUpgradesSelectedBuilding>();
    auto* title = Node("Title", go->transform());
    Place(title, {0.5f, 1}, {0, 0}, {700, 80});
    selected->titleText = AddText(title, "", 52);
    auto* picture = Node("Building", go->transform());
    Place(picture, {0.5f, 0.5f}, {0, 0}, {300, 300});
    selected->buildingImage = AddImage(picture, kTextColor, false);
    auto* role = Node("Role", go->transform());
    Place(role, {0, 1}, {20, -100}, {90, 90});
    selected->roleTypeImage = AddImage(role, kHeader, false);
    auto* power = Node("Power", go->transform());
    Place(power, {0.5f, 0}, {0, 10}, {400, 80});
    selected->powerText = AddText(power, "0", 56);
    selected->anim = power->AddComponent<CountIncreaseTextAnim>();
    // The counting animation is handed the text it has to write to, so powerText must be made
    // before this line.
    selected->anim->text = selected->powerText;
    selected->powerPumpAnim = power->AddComponent<PlayTransformPumpAnim>();
    return selected;
}

// Parts are made from back to front: the scrolling background, the selected building, the pager
// and then the slots. Made later, the background would cover the others.
void MakeBuildingUpgradesWindow(engine::Transform* windows) {
    auto* window = MakeWindow<BuildingUpgradesWindow>(windows, "Building upgrades");
    auto* area = ContentOf(window);
    window->scrollingBackAnim = ScrollingBack(area, {0, 0});
    window->selectedBuilding = MakeSelected(area);

    auto* pagerGo = Node("Pager", area);
    // The pager shares the top offset and height of the selected building but is 960 wide against
    // 700. That leaves 130 on each side, enough for a button of 120 beside the building.
    Place(pagerGo, {0.5f, 1}, {0, -20}, {960, 520});
    auto* pager = pagerGo->AddComponent<LeftRightButtonsComponent>();
    pager->leftButton = MakeButton("PrevButton", pagerGo->transform(), "<", {0, 0.5f}, {0, 0}, {120, 160}, kButton, 64);
    pager->rightButton =
        MakeButton("NextButton", pagerGo->transform(), ">", {1, 0.5f}, {0, 0}, {120, 160}, kButton, 64);
    // Each wrapper takes the button it controls, so both buttons must exist by now.
    pager->leftButtonActive = AddButtonActive(pager->leftButton.get(), nullptr, false);
    pager->rightButtonActive = AddButtonActive(pager->rightButton.get(), nullptr, false);
    window->leftRightButtonsComponent = pager;

    auto* slotsGo = Node("AbilityContent", area);
    // The selected building and pager end 540 below the top, so 580 leaves a gap of 40 above the
    // first slot.
    Stretch(slotsGo, {0, 20}, {0, 580});
    auto* slots = slotsGo->AddComponent<BuildingUpgradesAbilityContent>();
    // The position in items is the ability index, the same one GetLevel and SetLevel take.
    for (int i = 0; i < kSlots; ++i) slots->items.emplace_back(MakeSlot(slotsGo->transform(), i));
    window->abilityContent = slots;
}

}  // namespace

// Both windows go under the same parent, the upgrades window as the later sibling.
void BuildBuildingWindows(engine::Transform* windows) {
    MakeBuildingsWindow(windows);
    MakeBuildingUpgradesWindow(windows);
}

}  // namespace qel
