/*
 * Exercises abilities from their radius and the tap that picks a target to the end of the use.
 * Entering Ability mode highlights what GetTargets offers, a tap picks the nearest highlighted
 * target, and UseAbilityOnTarget starts an action that later sets the cooldown and ends the turn.
 * The current target, the current personage and the last position are static state of
 * PersonageAbilitiesManager, shared by all personages. Tests must therefore start a battle and set
 * the ability's type and radius before they switch the mode.
 */
#include "battle/BattleFlowSupport.h"
#include "battle/abilities/InGameAbilityData.h"
#include "battle/abilities/PersonageAbilitiesManager.h"
#include "battle/abilities/Shelter.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchPoint.h"
#include "combat/health/IAbilityTarget.h"
#include "combat/views/HealthBarColor.h"
#include "engine/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

using engine::GameObject;
using engine::Vector3;

CharacteristicBoostValue Boost(int id, float value) {
    CharacteristicBoostValue b;
    b.CharacteristicID = id;
    b.Value = value;
    return b;
}

struct RadiusRow {
    float characteristic;
    int radius;
};

class AbilityRadius : public Fresh, public ::testing::WithParamInterface<RadiusRow> {};

TEST_P(AbilityRadius, EachPointOfTheRadiusCharacteristicAddsTwoAndAHalfRoundedToEven) {
    auto* go = GameObject::Create("Holder");
    // The boost is in place before the ability data is created for this holder, and Update then
    // works from it.
    go->AddComponent<Characteristics>()->AddBoost("Test", std::vector<CharacteristicBoostValue>{Boost(169, GetParam().characteristic)}, false);
    auto* health = go->AddComponent<Health>();
    auto data = InGameAbilityData::Create(1, "holder", health);
    // With the default at 0, the resulting radius comes from the characteristic alone. Update has
    // to follow, since the stored radius does not change by itself.
    data.ComponentData.DefaultRadius = 0;
    data.Update();
    EXPECT_EQ(data.CurrentRadius(), GetParam().radius);
}

INSTANTIATE_TEST_SUITE_P(Rows, AbilityRadius, ::testing::Values(RadiusRow{1, 2}, RadiusRow{3, 8}, RadiusRow{2, 5}));

// A main camera at the origin looking along +z through the middle of a 400 x 400 screen.
class TapRays : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        // The screen size and pointer position belong together: 200, 200 is the exact middle, so
        // the pointer's ray runs straight along z and offsets in x and y are distances from it.
        engine::Screen::SetSize(400, 400);
        auto* cam = GameObject::Create("Main");
        cam->setTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        engine::Input::SetMousePosition({200, 200});
    }
    static engine::Collider* Ball(Vector3 at, float radius) {
        auto* go = GameObject::Create("Ball");
        go->transform()->setPosition(at);
        auto* ball = go->AddComponent<engine::SphereCollider>();
        ball->setRadius(radius);
        return ball;
    }
    static std::vector<engine::RaycastHit> Tap() {
        // No frame runs between placing a ball and the query, so the physics scene has to be told
        // about the new positions. Otherwise the rays would test the old ones.
        engine::Physics::SyncTransforms();
        return PersonageAbilitiesManager::RaycastAllUnderMouse(nullptr, 1000, engine::LayerMask::DefaultRaycastLayers,
                                                               engine::QueryTriggerInteraction::Ignore, true);
    }
};

struct RayRow {
    Vector3 offset;  // from the pointer's ray, 10 ahead
    float radius;
    bool hit;
};

class TapReach : public TapRays, public ::testing::WithParamInterface<RayRow> {};

TEST_P(TapReach, ATapHitsTargetsWithinSixTenthsOfThePointerRayAndOneSquarelyUnderIt) {
    auto* ball = Ball(Vector3(0, 0, 10) + GetParam().offset, GetParam().radius);
    bool hit = false;
    // The ball may be anywhere in the list, since a tap casts several rays, so the whole result is
    // searched.
    for (auto& h : Tap()) hit = hit || h.collider == ball;
    EXPECT_EQ(hit, GetParam().hit);
}

