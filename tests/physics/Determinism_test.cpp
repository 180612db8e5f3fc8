/*
 * Checks that a crowded simulation is repeatable: the same bodies, built in the same order and
 * stepped the same number of times, must give one pose hash, with no tolerance. RunPile builds and
 * steps by hand and runs in two reset worlds. The third run builds the pile as a level scene,
 * after another level has come and gone, and must match the first.
 */
#include "engine/Time.h"
#include "engine/physics/CharacterJoint.h"
#include "physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

// A pile of boxes, spheres and capsules dropped into a walled pit, and a jointed chain.
void BuildPile(int count) {
    qel::test::StaticBox({0, -0.5f, 0}, {30, 1, 30}, 0, "ground");
    qel::test::StaticBox({-6, 2, 0}, {1, 6, 14}, 8, "wallL");
    qel::test::StaticBox({6, 2, 0}, {1, 6, 14}, 8, "wallR");
    for (int i = 0; i < count; ++i) {
        // Eight to a row and 64 to a layer, by integer division. For i = 100: x = 4 - 3.5 = 0.5, y
        // = 1 + 1.1 = 2.1, z = 4 - 3.5 + 0.1 = 0.6, and i % 3 = 1 makes it a sphere.
        Vector3 at(static_cast<float>(i % 8) - 3.5f, 1.0f + static_cast<float>(i / 64) * 1.1f,
                   static_cast<float>((i / 8) % 8) - 3.5f + 0.1f * static_cast<float>(i % 3));
        auto* go = qel::test::Place("p", at);
        switch (i % 3) {
            case 0: go->AddComponent<engine::BoxCollider>()->setSize({0.8f, 0.8f, 0.8f}); break;
            case 1: go->AddComponent<engine::SphereCollider>()->setRadius(0.4f); break;
            default: {
                auto* c = go->AddComponent<engine::CapsuleCollider>();
                c->setRadius(0.3f);
                c->setHeight(1.0f);
                c->setDirection(i % 2 == 0 ? 0 : 2);
            }
        }
        go->AddComponent<engine::Rigidbody>()->setMass(1 + static_cast<float>(i % 4));
    }
    engine::Rigidbody* prev = nullptr;
    for (int k = 0; k < 5; ++k) {
        auto* link = qel::test::DynamicBox({0, 12.0f + static_cast<float>(k), 0}, {0.3f, 0.9f, 0.3f});
        // The first link gets no joint, so the chain hangs on nothing and falls onto the pile.
        if (prev) {
            auto* j = link->gameObject()->AddComponent<engine::CharacterJoint>();
            j->setAnchor({0, 0.5f, 0});
            j->setConnectedBody(prev);
        }
        prev = link;
    }
}

std::uint64_t RunPile() {
    BuildPile(300);
    qel::test::Steps(500);
    return engine::Physics::PoseHash();
}

class DeterminismTest : public qel::test::Fresh {};

TEST_F(DeterminismTest, OnePileGivesOnePoseInFreshWorlds) {
    std::uint64_t first = RunPile();
    // 300 piled bodies and 5 links; the ground and walls have no Rigidbody and do not count.
    EXPECT_EQ(engine::Physics::BodyCount(), 305u);

    engine::Engine::ResetAll();
    std::uint64_t second = RunPile();
    EXPECT_EQ(first, second);

    // Another scene in between, then the pile in a level scene of its own.
    engine::Engine::ResetAll();
    engine::SceneManager::Register("OtherLevel", [] {
        qel::test::StaticBox({0, -0.5f, 0}, {5, 1, 5});
        qel::test::DynamicBox({0, 3, 0}, {1, 1, 1});
    });
    engine::SceneManager::Register("PileLevel", [] { BuildPile(300); });
    engine::SceneManager::LoadSceneAsync("OtherLevel");
    engine::Engine::RunFrames(30);
    engine::SceneManager::UnloadSceneAsync("OtherLevel");
    engine::Engine::RunFrames(2);
    // Loaded with game time stopped, so only the hand-made steps move the pile.
    engine::Time::setTimeScale(0);
    engine::SceneManager::LoadSceneAsync("PileLevel");
    engine::Engine::RunFrames(2);
    qel::test::Steps(500);
    EXPECT_EQ(engine::Physics::PoseHash(), first);
}

}  // namespace
