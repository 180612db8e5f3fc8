/*
 * Builds the squad screens as trees of UI nodes and stores the pieces in the fields of the
 * components that drive them. BuildSquadWindows registers the two card templates first, then makes
 * the squad window with its formation panel, the unit window and the details window under one
 * parent. Siblings made later draw over earlier ones, so the order of creation is part of the
 * layout. One face builder serves the squad cards, the formation cards and the two faces of the
 * deploy transition. No unit data is read here; texts such as "1" and "0" are starting values.
 */
#include "progression/scenes/SquadWindowsBuilder.h"

#include "engine/Templates.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "inventory/windows/builders/InventoryBuild.h"
#include "progression/squad/DetailsCharacteristicItem.h"
#include "progression/squad/DetailsContent.h"
#include "progression/squad/SquadFormation.h"
#include "progression/squad/SquadFormationDeployTransitionAnim.h"
#include "progression/squad/SquadFormationDeployedContent.h"
#include "progression/squad/SquadFormationUndeployedContent.h"
#include "progression/squad/SquadItem.h"
#include "progression/squad/SquadItemDeployedSlotItem.h"
#include "progression/squad/SquadItemSelectToDeploy.h"
#include "progression/squad/SquadItemUnitUpgrade.h"
#include "progression/squad/SquadWindowDeployedContent.h"
#include "progression/squad/SquadWindowUndeployedContent.h"
#include "progression/squad/UnitUpgradeInfo.h"
#include "progression/squad/UnitUpgradeItem.h"
#include "progression/squad/UnitUpgradeStatsAndAbility.h"
#include "progression/windows/DetailsWindow.h"
#include "progression/windows/SquadWindow.h"
#include "progression/windows/UnitUpgradeWindow.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/widgets/TweenAnimations.h"

#include <string>

