// Projectiles, bounce chains, zone carriers, arrows and self-releasing views on the real
// carrier templates, the physics triggers and the virtual clock.
#include "combat/spells/SpellTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "combat/projectiles/Arrow.h"
#include "combat/projectiles/AutoArrow.h"
#include "combat/projectiles/AutoDestroy.h"
#include "combat/spells/SpellDataExtensions.h"
#include "combat/templates/SpellTemplates.h"
#include "combat/views/ParticleOnHitBehaviour.h"
#include "core/data/EntitiesDataManager.h"
#include "core/pool/PrefabsManager.h"

#include <cmath>

namespace qel::test {
namespace {

constexpr int kPierce = 9301;
constexpr int kHoming = 3003;
constexpr int kChain = 3005;
constexpr int kThrownZone = 9205;

class CarrierTest : public SpellTest {
protected:
    // Make instantiates by template id, so the carrier templates have to be registered before a
    // test body runs.
    void SetUp() override {
        SpellTest::SetUp();
        SpellTemplates::Register();
    }
    Unit Place(HealthType side, engine::Vector3 at, std::string name) {
        return MakeTarget(side, at, std::move(name));
    }
    // Places the instance before handing it out, so that Initialization or FlyToTarget already
    // finds it at its starting point.
    template <class T>
    static T* Make(const char* templateId, engine::Vector3 at = {0, 0, 0}) {
        auto* made = PrefabsManager::Instantiate(templateId);
        made->transform()->setPosition(at);
        return made->gameObject()->GetComponent<T>();
    }
    static SpellData Spell(int id) { return SpellDataExtensions::GetModifiedSpellData(id, nullptr); }
    // Reads through the pointer, so it suits pooled objects that outlive their release; for an
    // arrow destroyed on release, use an engine::Ref instead.
    static bool Parked(engine::Component* c) { return c->gameObject()->GetComponent<PrefabComponent>()->InPoolNow; }
    static void Run(double seconds) {
        for (int i = 0; i < Frames(seconds); ++i) engine::Engine::Frame();
    }
    // A source with a unit behind it: effects take their power from it.
    SourceData Src() {
        // Placed on first use and then reused for the rest of the test, at (-50, -50), well away
        // from the flight paths.
        if (!source_.go) source_ = Place(HealthType::Ally, {-50, 0, -50}, "Source");
        return SourceData("src", source_.health, false, 0);
    }
    static bool Hurt(const Unit& u) { return u.health->CurrentHealth() < u.health->MaxHealth(); }
    static float Lost(const Unit& u) { return u.health->MaxHealth() - u.health->CurrentHealth(); }
    Unit source_;
};

TEST_F(CarrierTest, AStraightProjectilePiercesThreeOfTheTargetSideAndPassesOthers) {
    auto first = Place(HealthType::Enemy, {0, 0, 3}, "First");
    auto friendUnit = Place(HealthType::Ally, {0, 0, 6}, "Friend");
    auto second = Place(HealthType::Enemy, {0, 0, 9}, "Second");
    auto third = Place(HealthType::Enemy, {0, 0, 12}, "Third");
    auto fourth = Place(HealthType::Enemy, {0, 0, 15}, "Fourth");
    auto* p = Make<Projectile>(SpellTemplates::kProjectile);
    p->Initialization(kPierce, Src(), {first.receiver->collider, first.health}, Spell(kPierce), nullptr,
                      nullptr, false, {0, 0, 0}, 0, 0, nullptr);
    // Three hits for four enemies: those at 3, 9 and 12 use them up, the ally at 6 costs none, and
    // the projectile is parked before it can hurt the one at 15.
    EXPECT_EQ(p->HitsLeft(), 3);
    Run(1.8);
    EXPECT_TRUE(Hurt(first) && Hurt(second) && Hurt(third)) << Lost(first) << " " << Lost(second) << " " << Lost(third) << " " << p->HitsLeft();
    EXPECT_FALSE(Hurt(friendUnit));
    EXPECT_FALSE(Hurt(fourth));
    EXPECT_TRUE(Parked(p));
}

TEST_F(CarrierTest, AHomingProjectileHitsOnlyItsTargetOnce) {
    // Stands right on the line to the target, so a homing projectile has to pass through an enemy
    // without hurting it.
    auto between = Place(HealthType::Enemy, {0, 0, 4}, "Between");
    auto target = Place(HealthType::Enemy, {0, 0, 10}, "Target");
    auto* p = Make<Projectile>(SpellTemplates::kProjectile);
    p->Initialization(kHoming, Src(), {target.receiver->collider, target.health}, Spell(kHoming), nullptr,
                      nullptr, true, {0, 0, 0}, 0, 0, nullptr);
    Run(1);
    EXPECT_FALSE(Hurt(between));
    EXPECT_FLOAT_EQ(Lost(target), 35);
    EXPECT_TRUE(Parked(p));
}

TEST_F(CarrierTest, AHomingProjectileReleasesItselfWhenItsTargetDiesOrVanishes) {
    // Two separate ways to lose a target: in the first pass the unit dies, in the second its
    // object is destroyed, which a check of its health alone would not cover.
    for (bool destroy : {false, true}) {
        auto target = Place(HealthType::Enemy, {0, 0, 20}, destroy ? "Destroyed" : "Dying");
        auto* p = Make<Projectile>(SpellTemplates::kProjectile);
        p->Initialization(kHoming, Src(), {target.receiver->collider, target.health}, Spell(kHoming),
                          nullptr, nullptr, true, {0, 0, 0}, 0, 0, nullptr);
        Run(0.1);
        if (destroy) engine::Destroy(target.go);
        else target.health->Death();
        Run(0.1);
        EXPECT_TRUE(Parked(p)) << destroy;
    }
}

TEST_F(CarrierTest, TheSizeMultiplierScalesTheTemplateRadius) {
    // The multiplier is a share added to the template's 0.3: 0.3 * (1 + 0.5) = 0.45, and 0 leaves
    // 0.3 rather than shrinking the collider to nothing.
    for (auto [multiplier, radius] : {std::pair{0.5f, 0.45f}, std::pair{0.0f, 0.3f}}) {
        auto target = Place(HealthType::Enemy, {0, 0, 30}, "Target");
        SpellData data = Spell(kPierce);
        data.AdditionalProjectileSizeMultiplier = multiplier;
        auto* p = Make<Projectile>(SpellTemplates::kProjectile);
        p->Initialization(kPierce, Src(), {target.receiver->collider, target.health}, data, nullptr, nullptr,
                          false, {0, 0, 0}, 0, 0, nullptr);
        EXPECT_FLOAT_EQ(p->collider->radius(), radius);
        // Released by hand, as no frames run here. If the pool hands the same instance to the
        // second pass, the 0.3 expected there also shows that the scaled radius did not stick.
        PrefabsManager::Destroy(p->gameObject());
    }
}

TEST_F(CarrierTest, AVolleyHitsEachUnitOnceAndARepeatTouchUsesNoHit) {
    auto a = Place(HealthType::Enemy, {0, 0, 3}, "A");
    auto b = Place(HealthType::Enemy, {0, 0, 6}, "B");
    // One list shared by both projectiles through the pointer; it is what lets the second know
    // whom the first has already hit.
    auto hits = std::make_shared<Projectile::HitList::element_type>();
    auto* first = Make<Projectile>(SpellTemplates::kProjectile);
    // Starts one unit behind the first and slightly to the side, so the first projectile reaches A
    // and B ahead of it.
    auto* second = Make<Projectile>(SpellTemplates::kProjectile, {0.1f, 0, -1});
    for (auto* p : {first, second})
        p->Initialization(kPierce, Src(), {a.receiver->collider, a.health}, Spell(kPierce), nullptr,
                          nullptr, false, {0, 0, 10}, 0, 0, hits);
    Run(1.2);
    // A loss of 10 is one hit; 20 would mean that both projectiles counted.
    EXPECT_FLOAT_EQ(Lost(a), 10);
    EXPECT_FLOAT_EQ(Lost(b), 10);
    EXPECT_EQ(hits->size(), 2u);
    EXPECT_EQ(second->HitsLeft(), 3);  // both touches were repeats
}

TEST_F(CarrierTest, AWallEndsAProjectile) {
    auto target = Place(HealthType::Enemy, {0, 0, 10}, "Target");
    auto* wall = engine::GameObject::Create("Wall");
    wall->setLayer(engine::LayerMask::Wall);
    wall->transform()->setPosition({0, 0, 5});
    // A thin wall half way to the target. The unhurt target matters as much as the parked
    // projectile, which could also have been parked after flying through.
    wall->AddComponent<engine::BoxCollider>()->setSize({4, 4, 0.2f});
    auto* p = Make<Projectile>(SpellTemplates::kProjectile);
    p->Initialization(kPierce, Src(), {target.receiver->collider, target.health}, Spell(kPierce), nullptr,
                      nullptr, false, {0, 0, 0}, 0, 0, nullptr);
    Run(1.5);
    EXPECT_TRUE(Parked(p));
    EXPECT_FALSE(Hurt(target));
}

TEST_F(CarrierTest, LifeTimeAndTheScreenCheckEndAStraightProjectile) {
    auto target = Place(HealthType::Enemy, {0, 0, 100}, "Far");
    auto* timed = Make<Projectile>(SpellTemplates::kProjectile);
    // The 0.5f is the life time, checked at 0.55 s. The second projectile passes 0 there, which
    // sets no limit, so it is still flying at that moment and leaves by the screen check instead.
    timed->Initialization(kPierce, Src(), {target.receiver->collider, target.health}, Spell(kPierce),
                          nullptr, nullptr, false, {0, 0, 0}, 0.5f, 0, nullptr);
    auto* offScreen = Make<Projectile>(SpellTemplates::kProjectile, {3, 0, 0});
    offScreen->Initialization(kPierce, Src(), {target.receiver->collider, target.health}, Spell(kPierce),
                              nullptr, nullptr, false, {3, 0, 100}, 0, 0, nullptr);
    Run(0.55);
    EXPECT_TRUE(Parked(timed));
    EXPECT_FALSE(Parked(offScreen));
    Run(1.5);  // no camera sees it: gone at the first check, 2 s in
    EXPECT_TRUE(Parked(offScreen));
}

struct Chain {
    std::vector<Unit> units;
    ProjectileBounce* carrier = nullptr;
};

class BounceTest : public CarrierTest {
protected:
    // Lines up enemies 3 apart along x at z 8, with the caster facing the first, who is the
    // opening target; the count must be at least 1. A different x shifts the whole scene, as in
    // the second chain at 40, far from the old units, which end at x 9.
    Chain Start(int unitCount, float x = 0) {
        Chain c;
        for (int i = 0; i < unitCount; ++i)
            c.units.push_back(Place(HealthType::Enemy, {x + 3.0f * static_cast<float>(i), 0, 8}, "U" + std::to_string(i)));
        caster_ = Place(HealthType::Ally, {x, 0, 0}, "Caster");
        c.carrier = Make<ProjectileBounce>(SpellTemplates::kBounceCarrier, {x, 0, 0});
        SourceData source("chain", caster_.health, false, 0);
        c.carrier->Initialization(kChain, source, {c.units[0].receiver->collider, c.units[0].health},
                                  Spell(kChain).SpellViewData, nullptr);
        return c;
    }
    Unit caster_;
};

TEST_F(BounceTest, AChainOfThreeHitsThreeUnitsTheLaterOnesWeakerAndAPooledCarrierStartsAfresh) {
    auto chain = Start(4);
    Run(3);
    int hurt = 0;
    for (auto& u : chain.units) hurt += Hurt(u) ? 1 : 0;
    // Four units stand in reach but the chain has three hits, so one must stay unhurt.
    EXPECT_EQ(hurt, 3);
    EXPECT_FLOAT_EQ(Lost(chain.units[0]), 25);
    // The second unit is pinned between 0 and 25: weaker than the first hit, but still a hit.
    EXPECT_LT(Lost(chain.units[1]), 25);
    EXPECT_GT(Lost(chain.units[1]), 0);
    EXPECT_TRUE(Parked(chain.carrier));
    // The parked carrier comes back for a second chain and runs it whole.
    auto again = Start(3, 40);
    // The same pointer proves that the pool reused the carrier; a hit count or hit list left over
    // from the first chain would cut the second one short.
    EXPECT_EQ(again.carrier, chain.carrier);
    Run(3);
    for (auto& u : again.units) EXPECT_TRUE(Hurt(u)) << u.go->name();
}

TEST_F(BounceTest, ATargetDyingBeforeItsHitUsesNoProjectile) {
    auto chain = Start(4);
    Run(0.05);
    chain.units[0].health->Death();
    Run(3);
    int hurt = 0;
    for (std::size_t i = 1; i < chain.units.size(); ++i) hurt += Hurt(chain.units[i]) ? 1 : 0;
    // The three survivors are hurt in spite of the lost first target; had the flight toward the
    // dead unit been counted, just two would be.
    EXPECT_EQ(hurt, 3);
}

class ZoneCarrierTest : public CarrierTest {
protected:
    // Sets the zone up without starting it, so its tick count stays 0 until a carrier lands and
    // starts it.
    SpellZone* Zone(engine::Vector3 at) {
        auto* zone = Make<SpellZone>(SpellTemplates::kZone, at);
        zone->SetParameters(kThrownZone, Src(), Spell(kThrownZone));
        return zone;
    }
};

TEST_F(ZoneCarrierTest, TenUnitsAtSpeedFiveTakeOneSecondFiveHighMidway) {
    auto* zone = Zone({10, 0, 0});
    auto* carrier = Make<ProjectileZone>(SpellTemplates::kZoneCarrier);
    carrier->FlyToTarget(zone, 5);
    // Ten units at speed 5 take 1 s, not 2.
    EXPECT_FLOAT_EQ(carrier->Duration(), 1);
    Run(0.5);
    EXPECT_NEAR(carrier->transform()->position().y, 5, 0.01);
    EXPECT_NEAR(carrier->transform()->position().x, 5, 0.01);
    EXPECT_EQ(zone->TickCount(), 0);
    // Brings the flight to 1.02 s, just past landing; the further 0.1 s gives the started zone
    // frames to tick in.
    Run(0.52);
    EXPECT_TRUE(Parked(carrier));
    Run(0.1);
    EXPECT_GT(zone->TickCount(), 0);
}

TEST_F(ZoneCarrierTest, NoSpeedLandsAtOnce) {
    auto* zone = Zone({10, 0, 0});
    auto* carrier = Make<ProjectileZone>(SpellTemplates::kZoneCarrier);
    carrier->FlyToTarget(zone, 0);
    // Checked before any frame has run: with speed 0 the landing happens inside FlyToTarget
    // itself.
    EXPECT_TRUE(Parked(carrier));
    Run(0.1);
    EXPECT_GT(zone->TickCount(), 0);
}

TEST_F(ZoneCarrierTest, AZoneEndedInFlightAndReusedIsNotStartedByTheOldCarrier) {
    auto* zone = Zone({10, 0, 0});
    auto* carrier = Make<ProjectileZone>(SpellTemplates::kZoneCarrier);
    carrier->FlyToTarget(zone, 5);
    Run(0.2);
    zone->DestroyZone();
    // Leaves a few frames for the ended zone to be back in the pool, since the case depends on the
    // next Zone call getting the same object.
    Run(0.05);
    auto* reused = Zone({-10, 0, 0});
    // The carrier's zone pointer is live again but now stands for another cast, so a null check
    // could not tell the two apart.
    ASSERT_EQ(reused, zone);
    // Runs well past the one-second flight. Nobody started the reused zone, so a single tick would
    // have to come from the old carrier.
    Run(1.5);
    EXPECT_TRUE(Parked(carrier));
    EXPECT_EQ(reused->TickCount(), 0);
}

// --- arrows ---

class ArrowTest : public CarrierTest {
protected:
    // Built by hand with an id that has no pooling set up, so releasing the arrow destroys its
    // object.
    AutoArrow* MakeArrow() {
        auto* go = engine::GameObject::Create("Arrow");
        auto* prefab = go->AddComponent<PrefabComponent>();
        prefab->UniqueId = "arrow";
        return go->AddComponent<AutoArrow>();
    }
};

TEST_F(ArrowTest, TenUnitsTakeHalfASecondOneHighMidway) {
    auto target = Place(HealthType::Enemy, {10, 0, 0}, "Target");
    auto* arrow = MakeArrow();
    arrow->FlyToTarget(target.health, 7, DamageType::Physic, Src(), 0);
    EXPECT_FLOAT_EQ(arrow->Duration(), 0.5f);
    Run(0.25);
    EXPECT_NEAR(arrow->transform()->position().y, 0.5 + 1, 0.01);  // the line to 1 above the target, plus the arc
    // At 0.52 s the arrow has just landed. It is no longer at work, but its object still exists,
    // as IsWork is read from it.
    Run(0.27);
    EXPECT_FALSE(arrow->IsWork());
    EXPECT_FLOAT_EQ(Lost(target), 7);
}

TEST_F(ArrowTest, ATargetGoneInFlightTakesNoDamageAndTheArrowLeavesAtOnce) {
    for (bool destroy : {false, true}) {
        auto target = Place(HealthType::Enemy, {10, 0, 0}, "Target");
        auto* arrow = MakeArrow();
        // The reference turns false once the arrow is destroyed, where the raw pointer would
        // dangle.
        engine::Ref<AutoArrow> handle(arrow);
        arrow->FlyToTarget(target.health, 7, DamageType::Physic, Src(), 0);
        Run(0.1);
        if (destroy) engine::Destroy(target.go);
        else target.health->Death();
        // Only 0.15 s of the half-second flight has passed, so the arrow must leave on losing its
        // target and not on arrival.
        Run(0.05);
        EXPECT_FALSE(handle) << destroy;  // a template without pooling is destroyed on release
    }
}

TEST_F(ArrowTest, AKillingHitAppliesNoAttackEffect) {
    constexpr int kShieldEffect = 3002;
    // Damage of 1 leaves the target alive to receive the effect; a million kills it, and its
    // effect list has to stay empty.
    for (float damage : {1.0f, 1e6f}) {
        auto target = Place(HealthType::Ally, {10, 0, 0}, "Target");
        auto* arrow = MakeArrow();
        arrow->FlyToTarget(target.health, damage, DamageType::Physic, Src(), kShieldEffect);
        Run(0.6);
        EXPECT_EQ(target.receiver->GetAllEffects().empty(), damage > 1) << damage;
    }
}

struct BallisticRow {
    engine::Vector3 target;
    float speed;  // expected
};

TEST_F(ArrowTest, BallisticVelocityRows) {
    const float g = 9.81f;
    const float theta = glm::radians(25.0f);
    // On level ground the speed is sqrt(g * d / sin(2 * theta)): for 10 units at 25 degrees,
    // sqrt(98.1 / 0.766), about 11.3, and for 20 units about 16.
    const BallisticRow rows[] = {
        {{10, 0, 0}, std::sqrt(g * 10 / std::sin(2 * theta))},
        {{0, 0, 20}, std::sqrt(g * 20 / std::sin(2 * theta))},
        {{1, -10, 0}, 1},  // the square root of a negative: speed 1
    };
    for (const auto& row : rows) {
        const auto v = Arrow::CalcBallisticVelocityVector({0, 0, 0}, row.target, 25, 1);
        EXPECT_NEAR(glm::length(v), row.speed, 1e-3) << row.target.x << "," << row.target.y << "," << row.target.z;
        const float distance = glm::length(row.target);
        // The aim keeps the target's x and z and takes its height from distance times tan(theta),
        // about 4.66 for 10 units. The row with the target 10 below is therefore still aimed
        // upward.
        const engine::Vector3 direction = glm::normalize(engine::Vector3(row.target.x, distance * std::tan(theta), row.target.z));
        EXPECT_NEAR(glm::dot(glm::normalize(v), direction), 1, 1e-5);
    }
}

TEST_F(ArrowTest, AutoDestroyCountsFromTheLatestActivation) {
    auto* go = Make<AutoDestroy>(SpellTemplates::kHitBurstView)->gameObject();
    Run(0.5);
    // Switching the object off and on must restart the count; the first half second no longer
    // matters.
    go->SetActive(false);
    go->SetActive(true);
    Run(0.75);  // 1.25 s after the first activation, 0.75 s after the second
    EXPECT_FALSE(go->GetComponent<PrefabComponent>()->InPoolNow);
    // Now 1.05 s after the second activation, which is past the delay.
    Run(0.3);
    EXPECT_TRUE(go->GetComponent<PrefabComponent>()->InPoolNow);
}

TEST_F(CarrierTest, ACarriedTrailStopsHidesAndLeavesAfterItsDelay) {
    auto* view = PrefabsManager::Instantiate(SpellTemplates::kTrailView);
    auto* carrier = Make<ProjectileZone>(SpellTemplates::kZoneCarrier);
    // The view rides as a child of the carrier, so the release has to detach it, or it would go
    // wherever the carrier goes.
    view->transform()->SetParent(carrier->transform(), false);
    auto* onHit = view->gameObject()->GetComponent<ParticleOnHitBehaviour>();
    engine::Ref<engine::GameObject> carried(view->gameObject());
    ParticleOnHitBehaviour::ReleaseCarriedView(carried);
    EXPECT_EQ(view->transform()->parent(), nullptr);
    EXPECT_FALSE(onHit->particleToStopOnHit[0]->isPlaying());
    EXPECT_FALSE(onHit->objectsToDisableOnHit[0]->activeSelf());
    // The delay falls between 0.4 s and 0.6 s; until then the view stays out of the pool, already
    // stopped and hidden.
    Run(0.4);
    EXPECT_FALSE(view->InPoolNow);
    Run(0.2);
    EXPECT_TRUE(view->InPoolNow);
    EXPECT_TRUE(onHit->objectsToDisableOnHit[0]->activeSelf());  // parked whole again
}

}  // namespace
}  // namespace qel::test
