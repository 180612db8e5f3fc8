// The target search: cone, minimum distance, walls, dead and ignored units, the three
// orderings, and colliders that lead to no unit, as one table over small scenes.
#include "combat/CombatTestSupport.h"
#include "combat/triggers/TriggerHolder.h"
#include "combat/units/MeleUnit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace qel::test {
namespace {

// One unit of a scene. The defaults describe a living, healthy, idle enemy that the search should
// find, so a row names only what differs. The fields are filled by position in the table, so their
// order must not change.
struct Placed {
    std::string name;
    engine::Vector3 position;
    HealthType side = HealthType::Enemy;
    float fraction = 1;  // of maximum health
    bool dead = false;
    bool inBattle = false;
    bool ignored = false;
    bool receiver = true;
};

// The arguments of one search. The orderings nest: battle state first, then lowest health, then
// distance. With all three on, two units in battle at half health come first, the one at 3 before
// the one at 4, then a unit in battle at 90 percent. An idle unit at 10 percent comes last
// although it is the nearest and weakest.
struct Search {
    bool byDistance = true;
    float radius = 0;
    TriggerZoneType zone = TriggerZoneType::Circle;
    engine::Vector3 forward{0, 0, 0};
    float angle = 0;
    bool byHealth = false;
    bool byBattle = false;
    bool walls = false;
    float startFrom = 0;
};

// The expected names are compared in order, so a row checks the sorting as well as who is found.
struct SearchRow {
    const char* label;
    std::vector<Placed> units;
    Search search;
    std::vector<std::string> expected;
    bool wall = false;  // a wall across x = 2, from z = -1 to 1
};

// A point on the ground around the origin, with 0 degrees along +z and positive angles towards +x.
// AtAngle(180, 3) therefore lies 3 behind a holder that looks along +z.
engine::Vector3 AtAngle(float degrees, float distance) {
    const float r = glm::radians(degrees);
    return {std::sin(r) * distance, 0, std::cos(r) * distance};
}

class SearchEdges : public CombatTest, public ::testing::WithParamInterface<SearchRow> {};

// Builds the row's scene around a holder at the origin, runs one search and compares the names it
// returns.
TEST_P(SearchEdges, FindsWhatTheRowExpects) {
    const auto& row = GetParam();
    auto* holderObject = engine::GameObject::Create("Holder");
    auto* holder = holderObject->AddComponent<TriggerHolder>();
    // Layers filter nothing here, so whatever a row loses is lost to the search's own checks.
    holder->LayerMask = engine::LayerMask::AllLayers;
    // The mask holds one bit per layer, so the layer number has to be shifted into place.
    holder->WallsLayerMask = 1 << engine::LayerMask::Wall;
    if (row.wall) {
        auto* wall = engine::GameObject::Create("Wall");
        wall->setLayer(engine::LayerMask::Wall);
        wall->transform()->setPosition({2, 1, 0});
        // Centred at (2, 1, 0), the box spans x 1.9 to 2.1 and y -1 to 3, so it cuts the line from
        // the origin to a unit at (4, 0, 0) but not the one to (-4, 0, 0).
        wall->AddComponent<engine::BoxCollider>()->setSize({0.2f, 4, 2});
    }
    // The search takes a single health to leave out, so a row can mark one unit as ignored; with
    // more, the last would win.
    const Health* ignored = nullptr;
    for (const auto& p : row.units) {
        auto u = MakeUnit({.side = p.side, .receiver = p.receiver, .name = p.name});
        u.go->transform()->setPosition(p.position);
        if (p.inBattle) u.go->AddComponent<MeleUnit>()->SetState(BattleUnitState::Battle);
        else u.go->AddComponent<MeleUnit>()->SetState(BattleUnitState::Idle);
        if (p.ignored) ignored = u.health;
        // Takes away the missing share: a fraction of 0.1 removes 90 percent of the maximum. The
        // hit has no source and no damage type, so only the health changes.
        if (p.fraction < 1)
            u.health->ChangeHealth(-(1 - p.fraction) * u.health->MaxHealth(), nullptr, DamageType::None, false);
        if (p.dead) u.health->Death();
    }
    // The units were moved after they were created and no physics step runs here, so the new
    // positions must be handed to physics before the query.
    engine::Physics::SyncTransforms();
    const auto& s = row.search;
    const auto found = holder->GetTriggersHealths(s.byDistance, s.radius, s.zone, s.forward, s.angle, ignored,
                                                  s.byHealth, s.byBattle, s.walls, s.startFrom);
    std::vector<std::string> names;
    for (const auto& pair : found) names.push_back(pair.health->gameObject()->name());
    EXPECT_EQ(names, row.expected);
    // A radius of 0 asks for the default of 6, and the holder remembers the radius it really used.
    EXPECT_FLOAT_EQ(holder->LastRadius(), s.radius == 0 ? 6.0f : s.radius);
}

// The angle is the whole opening, so 90 reaches less than 45 degrees to each side of forward: a
// unit at 44 is found, one at 45 is not.
const Search kCone90{.zone = TriggerZoneType::Cone, .forward = {0, 0, 1}, .angle = 90};

INSTANTIATE_TEST_SUITE_P(
    Rows, SearchEdges,
    ::testing::Values(
        SearchRow{"radius 0 is the default 6", {{"Near", {0, 0, 5}}, {"Far", {0, 0, 7.5f}}}, {}, {"Near"}},
        SearchRow{"half the cone angle is out",
                  {{"Edge", AtAngle(45, 3)}, {"Inside", AtAngle(44, 3)}, {"Behind", AtAngle(180, 3)}},
                  kCone90,
                  {"Inside"}},
        SearchRow{"at the holder is inside every cone", {{"Here", {0, 0, 0}}}, kCone90, {"Here"}},
        SearchRow{"a zero forward keeps everything in the cone",
                  {{"Behind", {0, 0, -3}}},
                  {.zone = TriggerZoneType::Cone, .angle = 10},
                  {"Behind"}},
        SearchRow{"exactly the start radius is in",
                  {{"Short", {0, 0, 2.9f}}, {"Exact", {0, 0, 3}}},
                  {.startFrom = 3},
                  {"Exact"}},
        SearchRow{"dead and ignored out, every side in",
                  {{"Dead", {0, 0, 1}, HealthType::Enemy, 1, true},
                   {"Ignored", {0, 0, 2}, HealthType::Enemy, 1, false, false, true},
                   {"Friend", {0, 0, 4}, HealthType::Ally},
                   {"Foe", {0, 0, 3}, HealthType::Enemy}},
                  {},
                  {"Foe", "Friend"}},
        SearchRow{"no order keeps the physics order",
                  {{"First", {0, 0, 4}}, {"Second", {0, 0, 1}}, {"Third", {0, 0, 2}}},
                  {.byDistance = false},
                  {"First", "Second", "Third"}},
        SearchRow{"battle, then health, then distance",
                  {{"Idle10", {0, 0, 1}, HealthType::Enemy, 0.1f},
                   {"FarBattle50", {0, 0, 4}, HealthType::Enemy, 0.5f, false, true},
                   {"Battle90", {0, 0, 2}, HealthType::Enemy, 0.9f, false, true},
                   {"NearBattle50", {0, 0, 3}, HealthType::Enemy, 0.5f, false, true}},
                  {.byHealth = true, .byBattle = true},
                  {"NearBattle50", "FarBattle50", "Battle90", "Idle10"}},
        SearchRow{"health before distance",
                  {{"Full", {0, 0, 1}}, {"Half", {0, 0, 4}, HealthType::Enemy, 0.5f}},
                  {.byHealth = true},
                  {"Half", "Full"}},
        SearchRow{"a wall hides what stands behind it",
                  {{"Behind", {4, 0, 0}}, {"Open", {-4, 0, 0}}},
                  {.walls = true},
                  {"Open"},
                  true},
        SearchRow{"a wall is ignored without the check", {{"Behind", {4, 0, 0}}}, {}, {"Behind"}, true},
        SearchRow{"colliders without a receiver are skipped",
                  {{"Bare", {0, 0, 1}, HealthType::Enemy, 1, false, false, false, false}, {"Unit", {0, 0, 2}}},
                  {},
                  {"Unit"}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique, so two labels may not differ in punctuation alone. "radius 0 is the default 6"
        // becomes "radius_0_is_the_default_6".
        std::string s = info.param.label;
        for (auto& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(CombatTest, SetDistanceResizesTheSphereUnlessOnlyActions) {
    auto* go = engine::GameObject::Create("Holder");
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    auto* holder = go->AddComponent<TriggerHolder>();
    holder->SetDistance(8);
    EXPECT_FLOAT_EQ(sphere->radius(), 8);
    engine::SphereCollider* relaySphere = nullptr;
    TriggerHolder* relay = nullptr;
    {
        engine::BuildScope scope;
        auto* relayObject = engine::GameObject::Create("Relay");
        relaySphere = relayObject->AddComponent<engine::SphereCollider>();
        relay = relayObject->AddComponent<TriggerHolder>();
        // Set while the build scope is still open, so the holder is a relay before its building
        // ends.
        relay->onlyActions = true;
    }
    relay->SetDistance(4);
    EXPECT_FLOAT_EQ(relay->radius, 4);
    // The relay stores the new distance, but its sphere keeps the radius it was created with.
    EXPECT_FLOAT_EQ(relaySphere->radius(), 0.5f);
}

// A kinematic ball walked through a zone: one entry however long it stays, enter once,
// stay every step, exit once; a relay-only holder keeps no list but still raises.
TEST_F(CombatTest, ZoneKeepsEachColliderOnceAndRaisesItsEvents) {
    for (bool onlyActions : {false, true}) {
        // The second zone stands 100 away, so neither ball can touch the other pass's zone.
        const engine::Vector3 at(onlyActions ? 100.0f : 0.0f, 0, 0);
        TriggerHolder* holder = nullptr;
        {
            engine::BuildScope scope;
            auto* zone = engine::GameObject::Create("Zone");
            zone->transform()->setPosition(at);
            auto* sphere = zone->AddComponent<engine::SphereCollider>();
            sphere->setIsTrigger(true);
            sphere->setRadius(2);
            holder = zone->AddComponent<TriggerHolder>();
            holder->onlyActions = onlyActions;
        }
        auto* ball = engine::GameObject::Create("Ball");
        // Starts 10 from the centre, well outside the 2.5 at which the two spheres touch.
        ball->transform()->setPosition(at + engine::Vector3(10, 0, 0));
        ball->AddComponent<engine::SphereCollider>()->setRadius(0.5f);
        // Kinematic, so the ball moves only when the test sets its position and no force carries
        // it in or out.
        ball->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        int enters = 0, stays = 0, exits = 0;
        // The handlers refer to this pass's counters, so the ball has to leave the zone before the
        // pass ends; a later event would write to counters that are gone.
        holder->OnZoneEnterAction.Add(engine::HandlerKey(this), [&](engine::Collider*) { ++enters; });
        holder->OnZoneStayAction.Add(engine::HandlerKey(this), [&](engine::Collider*) { ++stays; });
        holder->OnZoneExitAction.Add(engine::HandlerKey(this), [&](engine::Collider*) { ++exits; });
        // One step outside first, so that the entry is a real change from outside to inside.
        engine::Physics::Simulate(0.02f);
        ball->transform()->setPosition(at);
        for (int i = 0; i < 3; ++i) engine::Physics::Simulate(0.02f);
        EXPECT_EQ(holder->GetTriggers().size(), onlyActions ? 0u : 1u);
        ball->transform()->setPosition(at + engine::Vector3(10, 0, 0));
        engine::Physics::Simulate(0.02f);
        EXPECT_EQ(enters, 1);
        // Of the three steps inside, the first brings the entry. The other two must each raise a
        // stay, and whether the entry step raises one as well is left open.
        EXPECT_GE(stays, 2);
        EXPECT_EQ(exits, 1);
        // Holds for both passes: the exit removed the listed entry, and the relay never had one.
        EXPECT_TRUE(holder->GetTriggers().empty());
    }
}

}  // namespace
}  // namespace qel::test