namespace qel {
namespace {

using namespace uibuild;

// Cell size of the scrolling card grids. Four columns with 16 between them make a line of 4 * 240
// + 3 * 16 = 1008.
constexpr engine::Vector2 kCardSize{240, 320};
// Size of one place in the three-slot strips. A card is built at kCardSize and then placed again
// at this size; its face is stretched over the root and so follows without further work.
constexpr engine::Vector2 kSlotSize{300, 400};
// The details rows are all made up front. At two columns, 12 rows fill six lines.
constexpr int kDetailsRows = 12;
const engine::Color kDot{0.9f, 0.2f, 0.2f, 1};
const engine::Color kSelected{1, 0.85f, 0.2f, 1};

// The face of a unit card filling `go`; hidden until shown when `hidden`.
SquadItem* BuildCardFace(engine::GameObject* go, bool hidden) {
    // This has to come first: the ShowableComponent fetched two lines below is the one the group
    // brings. The second argument is the starting visibility, 0 for hidden and 1 for shown.
    HiddenGroup(go, hidden ? 0 : 1);
    auto* card = go->AddComponent<SquadItem>();
    card->showable = go->GetComponent<ShowableComponent>();
    card->backImage = AddImage(go, kPanel);
    // Gradient and glow stretch with the card, while the icon, title, role, level and power hang
    // from the edges at fixed sizes. At slot size (300 x 400) the same face therefore gains room
    // between its parts instead of larger parts.
    auto* t = go->transform();
    auto* gradient = Node("Gradient", t);
    Stretch(gradient, {0, 0}, {0, 0});
    card->gradientImage = AddImage(gradient, {1, 1, 1, 0.15f}, false);
    auto* glow = Node("Glow", t);
    Stretch(glow, {6, 6}, {6, 6});
    card->glowImage = AddImage(glow, {1, 1, 1, 0.1f}, false);
    auto* icon = Node("Icon", t);
    Place(icon, {0.5f, 1}, {0, -60}, {150, 150});
    card->iconImage = AddImage(icon, kTextColor, false);
    card->iconImage->preserveAspect = true;
    auto* title = Node("Title", t);
    Place(title, {0.5f, 1}, {0, -8}, {220, 48});
    card->titleText = AddText(title, "", 30);
    auto* role = Node("Role", t);
    Place(role, {1, 1}, {-8, -60}, {48, 48});
    card->roleIconImage = AddImage(role, kButtonDark, false);
    auto* lvlBack = Node("LevelBack", t);
    Place(lvlBack, {0, 1}, {8, -60}, {56, 56});
    card->lvlBackImage = AddImage(lvlBack, kHeader, false);
    card->levelText = Label(lvlBack->transform(), "1", 30);
    auto* power = Node("Power", t);
    Place(power, {0.5f, 0}, {0, 12}, {220, 56});
    auto* powerIcon = Node("PowerIcon", power->transform());
    Place(powerIcon, {0, 0.5f}, {6, 0}, {44, 44});
    card->buildingResourceImage = AddImage(powerIcon, kButton, false);
    auto* powerText = Node("PowerText", power->transform());
    // The left inset clears the icon: 6 of margin, 44 of icon and 6 of gap make 56.
    Stretch(powerText, {56, 0}, {6, 0});
    card->buildingResourceCountText = AddText(powerText, "0", 34, engine::TextAnchor::MiddleLeft);
    auto* dot = Node("UpgradeDot", t);
    Place(dot, {1, 1}, {10, 10}, {44, 44});
    card->upgradeNotificationImage = AddImage(dot, kDot, false);
    // The dot is switched as a whole node and starts off, so a fresh card claims no upgrade until
    // upgradeNotificationImage's object is activated.
    dot->SetActive(false);
    return card;
}

// A squad window card: a button over a card face; the root pops in with its list.
engine::GameObject* BuildUnitUpgradeCard(engine::Transform* parent, bool hidden) {
    // The hidden flag goes to the face and not to the root, so the squadItem's own showable is
    // what reveals the card. BuildSelectCard does it the other way round.
    auto* go = Node("SquadItemUnitUpgrade", parent);
    Place(go, {0.5f, 0.5f}, {0, 0}, kCardSize);
    auto* cardUpgrade = go->AddComponent<SquadItemUnitUpgrade>();
    go->AddComponent<ShowOneByOneItem>();
    auto* face = Node("Card", go->transform());
    Stretch(face);
    cardUpgrade->squadItem = BuildCardFace(face, hidden);
    // The button sits on the face, beside the SquadItem and its back image, so the tap area is the
    // whole card at whatever size the root is given.
    cardUpgrade->itemButton = face->AddComponent<engine::Button>();
    return go;
}

// A formation card: the face swings, the selection mark sits behind it.
engine::GameObject* BuildSelectCard(engine::Transform* parent, bool hidden) {
    // Here the root carries the visibility, because the selection mark is a sibling of the face
    // and has to hide and show together with it. The face itself is built visible; with both
    // hidden, showing the root alone would reveal nothing.
    auto* go = Node("SquadItemSelectToDeploy", parent);
    Place(go, {0.5f, 0.5f}, {0, 0}, kCardSize);
    HiddenGroup(go, hidden ? 0 : 1);
    auto* select = go->AddComponent<SquadItemSelectToDeploy>();
    select->showable = go->GetComponent<ShowableComponent>();
    go->AddComponent<ShowOneByOneItem>();
    auto* mark = Node("Selected", go->transform());
    // Negative insets let the mark reach 10 past the card on each side. With the face drawn over
    // it, what remains visible is a border of that width.
    Stretch(mark, {-10, -10}, {-10, -10});
    AddImage(mark, kSelected, false);
    mark->SetActive(false);
    select->selectedImage = mark;
    auto* face = Node("Card", go->transform());
    Stretch(face);
    select->squadItem = BuildCardFace(face, false);
    select->itemButton = face->AddComponent<engine::Button>();
    return go;
}

// The registry takes a function of the parent alone, so these two wrappers fix the hidden flag.
// Template cards start visible, unlike the slot cards, which are built hidden.
engine::GameObject* BuildUnitUpgradeCardTemplate(engine::Transform* parent) { return BuildUnitUpgradeCard(parent, false); }
engine::GameObject* BuildSelectCardTemplate(engine::Transform* parent) { return BuildSelectCard(parent, false); }

// A scrolling grid of cards from `top` down to the bottom of `parent`; answers the grid.
engine::GameObject* CardList(engine::Transform* parent, const std::string& name, float top) {
    // The viewport carries the ScrollRect and the panel colour, and the grid inside it is the
    // content that moves. The 20 on the left, right and bottom is margin; the top inset comes from
    // the caller, who has to add up whatever stands above the list.
    auto* viewport = Node(name, parent);
    Stretch(viewport, {20, 20}, {20, top});
    AddImage(viewport, kPanel);
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* grid = InventoryBuild::GridList(viewport->transform(), kCardSize, {16, 16}, 4);
    // The grid takes its height from its rows. Without the fitter its height would not follow the
    // number of cards, and the scroll range depends on the content's height.
    auto* fitter = grid->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = engine::RectOf(grid);
    scroll->viewport = engine::RectOf(viewport);
    return grid;
}

// Centre of slot i, measured from the middle of the strip, with a gap of 40 between slots: i = 0,
// 1, 2 gives -340, 0, 340. The three slots span 2 * 340 + 300 = 980, which fits the 1040 wide
// strips. The middle is fixed at i = 1, so another number of slots needs a new formula.
float SlotX(int i) { return (i - 1) * (kSlotSize.x + 40); }

// Makes the formation panel as a hidden layer over the whole given parent and links it to the
// window through squadFormation. Its background covers the squad window's content once the panel
// is shown.
void BuildFormation(SquadWindow* window, engine::Transform* parent) {
    auto* go = Node("SquadFormation", parent);
    Stretch(go);
    HiddenGroup(go);
    AddImage(go, kWindowBack);
    auto* formation = go->AddComponent<SquadFormation>();
    formation->showable = go->GetComponent<ShowableComponent>();
    auto* t = go->transform();
    auto* title = Node("Title", t);
    Place(title, {0.5f, 1}, {0, -10}, {900, 70});
    AddText(title, "Formation", 48);

    // The title ends at 10 + 70 = 80 from the top, so the strip starts at 90.
    auto* squad = Node("Deployed", t);
    Place(squad, {0.5f, 1}, {0, -90}, {1040, kSlotSize.y});
    auto* deployed = squad->AddComponent<SquadFormationDeployedContent>();
    deployed->anim = squad->AddComponent<ShowOneByOneAnim>();
    // The cards are not stored in any field here. They are tied to the deployed content by their
    // place under its node and by the names Slot0 to Slot2, so treat both as part of the contract.
    // They start hidden.
    for (int i = 0; i < 3; ++i) {
        auto* card = BuildSelectCard(squad->transform(), true);
        card->setName("Slot" + std::to_string(i));
        Place(card, {0.5f, 0.5f}, {SlotX(i), 0}, kSlotSize);
    }
    formation->deployedContent = deployed;

    // The list begins below the strip: 90 of offset, 400 of slot height and 30 of gap put its top
    // at 520.
    auto* grid = CardList(t, "Undeployed", 90 + kSlotSize.y + 30);
    auto* outside = grid->AddComponent<SquadFormationUndeployedContent>();
    outside->anim = grid->AddComponent<ShowOneByOneAnim>();
    outside->anim->delay = 0.02f;
    // The template is given the panel's transform and not the grid's, which keeps it from taking a
    // cell among the real cards.
    outside->itemViewPrefab = InventoryBuild::RowTemplate(SquadItemSelectToDeploy::kTemplateId, t);
    formation->undeployedContent = outside;

    formation->saveButton = MakeButton("SaveButton", t, "Save", {0.5f, 0}, {0, 30}, {360, 120}, kButton, 48);

    // Made last, so the transition plays above the strip, the list and the save button. The layer
    // as a whole starts hidden.
    auto* cross = Node("TransitionAnim", t);
    Stretch(cross);
    HiddenGroup(cross);
    auto* anim = cross->AddComponent<SquadFormationDeployTransitionAnim>();
    anim->showable = cross->GetComponent<ShowableComponent>();
    // Both faces lie on the same centre at slot size and are built visible, since the layer's own
    // showable already hides the pair.
    for (int i = 0; i < 2; ++i) {
        auto* face = Node(i == 0 ? "FirstItem" : "SecondItem", cross->transform());
        Place(face, {0.5f, 0.5f}, {0, 0}, kSlotSize);
        auto* card = BuildCardFace(face, false);
        (i == 0 ? anim->firstItem : anim->secondItem) = card;
    }
    formation->transitionAnim = anim;
    window->squadFormation = formation;
}

// Makes the squad window's body under the header: slot strip, formation button, card list and, on
// top of them, the formation panel.
void BuildSquadWindow(engine::Transform* windows) {
    auto* window = MakeWindow<SquadWindow>(windows, "Squad", false);
    auto* t = window->transform();
    auto* body = Node("Body", t);
    Stretch(body, {0, 0}, {0, kHeaderHeight});
    auto* bt = body->transform();

    auto* slots = Node("Deployed", bt);
    Place(slots, {0.5f, 1}, {0, -20}, {1040, kSlotSize.y});
    auto* deployed = slots->AddComponent<SquadWindowDeployedContent>();
    deployed->anim = slots->AddComponent<ShowOneByOneAnim>();
    // Each place gets two siblings at the same position: the "Empty" marker first, then a hidden
    // card that covers it once shown. The strip thus ends up with six children in the order
    // EmptySlot0, Slot0, EmptySlot1 and so on; code that walks them by index has to allow for
    // that.
    for (int i = 0; i < 3; ++i) {
        auto* marker = Node("EmptySlot" + std::to_string(i), slots->transform());
        Place(marker, {0.5f, 0.5f}, {SlotX(i), 0}, kSlotSize);
        // The marker starts visible, yet still gets a group so that SquadItemDeployedSlotItem has
        // a showable to hold.
        HiddenGroup(marker, 1);
        AddImage(marker, kBar, false);
        Label(marker->transform(), "Empty", 36);
        marker->AddComponent<SquadItemDeployedSlotItem>()->showable = marker->GetComponent<ShowableComponent>();
        auto* card = BuildUnitUpgradeCard(slots->transform(), true);
        card->setName("Slot" + std::to_string(i));
        Place(card, {0.5f, 0.5f}, {SlotX(i), 0}, kSlotSize);
    }
    window->deployedContent = deployed;

    // The strip ends at 20 + 400 = 420 from the top; 20 more puts the button at 440.
    window->formationButton =
        MakeButton("FormationButton", bt, "Formation", {0.5f, 1}, {0, -40 - kSlotSize.y}, {380, 110}, kButtonDark, 44);

    // The button is 110 high and ends at 550, so the list's top at 60 + 400 + 120 = 580 leaves a
    // gap of 30.
    auto* grid = CardList(bt, "Undeployed", 60 + kSlotSize.y + 120);
    auto* outside = grid->AddComponent<SquadWindowUndeployedContent>();
    outside->anim = grid->AddComponent<ShowOneByOneAnim>();
    outside->anim->delay = 0.02f;
    outside->itemViewPrefab = InventoryBuild::RowTemplate(SquadItemUnitUpgrade::kTemplateId, bt);
    window->undeployedContent = outside;

    // This call stays last: as the body's last child the panel draws over everything built above.
    BuildFormation(window, bt);
}

// One ability slot: icon, name and description; answers the panel.
engine::GameObject* AbilityPanel(engine::Transform* parent, const std::string& name, float y, engine::Image*& icon,
                                 engine::Text*& title, engine::Text*& description) {
    // The icon, title and description come back through the reference parameters, which are
    // overwritten on every call. Both texts start at x = 200, past the icon's 20 + 160, and end at
    // 940 inside the 960 wide panel.
    auto* panel = Node(name, parent);
    Place(panel, {0.5f, 1}, {0, y}, {960, 200});
    AddImage(panel, kPanel, false);
    auto* iconGo = Node("Icon", panel->transform());
    Place(iconGo, {0, 0.5f}, {20, 0}, {160, 160});
    icon = AddImage(iconGo, kButtonDark, false);
    title = TextAt(panel->transform(), "Name", {0, 1}, {200, -10}, {740, 60}, 40, engine::TextAnchor::MiddleLeft);
    description =
        TextAt(panel->transform(), "Description", {0, 1}, {200, -80}, {740, 110}, 30, engine::TextAnchor::UpperLeft);
    return panel;
}

// Lays out the unit window from top to bottom: the header block, the stats with the two ability
// slots, and the price above the upgrade button at the lower edge. The scrolling background is
// made first so that the body draws over it.
void BuildUnitUpgradeWindow(engine::Transform* windows) {
    auto* window = MakeWindow<UnitUpgradeWindow>(windows, "Unit");
    auto* t = window->transform();

    window->scorllAnim = ScrollingBack(t);

    auto* body = Node("Body", t);
    Stretch(body, {0, 0}, {0, kHeaderHeight});
    body->AddComponent<UnitUpgradeItem>();
    auto* bt = body->transform();

    // Header: portrait, name, level, role, gear and details.
    auto* head = Node("UnitUpgradeInfo", bt);
    // The block runs from 10 to 480 below the header; the stats block starts at 490 and relies on
    // this height.
    Place(head, {0.5f, 1}, {0, -10}, {1040, 470});
    auto* info = head->AddComponent<UnitUpgradeInfo>();
    auto* ht = head->transform();
    info->titleText = TextAt(ht, "Title", {0.5f, 1}, {0, 0}, {700, 70}, 52, engine::TextAnchor::MiddleCenter);
    auto* portrait = Node("Portrait", ht);
    Place(portrait, {0.5f, 1}, {0, -80}, {340, 340});
    AddImage(portrait, kPanel, false);
    auto* icon = Node("Icon", portrait->transform());
    Stretch(icon, {10, 10}, {10, 10});
    info->iconImage = AddImage(icon, kTextColor, false);
    info->iconImage->preserveAspect = true;
    auto* lvlBack = Node("LevelBack", portrait->transform());
    Place(lvlBack, {0, 1}, {-20, 20}, {90, 90});
    info->lvlBackImage = AddImage(lvlBack, kHeader, false);
    info->lvlText = Label(lvlBack->transform(), "1", 44);
    // The animation sits on the plate, so the level number, a child of the plate, moves with it.
    info->levelPumpAnim = lvlBack->AddComponent<PlayTransformPumpAnim>();
    auto* role = Node("Role", portrait->transform());
    Place(role, {1, 1}, {20, 20}, {80, 80});
    info->roleTypeImage = AddImage(role, kButtonDark, false);
    info->gearButton = MakeButton("GearButton", ht, "Gear", {1, 1}, {-20, -100}, {200, 110}, kButtonDark, 40);
    auto* gearDot = Node("GearDot", info->gearButton->transform());
    Place(gearDot, {1, 1}, {10, 10}, {40, 40});
    // This dot is shown and hidden through a ShowableComponent, unlike the dot on the card faces,
    // which is switched by activating its node.
    HiddenGroup(gearDot);
    AddImage(gearDot, kDot, false);
    info->gearButtonShowableNotification = gearDot->GetComponent<ShowableComponent>();
    info->detailsButton = MakeButton("DetailsButton", ht, "Details", {1, 1}, {-20, -230}, {200, 110}, kButtonDark, 36);
    window->unitUpgradeInfo = info;

    auto* arrows = head->AddComponent<LeftRightButtonsComponent>();
    arrows->leftButton = MakeButton("PrevButton", ht, "<", {0.5f, 1}, {-260, -220}, {110, 110}, kButton, 56);
    arrows->rightButton = MakeButton("NextButton", ht, ">", {0.5f, 1}, {260, -220}, {110, 110}, kButton, 56);
    arrows->leftButtonActive = AddButtonActive(arrows->leftButton.get());
    arrows->rightButtonActive = AddButtonActive(arrows->rightButton.get());
    window->leftRightButtonsComponent = arrows;

    // Health and power, then the two ability slots.
    auto* statsGo = Node("UnitUpgradeStatsAndAbility", bt);
    Place(statsGo, {0.5f, 1}, {0, -490}, {1040, 640});
    auto* stats = statsGo->AddComponent<UnitUpgradeStatsAndAbility>();
    auto* st = statsGo->transform();
    // The x offset does double duty: it places the box and, by its sign, tells the loop below
    // which fields to fill. At -260 and 260 the 460 wide boxes leave 60 between them.
    const struct {
        const char* name;
        const char* label;
        float x;
    } values[] = {{"Hp", "HP", -260}, {"Atk", "ATK", 260}};
    for (const auto& v : values) {
        auto* box = Node(v.name, st);
        Place(box, {0.5f, 1}, {v.x, 0}, {460, 110});
        AddImage(box, kPanel, false);
        // The string given to TextAt names the node; the visible caption is set on the text it
        // returns.
        TextAt(box->transform(), "Label", {0, 0.5f}, {20, 0}, {140, 80}, 40, engine::TextAnchor::MiddleLeft)->text =
            v.label;
        auto* value = TextAt(box->transform(), "Value", {1, 0.5f}, {-20, 0}, {260, 80}, 44,
                             engine::TextAnchor::MiddleRight);
        // The animation is on the value's own node, so the number moves while its box and caption
        // stay still.
        auto* pump = value->gameObject()->AddComponent<PlayTransformPumpAnim>();
        if (v.x < 0) {
            stats->hpValueText = value;
            stats->hpPumpAnim = pump;
        } else {
            stats->atkValueText = value;
            stats->atkPumpAnim = pump;
        }
    }
    // These locals are reused for both panels. The first panel's pointers must be copied into
    // stats before the second call overwrites them.
    engine::Image* abilityIcon = nullptr;
    engine::Text *abilityName = nullptr, *abilityDescription = nullptr;
    stats->abilityPanel = AbilityPanel(st, "Ability", -130, abilityIcon, abilityName, abilityDescription);
    stats->abilityIconImage = abilityIcon;
    stats->abilityNameText = abilityName;
    stats->abilityDescriptionText = abilityDescription;
    // The first panel ends at 130 + 200 = 330, so a gap of 20 puts this one at 350.
    auto* special = AbilityPanel(st, "SpecialAbility", -350, abilityIcon, abilityName, abilityDescription);
    stats->sAbilityPanel = special;
    stats->sAbilityIconImage = abilityIcon;
    stats->sAbilityNameText = abilityName;
    stats->sAbilityDescriptionText = abilityDescription;
    stats->sAbilityPumpAnim = special->AddComponent<PlayTransformPumpAnim>();
    // The lock is the panel's last child, so its dark layer covers the icon and both texts. It
    // also moves with the panel's pump animation.
    auto* lock = Node("Lock", special->transform());
    Stretch(lock);
    HiddenGroup(lock);
    AddImage(lock, {0, 0, 0, 0.6f}, false);
    // The level in this caption is fixed text and is not read from the rule that opens the
    // ability, so the two have to be kept in step by hand.
    Label(lock->transform(), "Unlocks at level 5", 40);
    // Despite its name the field holds the lock's ShowableComponent, which covers the dark layer
    // and the caption together.
    stats->sAbilityLockImage = lock->GetComponent<ShowableComponent>();
    window->statsAndAbility = stats;

    // The next level's price.
    auto* upgrade = MakeButton("UpgradeButton", bt, "Upgrade", {0.5f, 0}, {0, 60}, {480, 170}, kButton, 52);
    window->upgradeButton = upgrade;
    window->upgradeButtonActive = AddButtonActive(upgrade);
    auto* price = Node("Price", bt);
    Place(price, {0.5f, 0}, {0, 240}, {300, 70});
    auto* cost = price->AddComponent<CostItem>();
    auto* costIcon = Node("Icon", price->transform());
    Place(costIcon, {0, 0.5f}, {0, 0}, {64, 64});
    cost->iconImage = AddImage(costIcon, kButton, false);
    auto* costText = Node("Count", price->transform());
    Stretch(costText, {76, 0}, {0, 0});
    cost->countText = AddText(costText, "0", 44, engine::TextAnchor::MiddleLeft);
    window->upgradeCostItem = cost;
}

// Makes the details window: a closing area behind, and a two-column grid of characteristic rows in
// front.
void BuildDetailsWindow(engine::Transform* windows) {
    auto* window = MakeWindow<DetailsWindow>(windows, "Details");
    auto* t = window->transform();
    auto* backTap = Node("BackTap", t);
    Stretch(backTap, {0, 0}, {0, kHeaderHeight});
    // Fully transparent: it draws nothing and gives the close button a surface over the whole area
    // below the header.
    AddImage(backTap, {0, 0, 0, 0});
    window->backTapCloseButton = backTap->AddComponent<engine::Button>();

    // Two columns of 500 with 20 between them need 1020, within the width of 1040 set below.
    auto* list = InventoryBuild::GridList(t, {500, 110}, {20, 4}, 2);
    engine::RectOf(list)->setAnchoredPosition({20, -kHeaderHeight - 30});
    engine::RectOf(list)->setSizeDelta({1040, 0});
    auto* content = list->AddComponent<DetailsContent>();
    for (int i = 0; i < kDetailsRows; ++i) {
        auto* row = Node("Row" + std::to_string(i), list->transform());
        AddImage(row, kPanel, false);
        auto* item = row->AddComponent<DetailsCharacteristicItem>();
        auto* icon = Node("Icon", row->transform());
        Place(icon, {0, 0.5f}, {10, 0}, {80, 80});
        item->iconImage = AddImage(icon, kButtonDark, false);
        item->nameText = TextAt(row->transform(), "Name", {0, 0.5f}, {100, 0}, {260, 80}, 32,
                                engine::TextAnchor::MiddleLeft);
        item->valueText = TextAt(row->transform(), "Value", {1, 0.5f}, {-10, 0}, {130, 80}, 36,
                                 engine::TextAnchor::MiddleRight);
        // The first row is both a live row of the list and the pattern for further ones, so
        // changes made to Row0 while the window is in use also reach whatever is made from it
        // later.
        if (i == 0) content->itemViewPrefab = engine::RectOf(row);
    }
    window->content = content;
}

}  // namespace

// Ties each template id to the function that builds its card. BuildSquadWindows calls this itself.
void RegisterSquadTemplates() {
    engine::Templates::Register(SquadItemUnitUpgrade::kTemplateId, &BuildUnitUpgradeCardTemplate);
    engine::Templates::Register(SquadItemSelectToDeploy::kTemplateId, &BuildSelectCardTemplate);
}

// Registration comes before the windows because the squad window and its formation panel ask for
// row templates by these ids while they are being built.
void BuildSquadWindows(engine::Transform* windows) {
    RegisterSquadTemplates();
    BuildSquadWindow(windows);
    BuildUnitUpgradeWindow(windows);
    BuildDetailsWindow(windows);
}

}  // namespace qel