// The side rays run 0.6 from the middle one. A ball at 0.3, 0.3 is about 0.42 from the nearest
// rays, more than its radius of 0.2. At 0.9 a radius of 0.2 reaches in to 0.7, and 0.25 reaches in
// to 0.65, so both miss the ray at 0.6.
INSTANTIATE_TEST_SUITE_P(Rows, TapReach,
                         ::testing::Values(RayRow{{0, 0, 0}, 0.05f, true},       // squarely under the pointer
                                           RayRow{{0, 0.6f, 0}, 0.05f, true},    // on the upper ray
                                           RayRow{{-0.6f, 0, 0}, 0.05f, true},   // on a side ray
                                           RayRow{{0.3f, 0.3f, 0}, 0.2f, false}, // between the rays
                                           RayRow{{0, 0.9f, 0}, 0.2f, false},    // beyond them
                                           RayRow{{0.9f, 0, 0}, 0.25f, false}));

TEST_F(TapRays, HitsComeNearestFirst) {
    auto* far = Ball({0, 0, 12}, 0.3f);
    // The near ball touches only the upper ray and the far one only the middle ray. The order must
    // therefore hold across the rays, not just within one. The far ball is also created first, so
    // creation order cannot explain the result.
    auto* near = Ball({0, 0.6f, 6}, 0.3f);
    auto hits = Tap();
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits.front().collider, near);
    EXPECT_EQ(hits.back().collider, far);
}

// Fixture for using abilities in a one-a-side battle, with trenches and shelters built by hand so
// that the distances are known.
class AbilityUse : public BattleTest {
protected:
    InGamePersonage* StartWithPlayerActing() {
        auto* ground = GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, which puts its upper face at height 0.
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->setSize({200, 1, 200});
        // The level must be chosen before Start. Level 0 leaves the acting to the player's team.
        LevelsManager::setCurrentLevel(0);
        Start(1, 1);
        EXPECT_TRUE(RunUntilTurns(1));
        return Actor();
    }
    // A trench of team `teamId` with points along x.
    Trench* MakeTrench(int teamId, std::initializer_list<float> xs) {
        auto* go = GameObject::Create("Trench");
        auto* trench = go->AddComponent<Trench>();
        auto* parent = GameObject::Create("Points", go->transform());
        trench->pointsParent = parent->transform();
        // The points are created in the order of xs, and the tests use the same indices in
        // GetPoints.
        for (float x : xs) {
            auto* p = GameObject::Create("P", parent->transform());
            p->transform()->setPosition({x, 0, 0});
            p->AddComponent<TrenchPoint>();
        }
        // Comes last because the points must already hang under pointsParent when the trench
        // collects them.
        trench->Initialization(teamId);
        return trench;
    }
    static Shelter* MakeShelter(TrenchPoint* point) {
        auto* go = GameObject::Create("Shelter");
        go->AddComponent<Health>();
        // The type is set before the shelter is put on its point, as ContainsType looks for a
        // trench object by this type.
        go->AddComponent<OnTrenchObject>()->Type = OnTrenchObjectType::Shelter;
        auto* shelter = go->AddComponent<Shelter>();
        auto* bar = GameObject::Create("Bar", go->transform())->AddComponent<HealthBarColor>();
        bar->container = GameObject::Create("Container", bar->transform());
        shelter->healthBar = bar;
        // The bar is connected first, and this call then puts the shelter on the point.
        shelter->Initialization(point, 1);
        return shelter;
    }
};

TEST_F(AbilityUse, ABuildOffersOwnTrenchPointsInRangeWithoutAShelter) {
    auto* p = StartWithPlayerActing();
    auto* trench = MakeTrench(0, {0, 2, 4, 6, 9});
    auto points = trench->GetPoints();
    p->transform()->setPosition({0, 0, 0});
    points[0]->AddObject(p->TrenchObject(), false, false);
    MakeShelter(points[1]);
    auto* ability = p->Abilities()->GetAbilityByIndex(1);
    ability->ComponentData.Type = AbilityType::Build;
    ability->ComponentData.DefaultRadius = 6;
    // The radius of 6 keeps the points at 0, 4 and 6. The one at 2 has a shelter and the one at 9
    // is too far. The builder's own point is offered too, and the limit of 6 itself is included.
    std::vector<IAbilityTarget*> expected{points[0], points[2], points[3]};
    EXPECT_EQ(PersonageAbilitiesManager::GetTargets(p, ability, 0), expected);
    // The last argument overrides the ability's own radius when it is not 0. With 9 the point at 9
    // joins the list, while the one with the shelter stays out.
    EXPECT_EQ(PersonageAbilitiesManager::GetTargets(p, ability, 9).size(), 4u);

    p->Modes()->SetMode(PersonageActionModeType::Ability, 1);
    for (auto* point : points) EXPECT_EQ(point->IsHighlighted(), point == points[0] || point == points[2] || point == points[3]);
    // Leaving Ability mode must clear the highlights, or a later tap could still find these
    // points.
    p->Modes()->SetMode(PersonageActionModeType::ThrowAbility, 0);
    for (auto* point : points) EXPECT_FALSE(point->IsHighlighted());
}

