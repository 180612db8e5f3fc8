/*
 * Assembles nodes that several windows reuse and wires component fields to them, leaving the
 * filling of lists to the callers. BagPanel makes its list through GridList and hands back panel,
 * list and viewport, because the caller still has to add the list component and store it in the
 * panel's wContent. BelongsView works on a tile that already exists.
 */
#include "inventory/windows/builders/InventoryBuild.h"

#include "engine/Templates.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "inventory/windows/BagItemPanel.h"
#include "inventory/windows/BagTab.h"
#include "inventory/windows/EquipmentBelongsView.h"
#include "ui/builders/UiBuild.h"

namespace qel {

engine::GameObject* InventoryBuild::GridList(engine::Transform* parent, engine::Vector2 cell, engine::Vector2 spacing,
                                             int columns) {
    auto* list = uibuild::Node("Content", parent);
    auto* rt = engine::RectOf(list);
    rt->setAnchors({0, 1}, {0, 1});
    rt->setPivot({0, 1});
    rt->setAnchoredPosition({10, -10});
    auto* grid = list->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = spacing;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    return list;
}

// Gives null when Instantiate returns nothing, so the id has to be registered before a builder
// calls this.
engine::RectTransform* InventoryBuild::RowTemplate(const std::string& templateId, engine::Transform* parent) {
    auto* sample = engine::Templates::Instantiate(templateId, parent);
    if (!sample) return nullptr;
    sample->setName("RowTemplate");
    sample->SetActive(false);
    return engine::RectOf(sample);
}

InventoryBuild::BagParts InventoryBuild::BagPanel(engine::GameObject* bag, float tileSize, int columns) {
    using namespace uibuild;
    BagParts parts;
    parts.panel = bag->AddComponent<BagItemPanel>();
    const struct {
        EquipmentType type;
        const char* name;
    } tabs[] = {
        {EquipmentType::Weapon, "Weapon"}, {EquipmentType::Gloves, "Gloves"}, {EquipmentType::Head, "Head"},
        {EquipmentType::Chest, "Chest"},   {EquipmentType::Boots, "Boots"},
    };
    // One mark as wide as a tab serves the five of them; it starts switched off, in the middle
    // column.
    auto* focus = Node("TabFocus", bag->transform());
    Place(focus, {0.5f, 1}, {0, -84}, {190, 8});
    parts.panel->tabFocusImage = AddImage(focus, kButton, false);
    focus->SetActive(false);
    for (int i = 0; i < 5; ++i) {
        // Columns are 205 apart around the centre: i = 0 gives -410, i = 2 gives 0, i = 4 gives
        // 410, so 190 wide tabs leave gaps of 15.
        auto* button = MakeButton(std::string(tabs[i].name) + "Tab", bag->transform(), tabs[i].name, {0.5f, 1},
                                  {(i - 2) * 205.0f, 0}, {190, 80}, kButtonDark, 34);
        // The tabs are not stored in the panel; they are reachable as children of the bag.
        auto* tab = button->gameObject()->AddComponent<BagTab>();
        tab->tabButton = button;
        tab->equipmentType = tabs[i].type;
    }
    auto* viewport = Node("Viewport", bag->transform());
    Stretch(viewport, {0, 0}, {0, 100});
    AddImage(viewport, kPanel);
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    // The list hangs under the viewport and becomes the scroll content, so dragging moves the grid
    // while the viewport stays.
    parts.list = GridList(viewport->transform(), {tileSize, tileSize}, {5, 5}, columns);
    parts.viewport = engine::RectOf(viewport);
    scroll->content = engine::RectOf(parts.list);
    scroll->viewport = parts.viewport;
    return parts;
}

EquipmentBelongsView* InventoryBuild::BelongsView(engine::Transform* tile) {
    using namespace uibuild;
    auto* view = tile->gameObject()->AddComponent<EquipmentBelongsView>();
    auto* badge = Node("Owner", tile);
    Place(badge, {0, 0}, {4, 4}, {56, 56});
    AddImage(badge, kButtonDark, false);
    auto* icon = Node("Icon", badge->transform());
    Stretch(icon, {4, 4}, {4, 4});
    view->iconImage = AddImage(icon, engine::Color::White(), false);
    view->badge = badge;
    // The icon is the badge's child, so this hides both.
    badge->SetActive(false);
    return view;
}

}  // namespace qel
