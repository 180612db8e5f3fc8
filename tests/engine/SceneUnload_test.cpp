/*
 * Checks the order in which unloading a scene takes its objects apart, and what outlives it. A
 * level is built with one world component and three members that point at it. On destroy the
 * members record whether the world was still usable, and the scene notices write to the same
 * trace, so one comparison covers the whole sequence.
 */
#include "engine/World.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Lives as long as the process, so the fixture empties it before each test.
std::vector<std::string>& Trace() {
    static std::vector<std::string> t;
    return t;
}

// Stands for a per-level world (physics, navigation) that other objects point at.
struct LevelWorld : engine::Component {
    bool torn = false;
    void OnDestroy() override {
        torn = true;
        Trace().push_back("world");
    }
};

// Stands for a collider or agent that unregisters from the world on destroy.
struct Member : engine::Component {
    std::string tag;
    engine::Ref<LevelWorld> world;
    explicit Member(std::string t) : tag(std::move(t)) {}
    void OnDestroy() override {
        // Two things must hold: the reference still points at a live component, and that
        // component's OnDestroy has not run yet.
        const bool sees = world && !world->torn;
        Trace().push_back(tag + (sees ? " sees world" : " lost world"));
    }
};

class SceneUnload : public qel::test::Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        Trace().clear();
    }
};

TEST_F(SceneUnload, NoticeComesFirstThenChildrenAndLaterRootsGoBeforeTheWorld) {
    engine::SceneManager::Register("Level", [] {
        auto* world = GameObject::Create("World")->AddComponent<LevelWorld>();
        auto* a = GameObject::Create("A")->AddComponent<Member>("a");
        // The reference is set after AddComponent returns, which is early enough because Member
        // reads it only in OnDestroy.
        a->world = world;
        auto* child = GameObject::Create("A child", a->transform())->AddComponent<Member>("a child");
        child->world = world;
        auto* b = GameObject::Create("B")->AddComponent<Member>("b");
        b->world = world;
    });
    auto* keep = GameObject::Create("base object");
    engine::SceneManager::LoadSceneAsync("Level");
    engine::Engine::Frame();
    ASSERT_EQ(engine::SceneManager::sceneCount(), 2);

    // The count taken inside the notice shows that nothing is gone yet: the base object, World, A,
    // A child and B make 5.
    engine::SceneManager::sceneUnloading().Add(nullptr, [](engine::Scene s) {
        Trace().push_back("unloading " + s.name() + " with " + std::to_string(engine::Engine::ObjectCount()));
    });
    engine::SceneManager::sceneUnloaded().Add(nullptr, [](engine::Scene) { Trace().push_back("unloaded"); });
    engine::SceneManager::UnloadSceneAsync("Level");
    engine::Engine::Frame();

    // Roots go in reverse order of creation (B, A, World), and a child goes before its parent.
    // World was created first, so it is torn down last.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"unloading Level with 5", "b sees world", "a child sees world",
                                                 "a sees world", "world", "unloaded"}));
    EXPECT_TRUE(keep->alive());
    EXPECT_EQ(engine::Engine::ObjectCount(), 1u);
}

TEST_F(SceneUnload, ResetForgetsTheNotice) {
    engine::SceneManager::sceneUnloading().Add(nullptr, [](engine::Scene) {});
    engine::Engine::ResetAll();
    // The handler does nothing when called, so the test looks at the subscription list itself.
    EXPECT_TRUE(engine::SceneManager::sceneUnloading().Empty());
}

}  // namespace