TEST_F(AbilityUse, TheNearerOfTwoHighlightedTargetsUnderATapGetsTheAbility) {
    auto* p = StartWithPlayerActing();
    auto* trench = MakeTrench(0, {0, 0, 0});
    auto points = trench->GetPoints();
    points[1]->transform()->setPosition({0, 0, 5});
    // The middle ray passes 0.3 below this centre, inside the radius of 0.4. Both spheres are thus
    // under the pointer, and distance alone must decide.
    points[2]->transform()->setPosition({0, 0.3f, 9});
    for (auto* point : points) point->gameObject()->AddComponent<engine::SphereCollider>()->setRadius(0.4f);
    points[0]->transform()->setPosition({0, 0, -20});  // behind the camera: not under the tap
    points[0]->AddObject(p->TrenchObject(), false, false);
    auto* ability = p->Abilities()->GetAbilityByIndex(1);
    ability->ComponentData.Type = AbilityType::Build;
    // A radius of 100 puts the three points in range, so range plays no part in the choice.
    ability->ComponentData.DefaultRadius = 100;
    engine::Screen::SetSize(400, 400);
    auto* cam = GameObject::Create("Main");
    cam->setTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    p->Modes()->SetMode(PersonageActionModeType::Ability, 1);
    ASSERT_TRUE(points[1]->IsHighlighted() && points[2]->IsHighlighted());
    // The spheres were moved after the battle started, so physics must learn their places before
    // the tap.
    engine::Physics::SyncTransforms();
    engine::Input::SetMousePosition({200, 200});
    engine::Input::PressMouseButton(0);
    // The press is handled during this frame, so the button is released only after it.
    engine::Engine::Frame();
    engine::Input::ReleaseMouseButton(0);
    EXPECT_EQ(PersonageAbilitiesManager::CurrentTarget(), points[1]);
    EXPECT_EQ(PersonageAbilitiesManager::LastAbilityPosition(), points[1]->transform()->position());
    EXPECT_TRUE(p->Modes()->IsActionNow);
    // A second tap after the use is spent does nothing.
    engine::Input::PressMouseButton(0);
    engine::Engine::Frame();
    engine::Input::ReleaseMouseButton(0);
    EXPECT_EQ(PersonageAbilitiesManager::CurrentTarget(), points[1]);
}

class BuildUse : public AbilityUse, public ::testing::WithParamInterface<bool> {};

// With the battle ending during the build, the pending completion never comes.
TEST_P(BuildUse, ABuildPutsAShelterOnThePointAndCompletesOneAndAHalfSecondsLater) {
    const bool battleEnds = GetParam();
    // Gives the build something to create. The object carries the Shelter trench type that the
    // test looks for on the point afterwards.
    engine::Templates::Register("9500000000004", [](engine::Transform* parent) {
        auto* go = GameObject::Create("Barricade", parent);
        go->AddComponent<PrefabComponent>()->UniqueId = "9500000000004";
        go->AddComponent<Health>();
        go->AddComponent<OnTrenchObject>()->Type = OnTrenchObjectType::Shelter;
        go->AddComponent<Shelter>();
        return go;
    });
    auto* p = StartWithPlayerActing();
    auto* trench = MakeTrench(0, {0, 2});
    auto points = trench->GetPoints();
    points[0]->AddObject(p->TrenchObject(), false, false);
    auto* ability = p->Abilities()->GetAbilityByIndex(1);
    ability->ComponentData.Type = AbilityType::Build;
    ability->ComponentData.BuildingId = 9701;
    ability->ComponentData.DefaultRadius = 5;
    ability->ComponentData.Cooldown = 2;
    int turnEnds = 0;
    // Only this personage's turn ends are counted, so a turn of someone else cannot pass for the
    // completion.
    turns->OnTurnEnd.Add(this, [&](InGamePersonage* who) { turnEnds += who == p; });
    p->Modes()->SetMode(PersonageActionModeType::Ability, 1);
    PersonageAbilitiesManager::UseAbilityOnTarget(p, ability, points[1]);
    // The shelter stands at once, while the action goes on until the delayed completion.
    EXPECT_TRUE(points[1]->ContainsType(OnTrenchObjectType::Shelter));
    EXPECT_TRUE(p->Modes()->IsActionNow);
    // The new shelter takes its point off the list, which leaves the builder's own point.
    EXPECT_EQ(PersonageAbilitiesManager::GetTargets(p, ability, 0), std::vector<IAbilityTarget*>{points[0]});
    // The level finishes after the shelter is built and before the completion is due. The wait of
    // 3 seconds below is twice the delay, long enough to show that the completion was dropped.
    if (battleEnds) InGameManager::OnFinishLevel().Invoke();
    const double start = engine::Time::time();
    RunUntil([&] { return turnEnds > 0; }, 3);
    EXPECT_EQ(turnEnds, battleEnds ? 0 : 1);
    if (battleEnds) return;
    EXPECT_NEAR(engine::Time::time() - start, 1.5, 0.1);
    EXPECT_FALSE(p->Modes()->IsActionNow);
    // The cooldown of 2 starts with the completion, and the end of this same turn already takes
    // one off.
    EXPECT_EQ(ability->CurrentCooldown, 1);
}

