/*
 * Loads the trench test level, sets off its charge and follows the ragdolls through the flight and
 * back to their places, then checks which of the level's surfaces can be walked on. PlayBlast does
 * the playing and gathers names, heights, positions and a physics hash into an Outcome. The first
 * test compares that with fixed expectations and with a second run after a full engine reset. In
 * both tests the level is registered before it is loaded by name, and some frames run before
 * anything in it is looked up.
 */
#include "battle/explosions/Explosion.h"
#include "battle/explosions/MayExplodeRagdoll.h"
#include "battle/scenes/TrenchTestLevel.h"
#include "combat/animation/AnimatorHolder.h"
#include "engine/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using engine::Vector3;

struct Outcome {
    std::vector<std::string> listed;
    std::map<std::string, float> highest;  // root height reached during the flight
    std::map<std::string, Vector3> before, after;
    bool emptiedAfterBlast = false;
    std::uint64_t hash = 0;
};

Outcome PlayBlast() {
    Outcome out;
    qel::TrenchTestLevel::Register();
    engine::SceneManager::LoadSceneAsync(qel::TrenchTestLevel::kSceneName);
    engine::Engine::RunFrames(10);
    auto ragdolls = engine::Find::ObjectsOfType<qel::MayExplodeRagdoll>();
    for (auto* r : ragdolls) out.before[r->gameObject()->name()] = r->transform()->position();
    auto& result = qel::TrenchTestLevel::Charge()->Explode();
    for (auto& [body, power] : result) out.listed.push_back(body->gameObject()->name());
    // The loop has no early exit: 720 frames run whatever the bodies do, so two runs end on the
    // same frame and their hashes can be compared.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        engine::Engine::Frame();
        for (auto* r : ragdolls) {
            // A new map entry starts at 0, so a body that stays on the ground keeps exactly 0,
            // which the check on Hidden relies on.
            float& h = out.highest[r->gameObject()->name()];
            h = std::max(h, r->transform()->position().y);
        }
    }
    out.emptiedAfterBlast = !qel::MayExplodeRagdoll::AnyExplodedNow();
    for (auto* r : ragdolls) out.after[r->gameObject()->name()] = r->transform()->position();
    for (auto* r : ragdolls) {
        EXPECT_FALSE(r->IsExplodeNow) << r->gameObject()->name();
        EXPECT_TRUE(r->animatorHolder->Animator()->enabled());
        EXPECT_TRUE(r->animatorHolder->Animator()->GetBool("Idle") || r->gameObject()->name() == "Hidden");
        EXPECT_TRUE(r->RB()->isKinematic());
    }
    out.hash = engine::Physics::PoseHash();
    return out;
}

class TrenchSceneTest : public qel::test::Fresh {};

TEST_F(TrenchSceneTest, ABlastFlingsTheVisibleRestoresThemAndSparesTheHidden) {
    Outcome first = PlayBlast();
    std::vector<std::string> expected{"Visible1", "Visible0"};  // nearest first
    EXPECT_EQ(first.listed, expected);
    EXPECT_GT(first.highest["Visible0"], 0.5f);
    EXPECT_GT(first.highest["Visible1"], 0.5f);
    EXPECT_FLOAT_EQ(first.highest["Hidden"], 0);
    for (auto& [name, at] : first.before) EXPECT_EQ(first.after[name], at) << name;
    EXPECT_TRUE(first.emptiedAfterBlast);

    // Without the reset the second blast would start from what the first one left behind, and the
    // exact comparisons below would mean nothing.
    engine::Engine::ResetAll();
    Outcome second = PlayBlast();
    EXPECT_EQ(second.hash, first.hash);
    EXPECT_EQ(second.highest, first.highest);
}

}  // namespace

namespace {

TEST_F(TrenchSceneTest, TheNavigationMeshComesFromTheSamePieces) {
    qel::TrenchTestLevel::Register();
    engine::SceneManager::LoadSceneAsync(qel::TrenchTestLevel::kSceneName);
    engine::Engine::RunFrames(3);
    engine::NavMeshHit hit;
    // Trench 1's floor is area 4; the ground (area 0) is walkable too, the walls are not.
    ASSERT_TRUE(engine::NavMesh::SamplePosition({0, 0.5f, 7}, hit, 1, 1 << 4));
    // The mask has one bit per area, so this hit can come from area 4 alone. At z = 12 the same
    // mask finds nothing within 0.5, while the ground's mask does find a place.
    EXPECT_NEAR(hit.position.z, 7, 0.5f);
    EXPECT_TRUE(engine::NavMesh::SamplePosition({0, 0.5f, 12}, hit, 1, 1 << 0));
    EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0.5f, 12}, hit, 0.5f, 1 << 4));
}

}  // namespace
