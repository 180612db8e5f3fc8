/*
 * Builds the world that spell tests act in and the probes they read it with. SetUp registers a
 * builder for each carrier template, so asking for one by id gives an object with working
 * components. MakeCaster and MakeTarget place the units, and Main and Source wrap them in the
 * arguments a cast takes. Log text gathers through a sink for Logged to search, and Live lists the
 * objects that are out of the pool.
 */
#pragma once
// Casters for spell tests: fixture units with a caster, a target search and (optionally)
// the personage animator; the four carrier templates of the fixture data, and the fixture
// spells under tests/fixtures/combat/Data/Entities/Spell (the game's own 3001-3006 among them).
#include "../CombatTestSupport.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/auras/AuraHolder.h"
#include "combat/projectiles/Projectile.h"
#include "combat/projectiles/ProjectileBounce.h"
#include "combat/projectiles/ProjectileZone.h"
#include "combat/spells/SpellCaster.h"
#include "combat/spells/SpellDataExtensions.h"
#include "combat/targets/SpellTarget.h"
#include "combat/triggers/TriggerHolder.h"
#include "combat/zones/SpellZone.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Find.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderers.h"

#include <memory>
#include <string>
#include <vector>

namespace qel::test {

inline constexpr int kCasterUnit = 9005;
// SetUp registers the carrier builders under these ids; whatever instantiates a carrier has to use
// the same string.
inline constexpr const char* kProjectileTemplate = "9200000000001";
inline constexpr const char* kBounceTemplate = "9200000000002";
inline constexpr const char* kZoneCarrierTemplate = "9200000000003";
inline constexpr const char* kZoneTemplate = "9200000000004";

// Plain pointers into the built objects: a copy refers to the same caster and components. The
// animator and the events handler stay null for a caster made without animation.
struct Caster {
    Unit unit;
    SpellCaster* caster = nullptr;
    AnimatorHolder* holder = nullptr;
    engine::Animator* animator = nullptr;
    AnimationEventsHandler* events = nullptr;
    AuraHolder* auras = nullptr;  // only when asked for
};

class SpellTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // The sink holds `this`, so TearDown must remove it before the fixture goes. The logs are
        // not cleared here, so a test that repeats SetUp still finds the older lines.
        logSink_ = engine::Log::AddSink([this](engine::LogLevel, const std::string& text) { logs.emplace_back(text); });
        RegisterPooled(kProjectileTemplate, [](engine::GameObject* go) { go->AddComponent<Projectile>(); });
        RegisterPooled(kBounceTemplate, [](engine::GameObject* go) { go->AddComponent<ProjectileBounce>(); });
        RegisterPooled(kZoneCarrierTemplate, [](engine::GameObject* go) { go->AddComponent<ProjectileZone>(); });
        RegisterPooled(kZoneTemplate, [](engine::GameObject* go) {
            auto* zone = go->AddComponent<SpellZone>();
            zone->triggerHolder = go->AddComponent<TriggerHolder>();
            auto* views = engine::GameObject::Create("Views", go->transform());
            // The zone's parts are linked by hand. The timer hangs on the root, not under Views
            // with the circle and the cone.
            zone->viewsContainer = views;
            zone->circleZone = engine::GameObject::Create("Circle", views->transform())->AddComponent<engine::SpriteRenderer>();
            zone->coneZone = engine::GameObject::Create("Cone", views->transform())->AddComponent<engine::SpriteRenderer>();
            zone->timerText = engine::GameObject::Create("Timer", go->transform())->AddComponent<engine::TextMesh>();
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(logSink_);
        CombatTest::TearDown();
    }

    // The stored builder keeps the id pointer itself, so the id must outlive the registration, as
    // the constants above do. `build` is a plain function pointer, so a lambda passed for it
    // cannot capture anything. It runs once the prefab component has its id and its pooling flag.
    static void RegisterPooled(const char* id, void (*build)(engine::GameObject*)) {
        engine::Templates::Register(id, [id, build](engine::Transform* parent) {
            auto* go = engine::GameObject::Create(id, parent);
            auto* prefab = go->AddComponent<PrefabComponent>();
            prefab->UniqueId = id;
            prefab->CanPool = true;
            build(go);
            return go;
        });
    }

    // A caster on the unit itself, its search beside it; the animator on a model child. With
    // `auras`, an aura holder joins once the caster stands and is handed to it.
    static Caster MakeCaster(UnitOptions o = {}, bool animated = true, engine::Vector3 at = {0, 0, 0},
                             bool auras = false) {
        Caster c;
        c.unit = MakeUnit(o);
        c.unit.go->transform()->setPosition(at);
        {
            // The scope covers the animator, the search and the caster, and closes before the
            // transforms are synced and an aura holder joins.
            engine::BuildScope scope;
            if (animated) {
                auto* model = engine::GameObject::Create("Model", c.unit.go->transform());
                c.events = model->AddComponent<AnimationEventsHandler>();
                c.animator = model->AddComponent<engine::Animator>();
                c.animator->setRuntimeAnimatorController(engine::AnimationLibrary::Controller("Personage"));
            }
            c.holder = c.unit.go->AddComponent<AnimatorHolder>();
            // This is the reach of the caster's own search; a target well beyond 20 has to be
            // passed to the cast.
            c.unit.go->AddComponent<TriggerHolder>()->radius = 20;
            c.caster = c.unit.go->AddComponent<SpellCaster>();
        }
        // Hands the position set above to physics before a test runs a query.
        engine::Physics::SyncTransforms();
        if (auras) c.caster->auraHolder = c.auras = c.unit.go->AddComponent<AuraHolder>();
        return c;
    }
    // A side other than Enemy gets the ally entity. The static_cast relies on the unit's collider
    // being a sphere, so a unit built with another shape must not come through here.
    static Unit MakeTarget(HealthType side, engine::Vector3 at, std::string name = "Target") {
        UnitOptions o;
        o.entity = side == HealthType::Enemy ? kEnemy : kAlly;
        o.side = side;
        o.name = std::move(name);
        Unit u = MakeUnit(o);
        u.go->transform()->setPosition(at);
        // A hitbox from the feet to above the point homing projectiles aim at.
        static_cast<engine::SphereCollider*>(u.receiver->collider.get())->setRadius(1);
        engine::Physics::SyncTransforms();
        return u;
    }
    // Pairs the collider that is hit with the health that suffers, in a new target on each call.
    static std::shared_ptr<SpellTarget> Main(const Unit& u) {
        return std::make_shared<SpellTarget>(TargetPair{u.receiver->collider, u.health});
    }
    static SourceData Source(const Caster& c) { return SourceData("src", c.unit.health, false, 0); }
    // Assumes 60 frames a second, so it does not fit a test that changes the frame duration. The
    // added 0.5 rounds to the nearest frame: 2.3 s is 138 frames even if the product falls just
    // under 138.
    static int Frames(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }
    bool Logged(const std::string& part) const {
        for (const auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Released objects can still turn up in the search, so those now in the pool are skipped; an
    // object without a prefab component counts as live.
    template <class T>
    static std::vector<T*> Live() {
        std::vector<T*> out;
        for (auto* t : engine::Find::ObjectsOfType<T>())
            if (auto* p = t->gameObject()->template GetComponent<PrefabComponent>(); !p || !p->InPoolNow) out.push_back(t);
        return out;
    }

    std::vector<std::string> logs;

private:
    int logSink_ = -1;
};

}  // namespace qel::test
