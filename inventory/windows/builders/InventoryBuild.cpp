#include "inventory/windows/builders/InventoryBuild.h"

#include "engine/Templates.h"
#include "engine/ui/UI.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/Controls.h"

namespace qel {

ButtonActive* InventoryBuild::AddButtonActive(engine::Button* button, engine::Text* text) {
    auto* active = button->gameObject()->AddComponent<ButtonActive>();
    active->button = button;
    active->buttonText = text;
    active->activeButtonSprite = "ButtonActive";
    active->nonActiveButtonSprite = "ButtonInactive";
    active->activeButtonSpriteColor = uibuild::kButton;
    active->nonActiveButtonSpriteColor = uibuild::kButtonDark;
    return active;
}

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

engine::RectTransform* InventoryBuild::RowTemplate(const std::string& templateId, engine::Transform* parent) {
    auto* sample = engine::Templates::Instantiate(templateId, parent);
    if (!sample) return nullptr;
    sample->setName("RowTemplate");
    sample->SetActive(false);
    return engine::RectOf(sample);
}

}  // namespace qel
