/*
 * Lays out three windows about items and stats and registers the stat row and price view they use.
 * Each window builder calls RegisterTemplates before it instantiates from those ids, so the three
 * can be built in any order. Fixed sets of rows and price views are made up front and parented to
 * a root node stored in the window; they are not listed in a field, so they are reached as that
 * root's children. The stat details window uses a grid list with a row template instead.
 */
#include "inventory/windows/builders/ItemInfoWindowsBuilder.h"

#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "inventory/windows/CharacteristicItem.h"
#include "inventory/windows/InventoryItemInfoWindow.h"
#include "inventory/windows/ItemLevelDownWindow.h"
#include "inventory/windows/PersonageCharacteristicsContent.h"
#include "inventory/windows/PersonageCharacteristicsWindow.h"
#include "inventory/windows/builders/InventoryBuild.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/widgets/TweenAnimations.h"

#include <string>

namespace qel {
namespace {

using namespace uibuild;

const engine::Color kRowBack{0.24f, 0.29f, 0.39f, 1};
const engine::Color kIconBack{0.35f, 0.42f, 0.55f, 1};

// Builds a stat row whose right side holds a value or a rarity badge. The name stretches, which
// lets the same row work 900 wide in the item window and 480 wide in the stat details grid.
engine::GameObject* BuildCharacteristicRow(engine::Transform* parent) {
    auto* go = Node("CharacteristicItem", parent);
    Place(go, {0.5f, 1}, {0, 0}, {900, ItemInfoWindowsBuilder::kRowHeight});
    AddImage(go, kRowBack);
    auto* row = go->AddComponent<CharacteristicItem>();
    row->showable = go->AddComponent<engine::CanvasGroup>();
    row->button = go->AddComponent<engine::Button>();

    auto* icon = Node("Icon", go->transform());
    Place(icon, {0, 0.5f}, {10, 0}, {64, 64});
    row->iconImage = AddImage(icon, kIconBack, false);
    auto* name = Node("Name", go->transform());
    // Left 90 clears the icon, which ends at 10 + 64 = 74; right 260 is the count's 240 plus its
    // margin of 20. In a 480 wide cell the name is left with 130.
    Stretch(name, {90, 0}, {260, 0});
    row->nameText = AddText(name, "", 38, engine::TextAnchor::MiddleLeft);
    auto* count = Node("Count", go->transform());
    Place(count, {1, 0.5f}, {-20, 0}, {240, 70});
    row->countText = AddText(count, "", 40, engine::TextAnchor::MiddleRight);
    row->countText->raycastTarget = false;

    // Covers the same right-hand area as the count, so showing the badge without clearing the
    // count would lay one text over the other.
    auto* badge = Node("RarityBadge", go->transform());
    Place(badge, {1, 0.5f}, {-20, 0}, {240, 60});
    AddImage(badge, engine::Color(0, 0, 0, 0.35f), false);
    row->rarityText = Label(badge->transform(), "", 34);
    row->rarityShowable = badge;
    badge->SetActive(false);
    return go;
}

engine::GameObject* BuildCostItem(engine::Transform* parent) {
    auto* go = Node("CostItem", parent);
    Place(go, {0.5f, 0.5f}, {0, 0}, {220, 70});
    AddCostView(go, 60, engine::Color(1, 0.85f, 0.3f, 1), 70, 40);
    return go;
}

// An item tile: back, icon and level text under it.
void BuildTile(engine::Transform* parent, engine::Vector2 position, engine::Image*& icon, engine::Text*& level,
               engine::Image** back = nullptr) {
    auto* tile = Node("ItemTile", parent);
    Place(tile, {0.5f, 1}, position, {220, 220});
    auto* backImage = AddImage(tile, kIconBack, false);
    // The item window asks for the back because it hangs more layers on it; the level-down window
    // leaves it out.
    if (back) *back = backImage;
    auto* iconGo = Node("Icon", tile->transform());
    Stretch(iconGo, {20, 40}, {20, 20});
    icon = AddImage(iconGo, engine::Color(1, 1, 1, 1), false);
    auto* levelGo = Node("Level", tile->transform());
    Place(levelGo, {0.5f, 0}, {0, 4}, {200, 44});
    level = AddText(levelGo, "Lv.1", 36);
}

}  // namespace

void ItemInfoWindowsBuilder::RegisterTemplates() {
    engine::Templates::Register(CharacteristicItem::kTemplateId, &BuildCharacteristicRow);
    engine::Templates::Register(kCostItemTemplate, &BuildCostItem);
}

InventoryItemInfoWindow* ItemInfoWindowsBuilder::BuildInventoryItemInfoWindow(engine::Transform* windows) {
    RegisterTemplates();
    auto* window = MakeWindow<InventoryItemInfoWindow>(windows, "Item");
    auto* wt = window->transform();

    engine::Image* icon = nullptr;
    engine::Text* level = nullptr;
    engine::Image* back = nullptr;
    BuildTile(wt, {-330, -190}, icon, level, &back);
    window->itemIcon = icon;
    window->itemLevelText = level;
    window->backImage = back;
    auto* glow = Node("Glow", back->transform());
    // Negative insets grow the node 6 past its parent on each side, to 232 square around a 220
    // tile.
    Stretch(glow, {-6, -6}, {-6, -6});
    window->glowImage = AddImage(glow, engine::Color(1, 1, 1, 0.15f), false);
    // BuildTile has already added the icon and the level, so the glow, made later, is moved to the
    // first child place or it would cover them.
    glow->transform()->SetSiblingIndex(0);
    auto* light = Node("Light", back->transform());
    Place(light, {0.5f, 1}, {0, 0}, {220, 20});
    window->lightImage = AddImage(light, engine::Color(1, 1, 1, 0.3f), false);

    auto* title = Node("Title", wt);
    Place(title, {0.5f, 1}, {120, -190}, {620, 80});
    window->titleText = AddText(title, "", 54, engine::TextAnchor::MiddleLeft);
    auto* typeIcon = Node("TypeIcon", wt);
    Place(typeIcon, {0.5f, 1}, {-160, -290}, {60, 60});
    window->typeIcon = AddImage(typeIcon, kIconBack, false);
    auto* typeText = Node("TypeText", wt);
    Place(typeText, {0.5f, 1}, {80, -290}, {380, 60});
    window->typeText = AddText(typeText, "", 38, engine::TextAnchor::MiddleLeft);
    auto* rarity = Node("RarityText", wt);
    Place(rarity, {0.5f, 1}, {320, -290}, {200, 60});
    window->rarityText = AddText(rarity, "", 38, engine::TextAnchor::MiddleRight);
    auto* description = Node("Description", wt);
    Place(description, {0.5f, 1}, {120, -370}, {620, 90});
    window->descriptionText = AddText(description, "", 32, engine::TextAnchor::UpperLeft);

    auto* stats = Node("Characteristics", wt);
    Place(stats, {0.5f, 1}, {0, -450}, {900, kCharacteristicRows * (kRowHeight + 4)});
    window->characteristicsRoot = stats;
    for (int i = 0; i < kCharacteristicRows; ++i) {
        auto* row = engine::Templates::Instantiate(CharacteristicItem::kTemplateId, stats->transform());
        // Row i hangs 84 * i below the top, so the sixth is at -420 and the block is 6 * 84 = 504
        // high. A stat beyond the sixth has no row to go in.
        Place(row, {0.5f, 1}, {0, -i * (kRowHeight + 4)}, {900, kRowHeight});
        row->SetActive(false);
    }
    // Sits on the root of the block, not on a single row.
    window->atkPumpAnim = stats->AddComponent<PlayTransformPumpAnim>();

    // Level block: level down, level up with its price, up as far as the wallet reaches.
    window->levelDownButton =
        MakeButton("LevelDownButton", wt, "Level Down", {0.5f, 0}, {-330, 260}, {280, 130}, kButtonDark, 38);
    // The caption is left empty because the button carries its own label at the top and the price
    // at the bottom.
    auto* levelUp = MakeButton("LevelUpButton", wt, "", {0.5f, 0}, {0, 260}, {320, 130}, kButton);
    window->levelUpButton = levelUp;
    auto* levelUpLabel = Node("Label", levelUp->transform());
    Place(levelUpLabel, {0.5f, 1}, {0, -8}, {300, 60});
    window->levelUpButtonText = AddText(levelUpLabel, InventoryItemInfoWindow::kLevelUpText, 42);
    window->levelUpButtonText->raycastTarget = false;
    window->levelUpButtonActive = AddButtonActive(levelUp, window->levelUpButtonText.get());
    auto* costs = Node("Costs", levelUp->transform());
    Place(costs, {0.5f, 0}, {0, 8}, {300, 60});
    window->costItemsRoot = costs;
    // Both fields hold the same node, so switching off levelUpCostItem also hides the views under
    // costItemsRoot.
    window->levelUpCostItem = costs;
    for (int i = 0; i < kCostViews; ++i) {
        auto* cost = engine::Templates::Instantiate(kCostItemTemplate, costs->transform());
        // Views are centred with no offset, which suits a kCostViews of 1; a larger count would
        // stack them on one spot.
        Place(cost, {0.5f, 0.5f}, {0, 0}, {220, 60});
    }
    // The three buttons of the block stand at -330, 0 and 330; with widths of 280, 320 and 280 the
    // gaps are 30.
    window->maxLevelButton =
        MakeButton("MaxLevelButton", wt, "Max", {0.5f, 0}, {330, 260}, {280, 130}, kButtonDark, 42);

    // Equip or unequip for the inventory window's unit; only one shows.
    window->equipButton = MakeButton("EquipButton", wt, "Equip", {0.5f, 0}, {0, 80}, {500, 140}, kButton, 50);
    // Same place and size as the equip button and added later, so it would lie on top if both were
    // active.
    window->dequipButton = MakeButton("DequipButton", wt, "Unequip", {0.5f, 0}, {0, 80}, {500, 140}, kButtonDark, 50);
    return window;
}

ItemLevelDownWindow* ItemInfoWindowsBuilder::BuildItemLevelDownWindow(engine::Transform* windows) {
    RegisterTemplates();
    auto* window = MakeWindow<ItemLevelDownWindow>(windows, "Level down");
    auto* wt = window->transform();

    engine::Image* icon = nullptr;
    engine::Text* level = nullptr;
    BuildTile(wt, {-220, -260}, icon, level);
    window->equipmentItemIcon = icon;
    window->equipmentItemLevelText = level;
    auto* arrow = Node("Arrow", wt);
    Place(arrow, {0.5f, 1}, {0, -340}, {120, 80});
    AddText(arrow, ">", 80);
    // Overwrites icon and level, so the first tile's pair had to be stored before this call.
    BuildTile(wt, {220, -260}, icon, level);
    window->refaundEquipmentItemIcon = icon;
    window->refaundEquipmentItemLevelText = level;

    auto* note = Node("Note", wt);
    Place(note, {0.5f, 1}, {0, -540}, {900, 80});
    AddText(note, "The item returns to level 1. You get back:", 38);
    auto* rows = Node("Refund", wt);
    Place(rows, {0.5f, 1}, {0, -640}, {900, 80});
    window->refuandItemsRoot = rows;
    for (int i = 0; i < kRefundRows; ++i) {
        auto* cost = engine::Templates::Instantiate(kCostItemTemplate, rows->transform());
        // Centres the views for their count: two land at -130 and 130, leaving 40 between 220 wide
        // ones; three would land at -260, 0 and 260.
        Place(cost, {0.5f, 0.5f}, {(i - (kRefundRows - 1) * 0.5f) * 260, 0}, {220, 70});
    }
    window->levelDownButton =
        MakeButton("LevelDownButton", wt, "Level Down", {0.5f, 0}, {0, 120}, {500, 140}, kButton, 50);
    return window;
}

PersonageCharacteristicsWindow* ItemInfoWindowsBuilder::BuildPersonageCharacteristicsWindow(engine::Transform* windows) {
    RegisterTemplates();
    auto* window = MakeWindow<PersonageCharacteristicsWindow>(windows, "Characteristics");
    auto* viewport = Node("Viewport", window->transform());
    Stretch(viewport, {50, 50}, {50, 200});
    // Two rows to a line.
    auto* list = InventoryBuild::GridList(viewport->transform(), {480, kRowHeight}, {20, 4}, 2);
    auto* content = list->AddComponent<PersonageCharacteristicsContent>();
    // Made beside the list under the viewport, so the template is not one of the list's children.
    content->itemViewPrefab = InventoryBuild::RowTemplate(CharacteristicItem::kTemplateId, viewport->transform());
    window->content = content;
    return window;
}

}  // namespace qel
