// Kernel behaviour under callbacks that change the world while the kernel walks it.
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::GameObject;

// Runs a hook from its OnDisable or OnDestroy and counts how often each ran.
struct Hooked : engine::Component {
    // The hooks are set per test after the component is added, and each is given the component
    // itself so that it can reach its object.
    std::function<void(Hooked*)> onDisable, onDestroy;
    // Must be set whenever onDestroy is, because the once-only check reads the count through this
    // pointer.
    int* destroyCount = nullptr;
    void OnDisable() override {
        if (onDisable) onDisable(this);
    }
    void OnDestroy() override {
        // Counts before the hook runs, so a nested call made from inside the hook already sees 2
        // and stops there.
        if (destroyCount) ++*destroyCount;
        // Once only, so a kernel that calls OnDestroy again cannot recurse forever.
        if (onDestroy && *destroyCount == 1) onDestroy(this);
    }
};

class KernelEdges : public qel::test::Fresh {};

// Runs one small tree through four ways of changing it from its own teardown. The outcome must be
// the same each time: the hook's OnDestroy ran once, parent and child are gone, and the pool is
// alive with no children.
TEST_F(KernelEdges, DestroyStaysSoundWhenCallbacksChangeTheDyingTree) {
    struct World {
        GameObject* pool;
        GameObject* parent;
        GameObject* child;
        Hooked* hook;
    };
    struct Case {
        const char* name;
        std::function<void(World&)> arm;
        bool destroyComponentOnly;
    };
    const Case cases[] = {
        {"OnDisable moves the child out to a live pool",
         [](World& w) {
             auto* child = w.child;
             auto* pool = w.pool;
             // The child leaves the dying parent halfway through the teardown. It was part of the
             // tree when Destroy was called, so it is still expected to die, and the pool must not
             // keep it in its child list.
             w.hook->onDisable = [child, pool](Hooked*) { child->transform()->SetParent(pool->transform()); };
         },
         false},
        {"OnDestroy destroys the child at once",
         [](World& w) {
             auto* child = w.child;
             // The child goes while its parent is still being destroyed, so the kernel cannot rely
             // on a child list it read earlier.
             w.hook->onDestroy = [child](Hooked*) { engine::DestroyImmediate(child); };
         },
         false},
        {"OnDestroy destroys its own object at once",
         [](World& w) { w.hook->onDestroy = [](Hooked* h) { engine::DestroyImmediate(h->gameObject()); }; }, false},
        {"a destroyed component's OnDestroy destroys its object at once",
         [](World& w) { w.hook->onDestroy = [](Hooked* h) { engine::DestroyImmediate(h->gameObject()); }; }, true},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty world, so objects and hooks of the case before cannot
        // affect it.
        Engine::ResetAll();
        int destroys = 0;
        World w{};
        w.pool = GameObject::Create("pool");
        w.parent = GameObject::Create("parent");
        w.child = GameObject::Create("child", w.parent->transform());
        w.hook = w.parent->AddComponent<Hooked>();
        w.hook->destroyCount = &destroys;
        // References are taken before the destroy, since the raw pointers cannot tell whether
        // their objects still exist.
        engine::Ref<GameObject> parentRef(w.parent), childRef(w.child), poolRef(w.pool);
        c.arm(w);

        if (c.destroyComponentOnly)
            engine::Destroy(w.hook);
        else
            engine::Destroy(w.parent);
        Engine::Frame();

        EXPECT_EQ(destroys, 1) << c.name << ": OnDestroy runs once";
        EXPECT_FALSE(parentRef) << c.name;
        EXPECT_FALSE(childRef) << c.name;
        // Stops the test on failure, because the next check follows the raw pool pointer.
        ASSERT_TRUE(poolRef) << c.name;
        EXPECT_EQ(w.pool->transform()->childCount(), 0) << c.name << ": no live object lists a freed child";
        // One more frame makes the kernel walk its lists again after the teardown, which would
        // bring out an entry left behind.
        Engine::Frame();
    }
}

