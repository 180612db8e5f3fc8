/*
 * Drives a WorldManager through its start-up on game time and records what it announces as words
 * in one list, so that order and count can be compared. The fixture subscribes before any world
 * exists, because "before" is already raised while the component is being added. The tests step
 * frames to just before and just after each expected moment, then cover a handler that throws and
 * a world that is destroyed and made again.
 */
#include "core/world/WorldManager.h"
#include "engine/Time.h"
#include "flow/FlowTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qel::test {
namespace {

class World : public Flow {
protected:
    std::vector<std::string> events;
    // Stands in for the window system's close event: the world sees it through the link, and the
    // tests fire it by hand.
    engine::Event<int> windowClosed;
    void SetUp() override {
        Flow::SetUp();
        auto& link = WorldManager::LoadingWindow();
        link.closeWindowData = [this] { events.push_back("close"); };
        link.onCloseWindow = &windowClosed;
        WorldManager::OnBeforeInitialization().Add(this, [this] { events.push_back("before"); });
        WorldManager::OnInitialization().Add(this, [this] { events.push_back("init"); });
        WorldManager::OnAfterAllInitialization().Add(this, [this] { events.push_back("after"); });
        WorldManager::OnAfterLoadingWindowInitialization().Add(this, [this] { events.push_back("loaded"); });
    }
    // Steps whole frames, so the clock may pass the target by part of a frame; the checks
    // therefore sit 0.05 s either side of each moment.
    static void RunTo(double gameSeconds) {
        while (engine::Time::time() < gameSeconds) engine::Engine::Frame();
    }
};

TEST_F(World, TimelineAtZeroOneAndTwoAndAHalfSeconds) {
    engine::GameObject::Create("World")->AddComponent<WorldManager>();
    EXPECT_EQ(events, (std::vector<std::string>{"before"}));
    EXPECT_FALSE(WorldManager::IsInitialization());

    RunTo(0.95);
    EXPECT_EQ(events.size(), 1u);
    RunTo(1.05);
    EXPECT_EQ(events, (std::vector<std::string>{"before", "init", "after"}));
    EXPECT_TRUE(WorldManager::IsInitialization());

    RunTo(2.45);
    EXPECT_EQ(events.size(), 3u);
    RunTo(2.55);
    EXPECT_EQ(events.back(), "close");

    // Only the loading window's close counts, and only once.
    windowClosed.Invoke(3);
    EXPECT_EQ(events.back(), "close");
    windowClosed.Invoke(WorldManager::kLoadingWindowType);
    EXPECT_EQ(events.back(), "loaded");
    windowClosed.Invoke(WorldManager::kLoadingWindowType);
    EXPECT_EQ(std::count(events.begin(), events.end(), "loaded"), 1);
}

TEST_F(World, FailingInitialisationHandlerDoesNotStopTheOthers) {
    // Registered between the fixture's handler and the late one, so late reaches 1 if the event
    // carries on past the exception.
    WorldManager::OnInitialization().Add(&events, [] { throw std::runtime_error("panel broke"); });
    int late = 0;
    WorldManager::OnInitialization().Add(&late, [&] { ++late; });
    engine::GameObject::Create("World")->AddComponent<WorldManager>();
    RunTo(1.05);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(events.back(), "after");
}

TEST_F(World, ANewWorldStartsUninitialisedAndADestroyedOneLetsGoOfTheWindowEvent) {
    auto* first = engine::GameObject::Create("World");
    first->AddComponent<WorldManager>();
    RunTo(1.05);
    ASSERT_TRUE(WorldManager::IsInitialization());
    engine::Destroy(first);
    engine::Engine::Frame();
    // The event outlives the world, so a handler left in it would point at a destroyed component.
    EXPECT_TRUE(windowClosed.Empty());

    engine::GameObject::Create("World")->AddComponent<WorldManager>();
    // The flag is static and was true for the first world; the second must not inherit that.
    EXPECT_FALSE(WorldManager::IsInitialization());
}

}  // namespace
}  // namespace qel::test
