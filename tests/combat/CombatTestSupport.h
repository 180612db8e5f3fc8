/*
 * Assembles ready-made combat units and effect data for the tests. CombatTest prepares the game
 * before each test by pointing the resource root at the fixtures, seeding the random generator and
 * registering the templates. MakeUnit then turns a UnitOptions into a live object and returns a
 * Unit that points at its parts, and MakeEffect supplies the data a test hands to the unit's
 * receiver. The resource root is shared state, so TearDown puts it back after the base class has
 * finished.
 */
#pragma once
// Units for combat tests: built from the fixture entities under tests/fixtures/combat, on a
// fresh game with the virtual clock and a seeded generator.
#include "TestPaths.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/health/Mana.h"
#include "combat/health/Shield.h"
#include "combat/stats/Characteristics.h"
#include "combat/templates/CombatTemplates.h"
#include "combat/views/HitProtection.h"
#include "combat/views/PushingOnHit.h"
#include "core/pool/PrefabComponent.h"
#include "core/registry/IDComponent.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderers.h"
#include "support/Fresh.h"

#include <string>

namespace qel::test {

inline constexpr int kAlly = 9001;
inline constexpr int kEnemy = 9002;
inline constexpr int kStatsUnit = 9003;
inline constexpr int kBareUnit = 9004;
inline constexpr const char* kParticleTemplate = "9100000000001";

// Tests fill this with designated initializers, which C++ requires in declaration order, so moving
// a field breaks the calls that name it.
struct UnitOptions {
    int entity = kAlly;
    HealthType side = HealthType::Ally;
    bool shield = true;
    bool mana = true;
    bool receiver = true;
    bool protection = false;
    bool pushing = false;
    bool views = false;
    bool autoHeal = false;
    bool regenerationOnTurn = false;
    // Health takes this key as it is and mana takes it with a suffix: "Unit" gives "Unit_Mana",
    // while an empty key leaves both empty.
    std::string saveKey;
    std::string name = "Unit";
};

// Plain pointers that own nothing. A part the options left out stays null, and the pointers dangle
// once the object is destroyed.
struct Unit {
    engine::GameObject* go = nullptr;
    Health* health = nullptr;
    Characteristics* stats = nullptr;
    Shield* shield = nullptr;
    Mana* mana = nullptr;
    EffectReceiver* receiver = nullptr;
    HitProtection* protection = nullptr;
};

class CombatTest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        PrepareGame();
    }
    // The fixture data, the seed and the templates, again after a reset within a test.
    static void PrepareGame() {
        engine::Resources::SetRoot(std::string(QEL_TEST_FIXTURES) + "/combat");
        engine::Random::InitState(7);
        CombatTemplates::Register();
        engine::Templates::Register(kParticleTemplate, [](engine::Transform* parent) {
            auto* go = engine::GameObject::Create("EffectView", parent);
            auto* prefab = go->AddComponent<PrefabComponent>();
            prefab->UniqueId = kParticleTemplate;
            prefab->CanPool = true;
            go->AddComponent<engine::ParticleSystem>();
            return go;
        });
    }
    void TearDown() override {
        Fresh::TearDown();
        engine::Resources::ResetRoot();
    }

public:
    static Unit MakeUnit(const UnitOptions& o = {}) {
        Unit u;
        {
            // The ID, save keys and shield link are assigned after their components are added, so
            // the whole assembly stays inside one scope that closes before the side is set or the
            // unit is used.
            engine::BuildScope scope;
            u.go = engine::GameObject::Create(o.name);
            u.go->AddComponent<IDComponent>()->ID = o.entity;
            u.stats = u.go->AddComponent<Characteristics>();
            if (o.shield) u.shield = u.go->AddComponent<Shield>();
            if (o.mana) {
                u.mana = u.go->AddComponent<Mana>();
                u.mana->saveKey = o.saveKey.empty() ? "" : o.saveKey + "_Mana";
            }
            if (o.protection) u.protection = u.go->AddComponent<HitProtection>();
            u.health = u.go->AddComponent<Health>();
            u.health->saveKey = o.saveKey;
            u.health->autoHeal = o.autoHeal;
            u.health->regenerationOnTurn = o.regenerationOnTurn;
            if (u.shield) u.health->shield = u.shield;
            u.go->AddComponent<engine::CapsuleCollider>();
            if (o.receiver) {
                // As on the unit templates: the receiver on a child with a collider of its own.
                auto* hitbox = engine::GameObject::Create("Hitbox", u.go->transform());
                u.receiver = hitbox->AddComponent<EffectReceiver>();
                u.receiver->collider = hitbox->AddComponent<engine::SphereCollider>();
            }
            if (o.pushing) u.go->AddComponent<PushingOnHit>();
            if (o.views) {
                auto* body = engine::GameObject::Create("Body", u.go->transform());
                body->AddComponent<engine::MeshRenderer>()->material.color = engine::Color(0.2f, 0.4f, 0.9f, 1);
                CombatTemplates::AddUnitViews(u.go);
                // With views on, the pointer comes from this lookup, whatever the protection
                // option said.
                u.protection = u.go->GetComponent<HitProtection>();
            }
        }
        u.health->SetHealthType(o.side);
        return u;
    }
};

// A maxStack of 0 keeps AddValue from stacking: in the stacking rows two applications still give a
// count of 1.
inline EffectData MakeEffect(EffectType type, float value, float duration,
                             StackingType stacking = StackingType::UpdateAllEffect, int maxStack = 0) {
    EffectData e;
    e.Type = type;
    e.Value = value;
    e.Duration = duration;
    e.StackingType = stacking;
    e.MaxStackCount = maxStack;
    return e;
}

}  // namespace qel::test
