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
#include "ui/builders/UiBuild.h"

#include <string>
#include <utility>

namespace qel {
namespace {

using namespace uibuild;

const engine::Color kTileBack{0.35f, 0.42f, 0.55f, 1};
const engine::Color kNew{0.95f, 0.25f, 0.2f, 1};

// The drawing of one item filling its parent; its group fades it.
EquipmentItem* BuildEquipmentItem(engine::GameObject* go) {
    auto* item = go->AddComponent<EquipmentItem>();
    item->bgImage = AddImage(go, kTileBack);
    auto* icon = Node("Icon", go->transform());
    Stretch(icon, {20, 44}, {20, 16});
    item->itemIconImage = AddImage(icon, engine::Color(1, 1, 1, 1), false);
    auto* level = Node("Level", go->transform());
    Place(level, {0.5f, 0}, {0, 4}, {170, 40});
    item->levelText = AddText(level, "Lv.1", 32);
    item->levelText->raycastTarget = false;
    return item;
}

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
    Place(go, {0, 1}, {0, 0}, {InventoryWindowBuilder::kTileSize, InventoryWindowBuilder::kTileSize});
    auto* tile = go->AddComponent<InventoryItem>();
    tile->equipmentItem = BuildEquipmentItem(go);
    tile->itemButton = go->AddComponent<engine::Button>();
    tile->newPointerShowable = BuildMark(go->transform(), "New", {1, 1}, kNew);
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
}

InventoryWindow* InventoryWindowBuilder::BuildInventoryWindow(engine::Transform* windows) {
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
        auto* drawing = Node("Item", frame->transform());
        Stretch(drawing);
        HiddenGroup(drawing);
        tile->showable = drawing->GetComponent<ShowableComponent>();
        tile->equipmentItem = BuildEquipmentItem(drawing);
        tile->equipmentItem->showable = tile->showable;
        tile->canLevelUpImage = BuildMark(frame->transform(), "CanLevelUp", {0, 1}, engine::Color(0.3f, 0.9f, 0.3f, 1));
        tile->newItemShowable = BuildMark(frame->transform(), "New", {1, 1}, kNew);
    }

    // Actions.
    window->mergeButton = MakeButton("MergeButton", wt, "Merge", {0.5f, 1}, {-260, -790}, {320, 110}, kButton, 44);
    window->unequipALlButton =
        MakeButton("UnequipAllButton", wt, "Unequip All", {0.5f, 1}, {80, -790}, {320, 110}, kButtonDark, 40);
    window->weaponsButton = MakeButton("WeaponsButton", wt, "Weapons", {0.5f, 1}, {380, -790}, {240, 110}, kButtonDark, 40);

    // The bag: tabs over a scrolling grid.
    auto* bag = Node("BagItemPanel", wt);
    Stretch(bag, {20, 20}, {20, 920});
    auto* bagPanel = bag->AddComponent<BagItemPanel>();
    window->bagItemPanel = bagPanel;
    const std::pair<EquipmentType, const char*> tabs[] = {
        {EquipmentType::Weapon, "Weapon"}, {EquipmentType::Gloves, "Gloves"}, {EquipmentType::Head, "Head"},
        {EquipmentType::Chest, "Chest"},   {EquipmentType::Boots, "Boots"},
    };
    auto* focus = Node("TabFocus", bag->transform());
    Place(focus, {0.5f, 1}, {0, -84}, {190, 8});
    bagPanel->tabFocusImage = AddImage(focus, kButton, false);
    focus->SetActive(false);
    for (int i = 0; i < 5; ++i) {
        auto* button = MakeButton(std::string(tabs[i].second) + "Tab", bag->transform(), tabs[i].second, {0.5f, 1},
                                  {(i - 2) * 205.0f, 0}, {190, 80}, kButtonDark, 34);
        auto* tab = button->gameObject()->AddComponent<BagTab>();
        tab->tabButton = button;
        tab->equipmentType = tabs[i].first;
    }
    auto* viewport = Node("Viewport", bag->transform());
    Stretch(viewport, {0, 0}, {0, 100});
    AddImage(viewport, kPanel);
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* list = Node("Content", viewport->transform());
    auto* rt = engine::RectOf(list);
    rt->setAnchors({0, 1}, {0, 1});
    rt->setPivot({0, 1});
    rt->setAnchoredPosition({10, -10});
    auto* grid = list->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kTileSize, kTileSize};
    grid->spacing = {5, 5};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = InventoryEquipmentContent::kColumns;
    auto* content = list->AddComponent<InventoryEquipmentContent>();
    content->viewportContent = engine::RectOf(viewport);
    scroll->content = rt;
    scroll->viewport = engine::RectOf(viewport);
    bagPanel->content = content;
    // The row template's measure: one tile, kept switched off outside the list.
    auto* sample = engine::Templates::Instantiate(InventoryItem::kTemplateId, bag->transform());
    sample->setName("RowTemplate");
    sample->SetActive(false);
    content->itemViewPrefab = engine::RectOf(sample);
    return window;
}

}  // namespace qel
