/*
 * Builds two kinds of building from one shared function, with a flag choosing between a tall tower
 * and a low hall. Logic components go on the root and are handed to InGameBuilding by pointer,
 * while the model, the cooldown bar and the level-up marker hang below as separate children. The
 * drawn boxes carry no colliders, so the model is purely visual.
 */
#include "battle/templates/BuildingTemplates.h"

#include "battle/abilities/Abilities.h"
#include "battle/bars/BuildingIndCooldown.h"
#include "battle/bars/BuildingLvlUp.h"
#include "battle/buildings/InGameBuilding.h"
#include "combat/spells/SpellCaster.h"
#include "combat/stats/Characteristics.h"
#include "core/pool/PrefabComponent.h"
#include "engine/World.h"
#include "engine/render/Renderers.h"

#include <string>

namespace qel {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The object stays at its parent's origin and only the mesh is shifted by its offset. Code that
// reads the transform's position will not find the box's centre there.
void Box(const std::string& name, engine::Transform* parent, const Vector3& centre, const Vector3& size,
         const Color& color) {
    auto* go = GameObject::Create(name, parent);
    auto* mr = go->AddComponent<engine::MeshRenderer>();
    mr->shape = engine::PrimitiveType::Box;
    mr->size = size;
    mr->offset = centre;
    mr->SetColor(color);
}

// The caller passes the same id it registers the builder under, because it is stored as the
// object's UniqueId.
GameObject* Building(engine::Transform* parent, const char* templateId, const char* name, bool tower,
                     const Color& color) {
    auto* go = GameObject::Create(name, parent);
    auto* prefab = go->AddComponent<PrefabComponent>();
    prefab->UniqueId = templateId;
    prefab->CanPool = false;
    auto* stats = go->AddComponent<Characteristics>();
    auto* caster = go->AddComponent<SpellCaster>();
    auto* abilities = go->AddComponent<Abilities>();
    auto* building = go->AddComponent<InGameBuilding>();
    building->characteristics = stats;
    building->spellCaster = caster;
    building->abilities = abilities;

    auto* view = GameObject::Create("View", go->transform());
    // InGameBuilding gets the model's parent only. The bar and the marker are its siblings, so
    // moving or scaling the view leaves them alone.
    building->view = view->transform();
    Box("Base", view->transform(), {0, 0.15f, 0}, {2.2f, 0.3f, 2.2f}, Color(0.45f, 0.42f, 0.38f, 1));
    // The parts are stacked without gaps on the base, whose top is at 0.3. The tower runs from 0.3
    // to 2.9 and its top from 2.9 to 3.2; the hall runs from 0.3 to 1.5 and its roof from 1.5 to
    // 1.8.
    if (tower) {
        Box("Tower", view->transform(), {0, 1.6f, 0}, {0.9f, 2.6f, 0.9f}, color);
        Box("Top", view->transform(), {0, 3.05f, 0}, {1.3f, 0.3f, 1.3f}, color);
    } else {
        Box("Hall", view->transform(), {0, 0.9f, 0}, {1.9f, 1.2f, 1.4f}, color);
        Box("Roof", view->transform(), {0, 1.65f, 0}, {2.1f, 0.3f, 1.6f}, Color(0.35f, 0.22f, 0.15f, 1));
    }

    // The cooldown bar floats above the model, its fill growing from the left.
    auto* bar = GameObject::Create("CooldownBar", go->transform());
    // Both heights leave 0.6 above the model: 3.8 over the tower's 3.2 and 2.4 over the hall's
    // 1.8. Changing a box's height means changing this too.
    bar->transform()->setLocalPosition({0, tower ? 3.8f : 2.4f, 0});
    auto* back = GameObject::Create("Back", bar->transform());
    back->AddComponent<engine::SpriteRenderer>()->tint = Color(0.1f, 0.1f, 0.1f, 0.8f);
    back->transform()->setLocalScale({1.0f, 0.12f, 1});
    auto* fill = GameObject::Create("Fill", bar->transform());
    fill->AddComponent<engine::SpriteRenderer>()->tint = Color(1, 0, 0, 1);
    auto* cooldown = bar->AddComponent<BuildingIndCooldown>();
    // The bar's script receives just the fill's transform; the dark back keeps the fixed scale set
    // above.
    cooldown->fillTransform = fill->transform();
    building->cooldown = cooldown;

    auto* lvlUp = GameObject::Create("LvlUp", go->transform());
    auto* marker = lvlUp->AddComponent<BuildingLvlUp>();
    auto* sprite = lvlUp->AddComponent<engine::SpriteRenderer>();
    sprite->tint = Color(0.3f, 1, 0.4f, 1);
    marker->lvlUpSprite = sprite;
    // The marker starts hidden but its object stays active, so showing it takes only enabling the
    // sprite.
    sprite->setEnabled(false);
    building->lvlUp = marker;
    return go;
}

}  // namespace

void BuildingTemplates::Register() {
    engine::Templates::Register(kBarrackTemplate, [](engine::Transform* parent) {
        return Building(parent, kBarrackTemplate, "Barrack", false, engine::Color(0.55f, 0.40f, 0.28f, 1));
    });
    engine::Templates::Register(kTowerTemplate, [](engine::Transform* parent) {
        return Building(parent, kTowerTemplate, "Tower", true, engine::Color(0.50f, 0.52f, 0.58f, 1));
    });
}

}  // namespace qel
