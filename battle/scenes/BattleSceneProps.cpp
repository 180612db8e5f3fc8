/*
 * Furnishes a battle level with an ambient light, a pair of swinging doors in one trench and a
 * spinning vane. Build makes the three in turn from the layout and the field's width; none reads
 * anything from another. The visible pieces are boxes sized through their renderers, and the
 * behaviour comes from a component on each prop.
 */
#include "battle/scenes/BattleSceneProps.h"

#include "battle/props/Rotate360Component.h"
#include "battle/props/SaloonDoorsDT.h"
#include "battle/props/SceneLightingEnvironmentSettings.h"
#include "battle/scenes/BattleLevelScenes.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderers.h"

namespace qel {
namespace {
using engine::Vector3;

// Half the trench's width, as its walls stand.
constexpr float kTrenchHalfWidth = 2.2f;

void Draw(engine::GameObject* go, const Vector3& size, const Vector3& offset, const engine::Color& color) {
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->shape = engine::PrimitiveType::Box;
    r->size = size;
    r->offset = offset;
    r->material.name = go->name();
    r->material.color = color;
}

// Two leaves hinged on the trench's walls, meeting in the middle; walkers pass through the
// trigger and swing them. They have no colliders of their own, so nothing is blocked.
void SaloonDoors(const BattleLevelLayout& layout) {
    const float width = static_cast<float>(layout.pointCount - 1) * layout.spacing;
    // One and a half spacings in from the left end of a row centred on x = 0. With six points 2
    // apart, width is 10 and x is -5 + 3 = -2; a trench distance of 16 puts z at -8.
    const float x = -0.5f * width + 1.5f * layout.spacing;
    const float z = -0.5f * layout.trenchDistance;
    auto* root = engine::GameObject::Create("SaloonDoors");
    root->transform()->setPosition({x, 0, z});
    // Passers walk along the trench, so the doors face along x.
    root->transform()->setEulerAngles({0, 90, 0});
    const engine::Color wood{0.55f, 0.36f, 0.2f, 1};
    const float leaf = kTrenchHalfWidth - 0.05f;
    auto* left = engine::GameObject::Create("Left", root->transform());
    left->transform()->setLocalPosition({-kTrenchHalfWidth, 0, 0});
    // The half-leaf offset puts the hinge edge on the object's origin, so turning the transform
    // swings the leaf about the wall. A leaf is 2.15 long from a hinge at 2.2, which leaves a 0.1
    // gap in the middle.
    Draw(left, {leaf, 1.1f, 0.08f}, {leaf / 2, 1.0f, 0}, wood);
    auto* right = engine::GameObject::Create("Right", root->transform());
    right->transform()->setLocalPosition({kTrenchHalfWidth, 0, 0});
    Draw(right, {leaf, 1.1f, 0.08f}, {-leaf / 2, 1.0f, 0}, wood);
    auto* trigger = root->AddComponent<engine::BoxCollider>();
    trigger->setIsTrigger(true);
    // In the turned root's space x runs across the trench, so the trigger reaches from wall to
    // wall and is 1 deep along the walk.
    trigger->setSize({2 * kTrenchHalfWidth, 2, 1});
    trigger->setCenter({0, 1, 0});
    auto* doors = root->AddComponent<SaloonDoorsDT>();
    doors->collider = trigger;
    doors->leftDoor = left->transform();
    doors->rightDoor = right->transform();
}

void WeatherVane(float span) {
    auto* pole = engine::GameObject::Create("WeatherVane");
    pole->transform()->setPosition({0.5f * span - 1.5f, 0, 0});
    Draw(pole, {0.12f, 3, 0.12f}, {0, 1.5f, 0}, engine::Color(0.35f, 0.35f, 0.38f, 1));
    auto* vane = engine::GameObject::Create("Vane", pole->transform());
    // The pole's mesh is lifted by half its height, so its top is at local y = 3, where the vane
    // sits.
    vane->transform()->setLocalPosition({0, 3, 0});
    Draw(vane, {1.4f, 0.1f, 0.25f}, {0, 0, 0}, engine::Color(0.85f, 0.2f, 0.15f, 1));
    vane->AddComponent<Rotate360Component>()->rotationSpeed = 4;
}
}  // namespace

void BattleSceneProps::Build(const BattleLevelLayout& layout, float span) {
    auto* light = engine::GameObject::Create("LightingEnvironment")->AddComponent<SceneLightingEnvironmentSettings>();
    light->sceneLightihgSettings.sceneName = layout.scene;
    light->sceneLightihgSettings.skyColor = engine::Color(0.62f, 0.70f, 0.82f, 1);
    light->sceneLightihgSettings.equatorColor = engine::Color(0.55f, 0.52f, 0.45f, 1);
    light->sceneLightihgSettings.groundColor = engine::Color(0.32f, 0.27f, 0.2f, 1);
    SaloonDoors(layout);
    WeatherVane(span);
}

}  // namespace qel
