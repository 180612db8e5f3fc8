/*
 * Builds two poolable pointers of different kinds: a screen-space widget made of nested UI nodes,
 * and a world-space arrow made of two meshes. The widget's builder hands each image to
 * TargetLocationItem, which drives them afterwards. The arrow gets no behaviour here, so whoever
 * spawns it has to place it.
 */
#include "battle/templates/MarkerTemplates.h"

#include "battle/markers/TargetLocationItem.h"
#include "core/pool/PrefabComponent.h"
#include "engine/World.h"
#include "engine/render/Renderers.h"
#include "ui/builders/UiBuild.h"

namespace qel {
namespace {
using engine::Vector2;

// The root is a zero-sized holder, and everything visible sits under Body. That way the marker's
// logic can stay on the root while the body moves and fades.
engine::GameObject* BuildTargetMarker(engine::Transform* parent) {
    auto* root = uibuild::Node("TargetLocationItem", parent);
    auto* prefab = root->AddComponent<PrefabComponent>();
    prefab->UniqueId = MarkerTemplates::kTargetMarkerTemplate;
    prefab->CanPool = true;
    uibuild::Place(root, {0, 0}, {0, 0}, {0, 0});
    auto* item = root->AddComponent<TargetLocationItem>();

    // The first child is the part that moves, fades and is punched.
    auto* body = uibuild::Node("Body", root->transform());
    // Keep this the first node created under the root, since its place among the children matters.
    // Further parts belong inside Body.
    uibuild::Place(body, {0, 0}, {0, 0}, {110, 110});
    uibuild::HiddenGroup(body);
    item->showable = body->AddComponent<ShowableComponent>();

    auto* glow = uibuild::Node("Glow", body->transform());
    uibuild::Place(glow, {0.5f, 0.5f}, {0, 0}, {150, 150});
    uibuild::AddImage(glow, engine::Color(1, 1, 0.7f, 0.8f), false);
    // The glow is handed over as a CanvasGroup and not as an image, so its opacity can change
    // separately from the body's and without touching the image's colour.
    item->glowImage = glow->AddComponent<engine::CanvasGroup>();

    auto* arrow = uibuild::Node("Arrow", body->transform());
    uibuild::Place(arrow, {0.5f, 0.5f}, {0, 0}, {130, 130});
    auto* arrowImage = uibuild::AddImage(arrow, engine::Color::White(), false);
    arrowImage->sprite = "TargetArrow";
    // The arrow is a node of its own beside the border and the icon, so turning it leaves the icon
    // upright.
    item->rotateImage = arrowImage;

    auto* border = uibuild::Node("Border", body->transform());
    // Border and icon share the body's centre with the larger arrow and glow. The sizes step down
    // from 150 through 130 and 100 to 70, so each outer part shows around the inner one.
    uibuild::Place(border, {0.5f, 0.5f}, {0, 0}, {100, 100});
    item->borderImage = uibuild::AddImage(border, engine::Color::White(), false);
    auto* icon = uibuild::Node("Icon", body->transform());
    uibuild::Place(icon, {0.5f, 0.5f}, {0, 0}, {70, 70});
    item->iconImage = uibuild::AddImage(icon, engine::Color::White(), false);
    return root;
}

engine::GameObject* BuildTutorialArrow(engine::Transform* parent) {
    auto* root = engine::GameObject::Create("TutorialArrow", parent);
    auto* prefab = root->AddComponent<PrefabComponent>();
    prefab->UniqueId = MarkerTemplates::kTutorialArrowTemplate;
    prefab->CanPool = true;
    // A shaft and a head pointing down at the point, lit by nothing so it reads from afar.
    auto add = [&](const char* name, engine::PrimitiveType shape, engine::Vector3 size, engine::Vector3 at,
                   engine::Vector3 euler) {
        auto* part = engine::GameObject::Create(name, root->transform());
        part->transform()->setLocalPosition(at);
        part->transform()->setLocalEulerAngles(euler);
        auto* r = part->AddComponent<engine::MeshRenderer>();
        r->shape = shape;
        r->size = size;
        r->material.name = "TutorialArrow";
        r->material.color = engine::Color(1, 0.85f, 0.1f, 1);
        r->material.unlit = true;
    };
    add("Shaft", engine::PrimitiveType::Cylinder, {0.35f, 0.6f, 0.35f}, {0, 1.4f, 0}, {0, 0, 0});
    // Tilting the cube by 45 degrees about two axes makes it lead with a corner instead of a face,
    // which serves as the arrow's tip. It sits below the shaft, at 0.5 against 1.4, just over the
    // marked point at the root's origin.
    add("Head", engine::PrimitiveType::Box, {0.7f, 0.7f, 0.7f}, {0, 0.5f, 0}, {45, 0, 45});
    return root;
}
}  // namespace

void MarkerTemplates::Register() {
    engine::Templates::Register(kTargetMarkerTemplate, [](engine::Transform* p) { return BuildTargetMarker(p); });
    engine::Templates::Register(kTutorialArrowTemplate, [](engine::Transform* p) { return BuildTutorialArrow(p); });
}

}  // namespace qel