TEST_F(KernelEdges, StoppingARoutineStopsTheChildItAwaits) {
    struct Nest : engine::Component {
        int childSteps = 0;
        engine::Routine Child() {
            for (;;) {
                ++childSteps;
                co_await engine::NextFrame();
            }
        }
        engine::Routine Parent() { co_await Child(); }
    };
    auto* n = GameObject::Create("n")->AddComponent<Nest>();
    auto parent = n->StartCoroutine(n->Parent());
    Engine::RunFrames(3);
    // Makes sure the child really ran, or the unchanged count below would prove nothing.
    ASSERT_GT(n->childSteps, 0);

    // Only the parent's handle is known here. The child loops forever, so it can end only by being
    // stopped together with its parent.
    n->StopCoroutine(parent);
    int before = n->childSteps;
    Engine::RunFrames(5);
    EXPECT_EQ(n->childSteps, before) << "an awaited child is part of its parent";
    EXPECT_EQ(Engine::RoutineCount(), 0u);
}

TEST(EventEdges, HandlerKeepsItsOwnStateAcrossRaises) {
    engine::Event<> ev;
    std::vector<int> seen;
    // The count lives inside the mutable lambda. A handler copied for each raise would start from
    // 0 again and record 1 three times.
    ev.Add(nullptr, [&seen, calls = 0]() mutable { seen.push_back(++calls); });
    ev.Invoke();
    ev.Invoke();
    int errors = 0;
    engine::InvokeIsolated(ev, [&](const std::exception&) { ++errors; });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3})) << "a raise calls the subscribed handler, not a copy of it";
    EXPECT_EQ(errors, 0);
}

TEST_F(KernelEdges, TimerCancelledByAnotherTimerDueInTheSameFrameDoesNotRun) {
    std::vector<std::string> ran;
    std::uint64_t second = 0;
    // The lambda captures second by reference because the other timer's id is not known until the
    // next call returns.
    engine::Timers::After(0.1, [&] {
        ran.push_back("first");
        engine::Timers::Cancel(second);
    });
    second = engine::Timers::After(0.2, [&] { ran.push_back("second"); });
    // At 0.3 s a frame, the timers at 0.1 s and 0.2 s fall due together, so the cancel arrives
    // when the second one is already due.
    engine::Time::SetFrameDuration(0.3);
    Engine::Frame();
    Engine::Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
}

TEST_F(KernelEdges, FailingSceneNoticeStaysInsideTheFrame) {
    struct Counter : engine::Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    engine::SceneManager::Register("A", [] { GameObject::Create("a"); });
    engine::SceneManager::Register("B", [] { GameObject::Create("b"); });
    // Handlers other tests left behind would see our scenes.
    engine::SceneManager::sceneLoaded().Clear();
    std::vector<std::string> loaded;
    int key = 0;
    // The address of key serves as the owner, which lets the test remove exactly this handler at
    // the end.
    engine::SceneManager::sceneLoaded().Add(&key, [&](engine::Scene s) {
        loaded.push_back(s.name());
        throw std::runtime_error("notice failed");
    });
    auto* counter = GameObject::Create("counter")->AddComponent<Counter>();
    Engine::Frame();
    ASSERT_EQ(counter->updates, 1);

    engine::LogCapture log;
    engine::SceneManager::LoadSceneAsync("A");
    // Both loads are queued before the frame, so the notice for A throws while B is still waiting.
    engine::SceneManager::LoadSceneAsync("B");
    EXPECT_NO_THROW(Engine::Frame());
    EXPECT_EQ(counter->updates, 2) << "the rest of the frame still runs";
    EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B"})) << "a failing notice does not drop the next load";
    EXPECT_NE(engine::Find::ObjectByName("b"), nullptr);
    EXPECT_TRUE(log.Contains("notice failed"));
    // The handler refers to local variables of this test, so it must be gone before they are.
    engine::SceneManager::sceneLoaded().Remove(&key);
}

}  // namespace