INSTANTIATE_TEST_SUITE_P(BattleEnds, BuildUse, ::testing::Bool());

TEST_F(AbilityUse, ARefusedSpellCompletesTheUseAtOnceAndOnlyOnce) {
    auto* p = StartWithPlayerActing();
    auto* target = Team(1)[0];
    auto* ability = p->Abilities()->GetAbilityByIndex(1);
    ability->ComponentData.Type = AbilityType::UseSpell;
    ability->ComponentData.Cooldown = 3;
    int turnEnds = 0;
    turns->OnTurnEnd.Add(this, [&](InGamePersonage* who) { turnEnds += who == p; });
    p->Modes()->SetMode(PersonageActionModeType::Ability, 1);
    PersonageAbilitiesManager::UseAbilityOnTarget(p, ability, target->Health());
    // No frame has run, so a refused spell must finish the action inside the call. Waiting for an
    // animation that never starts would leave the battle stuck in the action.
    EXPECT_FALSE(p->Modes()->IsActionNow);
    EXPECT_EQ(turnEnds, 1);
    EXPECT_EQ(ability->CurrentCooldown, 2);  // started, and this turn's end already counted
    EXPECT_EQ(PersonageAbilitiesManager::CurrentPersonage(), nullptr);
    // A late end of animation and a second use change nothing.
    p->SpellCaster()->OnEndAnimation.Invoke();
    PersonageAbilitiesManager::UseAbilityOnTarget(p, ability, target->Health());
    EXPECT_EQ(turnEnds, 1);
    EXPECT_EQ(ability->CurrentCooldown, 2);
}

TEST_F(AbilityUse, AnEnemyShelterIsClosedAndShowsItsBarOnThePlayersTurns) {
    auto* own = StartWithPlayerActing();
    auto* enemy = Team(1)[0];
    auto* trench = MakeTrench(1, {0});
    auto* shelter = MakeShelter(trench->GetPoints()[0]);
    EXPECT_EQ(shelter->TeamId(), 1);
    EXPECT_TRUE(trench->GetPoints()[0]->ContainsType(OnTrenchObjectType::Shelter));
    auto* bar = shelter->healthBar->container.get();
    struct Row {
        InGamePersonage* turnOf;
        bool closed;
        bool barShown;
    };
    // The own turn comes twice to show that the state follows the turn both ways and is not set
    // once and kept.
    for (const Row& row : {Row{own, true, true}, Row{enemy, false, false}, Row{own, true, true}}) {
        // The event is raised by hand, so the shelter's reaction is tested without playing whole
        // turns.
        turns->OnTurnStart.Invoke(row.turnOf);
        EXPECT_EQ(shelter->IsClosed(), row.closed);
        EXPECT_EQ(bar->activeSelf(), row.barShown);
    }
    // Dead, it leaves its point.
    shelter->GetComponent<Health>()->ChangeHealth(-1e6f, nullptr, DamageType::None, false);
    EXPECT_FALSE(trench->GetPoints()[0]->ContainsType(OnTrenchObjectType::Shelter));
}

}  // namespace
}  // namespace qel::test
