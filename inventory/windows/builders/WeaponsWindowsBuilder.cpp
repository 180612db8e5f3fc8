/*
 * Builds the node trees of the weapons list, the weapon info window and the home screen's weapon
 * strip, and stores the created widgets in the fields of the components that drive them. The
 * file-local helpers make one piece each, and BuildRowParts gives an owned weapon's row and a
 * locked placeholder the same look. Both window builders call RegisterTemplates first, because
 * weapon rows, cost views and characteristic rows are instantiated from templates by id.
 * BuildWeaponsPanel instantiates no template itself and does not make that call.
 */
#include "inventory/windows/builders/WeaponsWindowsBuilder.h"

#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "inventory/windows/CharacteristicItem.h"
#include "inventory/windows/EquipmentItem.h"
#include "inventory/windows/RarityUnlockItem.h"
#include "inventory/windows/WeaponCharacteristicItem.h"
#include "inventory/windows/WeaponItemInfoWindow.h"
#include "inventory/windows/WeaponPanelItem.h"
#include "inventory/windows/WeaponUpgradeItem.h"
#include "inventory/windows/WeaponUpgradeItemClose.h"
#include "inventory/windows/WeaponsContent.h"
#include "inventory/windows/WeaponsPanel.h"
#include "inventory/windows/WeaponsWindow.h"
#include "inventory/windows/builders/InventoryBuild.h"
#include "inventory/windows/builders/InventoryWindowBuilder.h"
#include "inventory/windows/builders/ItemInfoWindowsBuilder.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/widgets/TweenAnimations.h"

#include <string>

