/*
 * Assembles the slingshot's objects and wires their components to one another. Build first
 * registers the materials and the dot template, then makes the drag view, the trajectory dots, the
 * last-shot marker and the map mark, and finally the drag component that points at the first
 * three. The visuals for aiming and marking start hidden, by an inactive object or a disabled
 * renderer. The caller gets the controller on the root object.
 */
#include "battle/scenes/SlingshotSceneBuilder.h"

#include "battle/props/AlwaysLookAtCamera.h"
#include "battle/slingshot/SlingshotController.h"
#include "battle/slingshot/SlingshotDrag.h"
#include "battle/slingshot/SlingshotDragCalculator.h"
#include "battle/slingshot/SlingshotDragView.h"
#include "battle/slingshot/SlingshotLastShotDrawer.h"
#include "battle/slingshot/SlingshotMapMark.h"
#include "battle/slingshot/SlingshotTrajectoryDrawer.h"
#include "engine/BuildScope.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/Renderers.h"

namespace qel {
namespace {
// The label is created inactive, so whoever needs it must switch its object on, not just set the
// text.
engine::TextMesh* Label(const std::string& name, engine::Transform* parent, const engine::Color& color) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* text = go->AddComponent<engine::TextMesh>();
    text->textColor = color;
    text->characterSize = 0.6f;
    text->sortingOrder = 10;
    go->AddComponent<AlwaysLookAtCamera>();
    go->SetActive(false);
    return text;
}

engine::Transform* Flat(const std::string& name, engine::Transform* parent, const std::string& sprite, float size,
                        const engine::Color& tint) {
    auto* go = engine::GameObject::Create(name, parent);
    // Laid flat on the ground, so the arrow's x-y plane is the ground's x-z.
    go->transform()->setLocalEulerAngles({90, 0, 0});
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->size = {size, size};
    renderer->tint = tint;
    return go->transform();
}
}  // namespace

void SlingshotSceneBuilder::RegisterTemplates() {
    engine::Materials::Register({kLowPowerMaterial, engine::Color{0.5f, 0.5f, 0.5f, 0.6f}, true});
    engine::Materials::Register({kHighPowerMaterial, engine::Color{0, 1, 0, 1}, true});
    // The materials are registered on each call, but the template only once, so building a second
    // slingshot doesn't register it again.
    if (engine::Templates::IsRegistered(kDotTemplate)) return;
    engine::Templates::Register(kDotTemplate, [](engine::Transform* parent) {
        auto* go = engine::GameObject::Create("Dot", parent);
        auto* mesh = go->AddComponent<engine::MeshRenderer>();
        mesh->shape = engine::PrimitiveType::Sphere;
        mesh->size = {0.35f, 0.35f, 0.35f};
        mesh->castShadows = false;
        // The lookup happens when a dot is made, not when the template is registered. A dot starts
        // with the high-power look.
        mesh->material = engine::Materials::Get(kHighPowerMaterial);
        return go;
    });
}

SlingshotController* SlingshotSceneBuilder::Build(const SlingshotLayout& layout) {
    RegisterTemplates();
    // A named local, so it lasts until the function returns and spans all the object creation and
    // field wiring below.
    engine::BuildScope scope;
    auto* root = engine::GameObject::Create("Slingshot");
    auto* controller = root->AddComponent<SlingshotController>();

    auto* viewGo = engine::GameObject::Create("DragView", root->transform());
    auto* view = viewGo->AddComponent<SlingshotDragView>();
    view->dragHeight = layout.dragHeight;
    auto* spriteGo = engine::GameObject::Create("DragSprite", viewGo->transform());
    auto* sprite = spriteGo->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "SlingshotBand";
    sprite->size = {1, 0.25f};
    sprite->tint = engine::Color{1, 1, 1, 0.7f};
    spriteGo->SetActive(false);
    view->dragSprite = sprite;
    auto* lineGo = engine::GameObject::Create("DragLine", viewGo->transform());
    auto* line = lineGo->AddComponent<engine::LineRenderer>();
    line->startWidth = 0.08f;
    line->endWidth = 0.04f;
    line->material.unlit = true;
    // Only the renderer is switched off here and the object stays active, unlike the band sprite,
    // whose whole object is inactive.
    line->setEnabled(false);
    view->dragLineRenderer = line;
    // Both fields refer to the same line renderer.
    view->lineRendererMaterial = line;
    view->powerText = Label("DistanceText", viewGo->transform(), engine::Color::White());
    auto* circle = Flat("RangeCircle", viewGo->transform(), "SlingshotCircle", 2, engine::Color{1, 1, 1, 0.35f});
    circle->gameObject()->SetActive(false);
    view->circleSprite = circle;
    view->arrowSprite = Flat("Arrow", circle, "SlingshotArrow", 0.4f, engine::Color::White());
    // Flat has already turned the arrow by 90 degrees, but its parent circle is lying flat too,
    // and the two turns would add up to 180. Zeroing the local angles leaves the arrow in the
    // circle's plane. As a child it is also hidden along with the circle.
    view->arrowSprite->setLocalEulerAngles({0, 0, 0});

    auto* dotsGo = engine::GameObject::Create("Trajectory", root->transform());
    auto* dots = dotsGo->AddComponent<SlingshotTrajectoryDrawer>();
    dots->spherePrefab = kDotTemplate;
    dots->lowPowerMaterial = kLowPowerMaterial;
    dots->highPowerMaterial = kHighPowerMaterial;

    auto* lastGo = engine::GameObject::Create("LastShot", root->transform());
    auto* last = lastGo->AddComponent<SlingshotLastShotDrawer>();
    last->spherePrefab = kDotTemplate;
    last->powerText = Label("LastShotText", lastGo->transform(), engine::Color{1, 0.92f, 0.2f, 1});
    auto* marker = Flat("LastShotPoint", lastGo->transform(), "SlingshotLastShot", 1.2f, engine::Color{1, 0.9f, 0.2f, 0.8f});
    marker->gameObject()->SetActive(false);
    last->pointTr = marker;

    // The map mark has no parent, so it keeps its own world position and doesn't move with the
    // slingshot's root.
    auto* markGo = engine::GameObject::Create("MapMark");
    markGo->transform()->setPosition(layout.mapMarkPosition);
    auto* mark = markGo->AddComponent<SlingshotMapMark>();
    auto* markTr = engine::GameObject::Create("Mark", markGo->transform());
    mark->tr = markTr->transform();
    mark->markTest = Label("MarkText", markTr->transform(), engine::Color::White());
    // Label hides its object, so it is switched on again here. The mark's parent object is
    // switched off below, and that alone then shows or hides mark and text together.
    mark->markTest->gameObject()->SetActive(true);
    mark->markTest->transform()->setLocalPosition({0, 1.5f, 0});
    // A sibling of the mark, not its child, so it stays active while the mark is hidden.
    auto* height = engine::GameObject::Create("HeightPoint", markGo->transform());
    mark->heightPoint = height->transform();
    markTr->SetActive(false);

    // Built last because it takes pointers to the view, the dots and the last-shot drawer. The
    // calculator is added first so that the lookup below finds it on the same object.
    auto* dragGo = engine::GameObject::Create("Drag", root->transform());
    dragGo->AddComponent<SlingshotDragCalculator>();
    auto* drag = dragGo->AddComponent<SlingshotDrag>();
    drag->dragCalculator = dragGo->GetComponent<SlingshotDragCalculator>();
    drag->dragView = view;
    drag->trajectoryDrawer = dots;
    drag->lastShotDrawer = last;
    return controller;
}

}  // namespace qel
