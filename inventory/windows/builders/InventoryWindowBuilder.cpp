/*
 * Builds the node tree of the inventory window and the two tile templates its lists copy.
 * BuildInventoryWindow registers the templates, then lays out the unit's panel with its equipment
 * slots, the paging and action buttons, the bag and the resource page, storing references in the
 * window and its panels as it goes. BuildEquipmentItem draws the item for bag tiles and slots, so
 * a change there alters both. Texts get placeholders and marks start hidden; no player data is
 * read here.
 */
#include "inventory/windows/builders/InventoryWindowBuilder.h"

#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "inventory/windows/BagItemPanel.h"
#include "inventory/windows/BagTab.h"
#include "inventory/windows/EquipmentItem.h"
#include "inventory/windows/InventoryEquipmentContent.h"
#include "inventory/windows/InventoryItem.h"
#include "inventory/windows/InventoryWindow.h"
#include "inventory/windows/PersonageItem.h"
#include "inventory/windows/PersonageItemPanel.h"
#include "inventory/windows/builders/InventoryBuild.h"
#include "inventory/windows/ResourceContent.h"
#include "inventory/windows/ResourceItem.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/Controls.h"

#include <string>
#include <utility>

namespace qel {
namespace {

using namespace uibuild;

const engine::Color kTileBack{0.35f, 0.42f, 0.55f, 1};
const engine::Color kNew{0.95f, 0.25f, 0.2f, 1};

// The drawing of one item filling its parent; its group fades it.
}  // namespace

// Stacks the layers in child order, later ones over earlier ones, so moving a block changes what
// covers what. The caller sets the node's size and place. The showable field is left unset here; a
// slot fills it in afterwards.
EquipmentItem* InventoryWindowBuilder::BuildEquipmentItem(engine::GameObject* go) {
    auto* item = go->AddComponent<EquipmentItem>();
    // The one layer made without the false flag: it takes the taps for the tile, while the layers
    // above let them through.
    item->bgImage = AddImage(go, kTileBack);
    // The frame the bump tints, behind the rarity's layers.
    auto* back = Node("Back", go->transform());
    Stretch(back, {4, 4}, {4, 4});
    item->backImage = AddImage(back, engine::Color::White(), false);
    auto* glow = Node("Glow", go->transform());
    Stretch(glow, {8, 8}, {8, 8});
    item->glowImage = AddImage(glow, engine::Color(1, 1, 1, 0.2f), false);
    auto* light = Node("Light", go->transform());
    Place(light, {0.5f, 1}, {0, -8}, {150, 16});
    item->lightImage = AddImage(light, engine::Color(1, 1, 1, 0.3f), false);
    auto* corner = Node("CornerDeco", go->transform());
    Place(corner, {0, 0}, {0, 0}, {36, 36});
    item->cornerDecoImage = AddImage(corner, kTileBack, false);
    auto* icon = Node("Icon", go->transform());
    // The level text is 4 up and 40 high, ending at 44, so the bottom inset of 44 keeps the icon
    // clear of it.
    Stretch(icon, {20, 44}, {20, 16});
    item->itemIconImage = AddImage(icon, engine::Color(1, 1, 1, 1), false);
    // Both fields name the same image, so a sprite or colour set through one shows through the
    // other.
    item->iconImage = item->itemIconImage;
    auto* typeBack = Node("TypeBack", go->transform());
    Place(typeBack, {0, 1}, {6, -6}, {44, 44});
    item->typeBackImage = AddImage(typeBack, kTileBack, false);
    auto* typeIcon = Node("TypeIcon", typeBack->transform());
    Stretch(typeIcon, {4, 4}, {4, 4});
    item->typeIconImage = AddImage(typeIcon, engine::Color::White(), false);
    auto* level = Node("Level", go->transform());
    Place(level, {0.5f, 0}, {0, 4}, {170, 40});
    item->levelText = AddText(level, "Lv.1", 32);
    item->levelText->raycastTarget = false;
    return item;
}

namespace {

// Makes a 40 by 40 mark in the corner given by the anchor, switched off until its owner shows it.
// It takes no taps, so the tile under it stays clickable.
engine::GameObject* BuildMark(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                              engine::Color color) {
    auto* mark = Node(name, parent);
    Place(mark, anchor, {0, 0}, {40, 40});
    AddImage(mark, color, false);
    mark->SetActive(false);
    return mark;
}

engine::GameObject* BuildInventoryItem(engine::Transform* parent) {
    auto* go = Node("InventoryItem", parent);
    // The position is a starting value that a grid list overrides. The size counts, because the
    // row template is a copy of this tile standing outside the grid.
    Place(go, {0, 1}, {0, 0}, {InventoryWindowBuilder::kTileSize, InventoryWindowBuilder::kTileSize});
    auto* tile = go->AddComponent<InventoryItem>();
    tile->equipmentItem = InventoryWindowBuilder::BuildEquipmentItem(go);
    tile->itemButton = go->AddComponent<engine::Button>();
    tile->newPointerShowable = BuildMark(go->transform(), "New", {1, 1}, kNew);
    return go;
}

engine::GameObject* BuildResourceItem(engine::Transform* parent) {
    auto* go = Node("ResourceItem", parent);
    Place(go, {0, 1}, {0, 0}, {InventoryWindowBuilder::kResourceTileWidth, InventoryWindowBuilder::kResourceTileHeight});
    AddImage(go, kTileBack);
    auto* tile = go->AddComponent<ResourceItem>();
    tile->itemButton = go->AddComponent<engine::Button>();
    auto* icon = Node("Icon", go->transform());
    // The icon ends at 12 + 90 = 102 and the count starts at 110, leaving 8 between. With 10 kept
    // free at the right, a 240 wide tile gives the number 120.
    Place(icon, {0, 0.5f}, {12, 0}, {90, 90});
    tile->itemImage = AddImage(icon, engine::Color(1, 0.85f, 0.3f, 1), false);
    auto* count = Node("Count", go->transform());
    Stretch(count, {110, 0}, {10, 0});
    tile->countText = AddText(count, "0", 40, engine::TextAnchor::MiddleLeft);
    tile->countText->raycastTarget = false;
    return go;
}

struct SlotPlace {
    InventoryEquipmentSlotType slot;
    EquipmentType type;
    const char* name;
};

}  // namespace

void InventoryWindowBuilder::RegisterTemplates() {
    engine::Templates::Register(InventoryItem::kTemplateId, &BuildInventoryItem);
    engine::Templates::Register(ResourceItem::kTemplateId, &BuildResourceItem);
}

InventoryWindow* InventoryWindowBuilder::BuildInventoryWindow(engine::Transform* windows) {
    // Comes first because the RowTemplate calls below copy from both ids.
    RegisterTemplates();
    auto* window = MakeWindow<InventoryWindow>(windows, "Inventory", false);
    auto* wt = window->transform();

    // The unit: portrait, name, level, values and the five slots.
    auto* unit = Node("PersonageItemPanel", wt);
    Place(unit, {0.5f, 1}, {0, -160}, {1040, 600});
    auto* panel = unit->AddComponent<PersonageItemPanel>();
    window->personageItemPanel = panel;
    auto* ut = unit->transform();
    auto* portrait = Node("Portrait", ut);
    Place(portrait, {0.5f, 1}, {0, 0}, {260, 260});
    panel->personageImage = AddImage(portrait, kPanel, false);
    auto* name = Node("Name", ut);
    Place(name, {0.5f, 1}, {0, -270}, {600, 60});
    panel->nameText = AddText(name, "", 44);
    auto* lvlBack = Node("LevelBack", ut);
    Place(lvlBack, {0.5f, 1}, {-160, -20}, {80, 80});
    panel->lvlBackImage = AddImage(lvlBack, kButtonDark, false);
    panel->levelText = Label(lvlBack->transform(), "1", 40);
    auto* atk = Node("Attack", ut);
    Place(atk, {0, 1}, {20, -40}, {300, 60});
    panel->atkValueText = AddText(atk, "0", 44, engine::TextAnchor::MiddleLeft);
    auto* hp = Node("Health", ut);
    Place(hp, {0, 1}, {20, -110}, {300, 60});
    panel->hpValueText = AddText(hp, "0", 44, engine::TextAnchor::MiddleLeft);
    panel->characteristicDetailsButton =
        MakeButton("StatDetailsButton", ut, "i", {1, 1}, {-30, -30}, {90, 90}, kButtonDark, 48);

    // Left to right order on screen. It matches the tabs in InventoryBuild::BagPanel, which use
    // the same 205 step around the centre, so a slot stands in the same column as its tab; reorder
    // both together.
    const SlotPlace slots[] = {
        {InventoryEquipmentSlotType::Weapon, EquipmentType::Weapon, "WeaponSlot"},
        {InventoryEquipmentSlotType::Gloves, EquipmentType::Gloves, "GlovesSlot"},
        {InventoryEquipmentSlotType::Head, EquipmentType::Head, "HeadSlot"},
        {InventoryEquipmentSlotType::Chest, EquipmentType::Chest, "ChestSlot"},
        {InventoryEquipmentSlotType::Boots, EquipmentType::Boots, "BootsSlot"},
    };
    for (int i = 0; i < 5; ++i) {
        auto* frame = Node(slots[i].name, ut);
        Place(frame, {0.5f, 0}, {(i - 2) * 205.0f, 0}, {kTileSize, kTileSize});
        AddImage(frame, kBar);
        auto* tile = frame->AddComponent<PersonageItem>();
        tile->SlotType = slots[i].slot;
        tile->equipmentType = slots[i].type;
        tile->itemButton = frame->AddComponent<engine::Button>();
        // The item sits on its own child node, so an empty slot can hide it while the frame, the
        // button and the marks remain.
        auto* drawing = Node("Item", frame->transform());
        Stretch(drawing);
        HiddenGroup(drawing);
        // HiddenGroup has to come first: it puts the ShowableComponent on the node, to be fetched
        // here. Slot and drawing then share that one component.
        tile->showable = drawing->GetComponent<ShowableComponent>();
        tile->equipmentItem = InventoryWindowBuilder::BuildEquipmentItem(drawing);
        tile->equipmentItem->showable = tile->showable;
        tile->canLevelUpImage = BuildMark(frame->transform(), "CanLevelUp", {0, 1}, engine::Color(0.3f, 0.9f, 0.3f, 1));
        // In the corner opposite the level-up mark, so the two can show together.
        tile->newItemShowable = BuildMark(frame->transform(), "New", {1, 1}, kNew);
    }

    // Stepping through the unit's group.
    auto* paging = unit->AddComponent<LeftRightButtonsComponent>();
    paging->leftButton = MakeButton("PrevButton", ut, "<", {0.5f, 1}, {-250, -100}, {110, 110}, kButton, 56);
    paging->rightButton = MakeButton("NextButton", ut, ">", {0.5f, 1}, {250, -100}, {110, 110}, kButton, 56);
    // Takes the plain pointer out of the field, so the button must be stored before this line.
    paging->leftButtonActive = AddButtonActive(paging->leftButton.get());
    paging->rightButtonActive = AddButtonActive(paging->rightButton.get());
    window->leftRightButtonsComponent = paging;

    // Actions.
    window->mergeButton = MakeButton("MergeButton", wt, "Merge", {0.5f, 1}, {-260, -790}, {320, 110}, kButton, 44);
    window->unequipALlButton =
        MakeButton("UnequipAllButton", wt, "Unequip All", {0.5f, 1}, {80, -790}, {320, 110}, kButtonDark, 40);
    window->weaponsButton = MakeButton("WeaponsButton", wt, "Weapons", {0.5f, 1}, {380, -790}, {240, 110}, kButtonDark, 40);
    window->resourcePageButton =
        MakeButton("ResourcesButton", wt, "Resources", {0.5f, 1}, {-430, -790}, {200, 110}, kButtonDark, 34);

    // The bag: tabs over a scrolling grid.
    auto* bag = Node("BagItemPanel", wt);
    // The action buttons start 790 down and are 110 high, ending at 900; the top inset of 920
    // leaves 20 below them.
    Stretch(bag, {20, 20}, {20, 920});
    auto parts = InventoryBuild::BagPanel(bag, kTileSize, InventoryEquipmentContent::kColumns);
    window->bagItemPanel = parts.panel;
    auto* content = parts.list->AddComponent<InventoryEquipmentContent>();
    content->viewportContent = parts.viewport;
    // Set here and not in BagPanel, since the kind of list differs between the windows that share
    // the panel.
    parts.panel->wContent = content;
    // The row template's measure: one tile, kept switched off outside the list.
    content->itemViewPrefab = InventoryBuild::RowTemplate(InventoryItem::kTemplateId, bag->transform());

    // The resource page, in the bag's place when turned to.
    auto* page = Node("ResourcePage", wt);
    // Same insets as the bag, so the two cover the same area; neither is switched off here.
    Stretch(page, {20, 20}, {20, 920});
    AddImage(page, kPanel, false);
    auto* resourceList = InventoryBuild::GridList(page->transform(), {kResourceTileWidth, kResourceTileHeight}, {0, 0},
                                                  ResourceContent::kColumns);
    auto* resources = resourceList->AddComponent<ResourceContent>();
    // This page has no ScrollRect and is itself the list's viewport, while the bag passes the
    // separate node from BagPanel.
    resources->viewportContent = engine::RectOf(page);
    resources->itemViewPrefab = InventoryBuild::RowTemplate(ResourceItem::kTemplateId, page->transform());
    window->resourceContent = resources;
    window->resourcePage = page;
    return window;
}

}  // namespace qel