namespace qel {
namespace {

using namespace uibuild;

const engine::Color kRowBack{0.24f, 0.29f, 0.39f, 1};

// Only the place and the size are decided here; the inside of the tile comes from
// InventoryWindowBuilder, which also builds the strip's entries.
EquipmentItem* Tile(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 pos, float side) {
    auto* go = Node("Tile", parent);
    Place(go, anchor, pos, {side, side});
    return InventoryWindowBuilder::BuildEquipmentItem(go);
}

// The short form is a 60 by 60 icon for weapon rows, the long form a 900 wide line for the info
// window. The short form leaves blockImage and text unassigned, so code that fills a badge has to
// allow for their absence.
RarityUnlockItem* Badge(engine::Transform* parent, int index, engine::Vector2 position, bool withText) {
    auto* go = Node("RarityBadge" + std::to_string(index), parent);
    Place(go, {0, 1}, position, {withText ? 900.0f : 60.0f, 60});
    auto* badge = go->AddComponent<RarityUnlockItem>();
    auto* back = Node("Back", go->transform());
    Place(back, {0, 0.5f}, {0, 0}, {60, 60});
    badge->backRarityImage = AddImage(back, kButtonDark, false);
    auto* icon = Node("Icon", go->transform());
    Place(icon, {0, 0.5f}, {5, 0}, {50, 50});
    badge->icon = AddImage(icon, engine::Color::White(), false);
    if (withText) {
        auto* block = Node("Block", go->transform());
        Place(block, {0, 0.5f}, {80, 0}, {60, 60});
        badge->blockImage = AddImage(block, engine::Color::White(), false);
        // The text starts at 160 and is 720 wide, so it ends at 880, inside the 900 of the long
        // form.
        badge->text = TextAt(go->transform(), "Text", {0, 0.5f}, {160, 0}, {720, 60}, 34);
    }
    return badge;
}

// Needs the cost template to be registered already. The placement overrides whatever the template
// set, putting the cost at the bottom centre of the button it is built under.
CostItem* CostView(engine::Transform* parent) {
    auto* go = engine::Templates::Instantiate(ItemInfoWindowsBuilder::kCostItemTemplate, parent);
    Place(go, {0.5f, 0}, {0, 8}, {200, 60});
    return go->GetComponent<CostItem>();
}

// Takes the same spot as CostView, 8 above the bottom centre, so the two overlap if both show. It
// therefore starts hidden, and the row gets the node to switch on at the level limit.
engine::GameObject* MaxText(engine::Transform* parent) {
    auto* text = TextAt(parent, "MaxLevel", {0.5f, 0}, {0, 8}, {220, 60}, 32, engine::TextAnchor::MiddleCenter);
    text->text = "Max";
    text->gameObject()->SetActive(false);
    return text->gameObject();
}

// The parts a weapon row and its locked stand-in share.
struct RowParts {
    EquipmentItem* tile = nullptr;
    engine::Text* name = nullptr;
    engine::Text* level = nullptr;
    engine::Text* attack = nullptr;
    // Handed on by the weapon row only; a placeholder keeps the caption that BuildRowParts writes.
    engine::Text* attackTitle = nullptr;
    engine::Button* levelUp = nullptr;
    engine::Button* rarityUp = nullptr;
    // In index order, left to right.
    std::vector<RarityUnlockItem*> badges;
};

// Adds the visuals but no row component: the caller adds its own and copies these pointers into
// it. A change of layout here therefore moves weapon rows and placeholders alike.
RowParts BuildRowParts(engine::GameObject* go) {
    RowParts p;
    auto* t = go->transform();
    AddImage(go, kRowBack);
    p.tile = Tile(t, {0, 0.5f}, {20, 0}, 200);
    p.name = TextAt(t, "Name", {0, 1}, {240, -16}, {400, 56}, 42);
    p.level = TextAt(t, "Level", {0, 1}, {240, -76}, {300, 50}, 36);
    p.attackTitle = TextAt(t, "AttackTitle", {0, 1}, {240, -130}, {160, 50}, 34);
    p.attackTitle->text = "Attack";
    p.attack = TextAt(t, "Attack", {0, 1}, {400, -130}, {200, 50}, 38);
    // A step of 70 for badges 60 wide leaves a gap of 10: they land at x 240, 310, 380 and 450.
    for (int i = 0; i < WeaponsWindowsBuilder::kBadges; ++i) p.badges.push_back(Badge(t, i, {240 + 70.0f * i, -180}, false));
    // Both buttons are measured from the right edge. Their offsets differ by 240 and each is 220
    // wide, which leaves 20 between them.
    p.levelUp = MakeButton("LevelUpButton", t, "Level Up", {1, 0.5f}, {-330, 0}, {220, 200}, kButton, 34);
    p.rarityUp = MakeButton("RarityUpButton", t, "Rarity Up", {1, 0.5f}, {-90, 0}, {220, 200}, kButton, 34);
    return p;
}

// The factory registered for WeaponUpgradeItem::kTemplateId. The zero position is no real place:
// the list that holds the rows has cells of this same size and arranges them.
engine::GameObject* BuildWeaponRow(engine::Transform* parent) {
    auto* go = Node("WeaponUpgradeItem", parent);
    Place(go, {0, 1}, {0, 0}, {WeaponsWindowsBuilder::kRowWidth, WeaponsWindowsBuilder::kRowHeight});
    auto* row = go->AddComponent<WeaponUpgradeItem>();
    auto p = BuildRowParts(go);
    row->equipmentItem = p.tile;
    row->nameText = p.name;
    row->levelText = p.level;
    row->attackText = p.attack;
    row->attackTitleText = p.attackTitle;
    // The animation sits on the attack text's own node and points to the same Text as attackText,
    // so both write to one label.
    auto* anim = p.attack->gameObject()->AddComponent<CountIncreaseTextAnim>();
    anim->text = p.attack;
    row->attackTextAnim = anim;
    for (auto* b : p.badges) row->rarityUnlockItems.emplace_back(b);
    row->levelUpButton = p.levelUp;
    row->rarityUpButton = p.rarityUp;
    row->levelUpButtonActive = AddButtonActive(p.levelUp);
    row->rarityUpButtonActive = AddButtonActive(p.rarityUp);
    // Each cost view and its "Max" text are children of the button they describe, so they move and
    // hide with it.
    row->levelUpCostItem = CostView(p.levelUp->transform());
    row->rarityUpCostItem = CostView(p.rarityUp->transform());
    row->levelUpMaxLvlText = MaxText(p.levelUp->transform());
    row->rarityUpMaxLvlText = MaxText(p.rarityUp->transform());
    // The tile opens the weapon's info.
    row->openInfoWindowButton = p.tile->gameObject()->AddComponent<engine::Button>();
    return go;
}

// Built straight into the list instead of through a template, so it fills a grid cell like a
// weapon row does. It gets no cost views, "Max" texts or info button, and the component receives
// only the active-state helpers of the two buttons, not the buttons themselves.
void AddPlaceholder(engine::Transform* content, WeaponType type, const char* title, const char* value,
                    const char* unlock) {
    // The node is named after the title, not the enum value: "Rifle" gives "LockedRifle".
    auto* go = Node(std::string("Locked") + title, content);
    Place(go, {0, 1}, {0, 0}, {WeaponsWindowsBuilder::kRowWidth, WeaponsWindowsBuilder::kRowHeight});
    auto* close = go->AddComponent<WeaponUpgradeItemClose>();
    auto p = BuildRowParts(go);
    close->weaponType = type;
    // These strings are only stored; writing them into the labels is left to the component.
    close->title = title;
    close->value = value;
    close->unlock = unlock;
    close->equipmentItem = p.tile;
    close->nameText = p.name;
    close->levelText = p.level;
    close->attackText = p.attack;
    // Only a placeholder has an unlock hint, so it is made here and not in BuildRowParts.
    close->unlockText = TextAt(go->transform(), "Unlock", {0, 0}, {600, 16}, {380, 50}, 30);
    close->levelUpButtonActive = AddButtonActive(p.levelUp);
    close->rarityUpButtonActive = AddButtonActive(p.rarityUp);
    for (auto* b : p.badges) close->rarityUnlockItems.emplace_back(b);
}

}  // namespace

// BuildWeaponRow instantiates the cost template, so the item info templates have to be registered
// before the first weapon row is made.
void WeaponsWindowsBuilder::RegisterTemplates() {
    ItemInfoWindowsBuilder::RegisterTemplates();
    engine::Templates::Register(WeaponUpgradeItem::kTemplateId, &BuildWeaponRow);
}

WeaponsWindow* WeaponsWindowsBuilder::BuildWeaponsWindow(engine::Transform* windows) {
    RegisterTemplates();
    auto* window = MakeWindow<WeaponsWindow>(windows, "Weapons");
    auto* viewport = Node("Viewport", window->transform());
    Stretch(viewport, {40, 40}, {40, 200});
    // One column of 1000 by 240 cells with 18 between the rows.
    auto* list = InventoryBuild::GridList(viewport->transform(), {kRowWidth, kRowHeight}, {0, 18}, 1);
    auto* content = list->AddComponent<WeaponsContent>();
    // The pattern row is parented to the viewport, not to the list, so it does not take up a cell
    // of the grid.
    content->itemViewPrefab = InventoryBuild::RowTemplate(WeaponUpgradeItem::kTemplateId, viewport->transform());
    // The order of these calls is the order of the placeholders among the list's children.
    AddPlaceholder(list->transform(), WeaponType::Riffle, "Rifle", "12", "Find a rifle to unlock");
    AddPlaceholder(list->transform(), WeaponType::Sniper, "Sniper", "30", "Find a sniper rifle to unlock");
    AddPlaceholder(list->transform(), WeaponType::Shotgun, "Shotgun", "20", "Find a shotgun to unlock");
    window->content = content;
    return window;
}

// The blocks are stacked by fixed offsets from the top: header, main characteristic, bars, then
// badges. The bars start at 540 and are 400 high, the badges start at 960, so a taller block means
// moving the ones below it. The equip button is measured from the bottom instead.
WeaponItemInfoWindow* WeaponsWindowsBuilder::BuildWeaponItemInfoWindow(engine::Transform* windows) {
    RegisterTemplates();
    auto* window = MakeWindow<WeaponItemInfoWindow>(windows, "Weapon");
    auto* wt = window->transform();
    window->equipmentItem = Tile(wt, {0.5f, 1}, {-330, -190}, 220);
    window->titleText = TextAt(wt, "Title", {0.5f, 1}, {120, -190}, {620, 80}, 52);
    window->descriptionText = TextAt(wt, "Description", {0.5f, 1}, {120, -280}, {620, 130}, 34);

    auto* main = engine::Templates::Instantiate(CharacteristicItem::kTemplateId, wt);
    Place(main, {0.5f, 1}, {0, -440}, {900, ItemInfoWindowsBuilder::kRowHeight});
    window->mainCharacteristicItem = main->GetComponent<CharacteristicItem>();

    auto* bars = Node("Characteristics", wt);
    Place(bars, {0.5f, 1}, {0, -540}, {900, 400});
    window->characteristicsRoot = bars;
    // A fixed set of kInfoBars rows, 100 apart, the last at -300 within the 400 high root. Each
    // starts hidden, to be shown when there is a value for it. The window is given only the root,
    // so the bars are reached as its children.
    for (int i = 0; i < kInfoBars; ++i) {
        auto* rowGo = engine::Templates::Instantiate(CharacteristicItem::kTemplateId, bars->transform());
        Place(rowGo, {0.5f, 1}, {0, -100.0f * i}, {900, ItemInfoWindowsBuilder::kRowHeight});
        // A second component on the same node: it adds the fill bar to the CharacteristicItem that
        // the template brought along.
        auto* bar = rowGo->AddComponent<WeaponCharacteristicItem>();
        bar->characteristicItem = rowGo->GetComponent<CharacteristicItem>();
        auto* fill = Node("Fill", rowGo->transform());
        Place(fill, {0, 0}, {90, 4}, {560, 12});
        bar->fillImage = AddImage(fill, kButton, false);
        // A filled image can show a share of the bar without the node being resized.
        bar->fillImage->type = engine::Image::Type::Filled;
        bar->fillImage->fillMethod = engine::Image::FillMethod::Horizontal;
        rowGo->SetActive(false);
    }

    auto* badges = Node("RarityUnlocks", wt);
    Place(badges, {0.5f, 1}, {0, -960}, {900, 300});
    window->rarityUnlocksRoot = badges;
    // The returned badges are dropped because the window finds them under rarityUnlocksRoot. The
    // fourth lies at -210 and is 60 high, so it ends at 270 of the root's 300.
    for (int i = 0; i < kBadges; ++i) Badge(badges->transform(), i, {0, -70.0f * i}, true);
    window->equipButton = MakeButton("EquipButton", wt, "Equip", {0.5f, 0}, {0, 60}, {420, 140}, kButton, 52);
    return window;
}

// Made of three siblings in this order: the full-screen tap catcher, the open button and the
// strip. The catcher comes first so that it lies beneath the other two and does not take their
// taps.
WeaponsPanel* WeaponsWindowsBuilder::BuildWeaponsPanel(engine::Transform* home) {
    auto* go = Node("WeaponsPanel", home);
    Stretch(go);
    auto* panel = go->AddComponent<WeaponsPanel>();

    // Taps beside the open strip close it.
    auto* backTap = Node("BackTap", go->transform());
    Stretch(backTap);
    // HiddenGroup supplies the ShowableComponent fetched below, so it has to run before that
    // GetComponent; the same goes for the strip.
    HiddenGroup(backTap);
    AddImage(backTap, engine::Color(0, 0, 0, 0.3f));
    panel->backTapShowable = backTap->GetComponent<ShowableComponent>();
    panel->backTapCloseButton = backTap->AddComponent<engine::Button>();

    // The caption is empty because the icon child stands in for it.
    auto* open = MakeButton("OpenWeaponsButton", go->transform(), "", {1, 0}, {-30, 340}, {180, 180}, kButtonDark, 30);
    panel->openPanelButton = open;
    auto* icon = Node("Icon", open->transform());
    Stretch(icon, {20, 20}, {20, 20});
    panel->iconImage = AddImage(icon, engine::Color::White(), false);

    auto* strip = Node("Strip", go->transform());
    // The width is 785: four entry steps of 180, plus 65 for the 60 wide hide button at the right
    // end. The 4 has to keep up with kPanelEntries.
    Place(strip, {1, 0}, {WeaponsPanel::PanelX(0), 340}, {4 * 180.0f + 65, 180});
    HiddenGroup(strip);
    AddImage(strip, kBar, false);
    panel->panelShowable = strip->GetComponent<ShowableComponent>();
    panel->panelRectTransform = engine::RectOf(strip);
    panel->hidePanelButton = MakeButton("HideButton", strip->transform(), "X", {1, 0.5f}, {0, 0}, {60, 60}, kClose, 36);
    // The entries are not handed to the panel here; they can be reached as children of the strip.
    for (int i = 0; i < kPanelEntries; ++i) {
        auto* entryGo = Node("WeaponPanelItem" + std::to_string(i), strip->transform());
        Place(entryGo, {0, 0.5f}, {180.0f * i, 0}, {170, 170});
        auto* entry = entryGo->AddComponent<WeaponPanelItem>();
        entry->equipmentItem = InventoryWindowBuilder::BuildEquipmentItem(entryGo);
        // An invisible image over the whole entry: alpha 0 hides it, yet it gives the button an
        // area to be tapped.
        auto* hit = Node("Hit", entryGo->transform());
        Stretch(hit);
        AddImage(hit, engine::Color(0, 0, 0, 0));
        entry->button = hit->AddComponent<engine::Button>();
        auto* mark = Node("Selected", entryGo->transform());
        Place(mark, {0.5f, 1}, {0, 0}, {170, 10});
        entry->selectedImage = AddImage(mark, kButton, false);
        entry->selectedText = TextAt(entryGo->transform(), "SelectedText", {0.5f, 1}, {0, -12}, {170, 30}, 24,
                                     engine::TextAnchor::MiddleCenter);
        entry->selectedText->text = "Equipped";
    }
    return panel;
}

}  // namespace qel
