/*
 * Checks the kernel's basic contract: component lifecycle, the order of phases in a frame, time,
 * routines, scenes, lookups, transforms, events and random numbers. Most tests build a few
 * objects, drive the engine by frames or by seconds, and then compare a trace, a flag or a
 * reference with what is expected. Components write to one shared trace, which the fixture clears
 * before each test. Many tests clear it again after setting up, so that only the step in question
 * is compared.
 */
#include "engine/Event.h"
#include "engine/FramePhases.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::GameObject;

// A function static shared by all tests in this file, so entries would carry over without the
// clear in SetUp.
std::vector<std::string>& Trace() {
    static std::vector<std::string> t;
    return t;
}

// Writes one line per callback as tag and callback name, for example "r:awake". Give each instance
// its own tag when a test has several, or their lines cannot be told apart.
struct Recorder : engine::Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Awake() override { Trace().push_back(tag + ":awake"); }
    void OnEnable() override { Trace().push_back(tag + ":enable"); }
    void Start() override { Trace().push_back(tag + ":start"); }
    void Update() override { Trace().push_back(tag + ":update"); }
    void LateUpdate() override { Trace().push_back(tag + ":late"); }
    void FixedUpdate() override { Trace().push_back(tag + ":fixed"); }
    void OnDisable() override { Trace().push_back(tag + ":disable"); }
    void OnDestroy() override { Trace().push_back(tag + ":destroy"); }
};

class Kernel : public qel::test::Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        // Comes after the base SetUp, so lines written during that call are wiped too.
        Trace().clear();
    }
};

TEST_F(Kernel, DestroyedHandleEqualsNoneAfterTheFrame) {
    auto* go = GameObject::Create("a");
    auto* rec = go->AddComponent<Recorder>();
    // The references are made while the objects live, to compare what they say before and after
    // the frame that destroys them.
    engine::Ref<Recorder> ref(rec);
    engine::Ref<GameObject> goRef(go);
    engine::Destroy(go);
    EXPECT_TRUE(ref) << "destroy takes effect at the end of the frame";
    Engine::Frame();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_FALSE(goRef);
    // Reading through a dead reference throws rather than touching freed memory. The cast to void
    // only silences the unused-value warning.
    EXPECT_THROW((void)ref->tag, engine::NullReferenceError);
}

TEST_F(Kernel, LifecycleOrderOverOneObjectsLife) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    Engine::Frame();
    // Destroyed before the second frame, so that frame adds only disable and destroy; update and
    // late appear once, from the first frame.
    engine::Destroy(go);
    Engine::Frame();
    // A component waiting for its destroy gets no more updates.
    std::vector<std::string> expected{"r:awake", "r:enable", "r:start", "r:update", "r:late", "r:disable", "r:destroy"};
    std::vector<std::string> got;
    // Fixed steps are left out because their number depends on the frame duration, which this test
    // does not set.
    for (auto& t : Trace())
        if (t != "r:fixed") got.push_back(t);
    EXPECT_EQ(got, expected);
}

TEST_F(Kernel, BuildScopeDefersAwakeUntilFieldsAreSet) {
    std::string seenInAwake;
    struct Probe : engine::Component {
        std::string value = "default";
        std::string* out = nullptr;
        void Awake() override {
            if (out) *out = value;
        }
    };
    {
        // The scope has to close before the check, because leaving it is what lets Awake run.
        // Without it, Awake would run inside AddComponent, while out is still null, and the string
        // would stay empty.
        engine::BuildScope scope;
        auto* p = GameObject::Create("p")->AddComponent<Probe>();
        p->value = "from builder";
        p->out = &seenInAwake;
    }
    EXPECT_EQ(seenInAwake, "from builder");
}

TEST_F(Kernel, InactiveObjectAwakesOnFirstActivation) {
    auto* go = GameObject::Create("a");
    // Deactivated before the component is added, so adding it must not call Awake. Activation then
    // runs Awake first and OnEnable second.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    EXPECT_TRUE(Trace().empty());
    go->SetActive(true);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"r:awake", "r:enable"}));
}

TEST_F(Kernel, ReparentingUnderInactiveParentDisablesAndBack) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("child");
    child->AddComponent<Recorder>("c");
    Trace().clear();
    // The child's own active flag is not touched; it counts as inactive only because an ancestor
    // is.
    child->transform()->SetParent(parent->transform());
    EXPECT_EQ(Trace(), (std::vector<std::string>{"c:disable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    Trace().clear();
    child->transform()->SetParent(nullptr);
    // No second awake is expected: Awake belongs to the first activation, while OnEnable comes
    // with each one.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"c:enable"}));
}

TEST_F(Kernel, DeactivatingDisablesEveryDescendant) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    GameObject::Create("leaf", mid->transform())->AddComponent<Recorder>("leaf");
    // Added after the leaf's component on purpose. The expected order is mid, then leaf, so the
    // walk goes down the tree and not by order of creation.
    mid->AddComponent<Recorder>("mid");
    Trace().clear();
    root->SetActive(false);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"mid:disable", "leaf:disable"}));
}

TEST_F(Kernel, FrameRunsPhasesInOrder) {
    struct Phases : engine::Component {
        void Start() override {
            Trace().push_back("start");
            // The routine runs to its first wait inside this call, so it writes nothing during the
            // first frame.
            StartCoroutine(Loop());
        }
        engine::Routine Loop() {
            for (;;) {
                co_await engine::NextFrame();
                Trace().push_back("routine");
                // Two waits in one loop place the routine at two points of a frame: it resumes
                // after Update for NextFrame, and after rendering for the end of the frame.
                co_await engine::WaitForEndOfFrame();
                Trace().push_back("endofframe");
            }
        }
        void FixedUpdate() override { Trace().push_back("fixed"); }
        void Update() override { Trace().push_back("update"); }
        void LateUpdate() override { Trace().push_back("late"); }
    };
    // One fixed step is 0.02 s by default, so a frame of this length gives exactly one "fixed"
    // line.
    engine::Time::SetFrameDuration(0.02);
    GameObject::Create("p")->AddComponent<Phases>();
    engine::FramePhases::Register(engine::FramePhase::Render, 0, [] { Trace().push_back("render"); });
    Engine::Frame();
    // The first frame also holds "start", so it is dropped and the second one is compared as a
    // regular frame.
    Trace().clear();
    Engine::Frame();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"fixed", "update", "routine", "late", "render", "endofframe"}));
}

TEST_F(Kernel, FixedStepsFollowGameTime) {
    struct Count : engine::Component {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Count>();
    engine::Time::SetFrameDuration(0.1);
    Engine::Frame();  // first frame: the component starts, no fixed update before start
    int before = c->n;
    Engine::RunFrames(10);
    // Each 0.1 s frame holds 5 steps, and 10 frames make 50.
    EXPECT_EQ(c->n - before, 50);  // 1 s of game time at 0.02 s a step
    // At scale 0 no game time passes, so ten more frames add no steps.
    engine::Time::setTimeScale(0);
    before = c->n;
    Engine::RunFrames(10);
    EXPECT_EQ(c->n, before);
}

// Two routines wait one second each, one on game time and one on real time; the flags tell which
// has finished.
struct Waiter : engine::Component {
    bool scaledDone = false, realDone = false;
    engine::Routine Scaled() {
        co_await engine::WaitForSeconds(1);
        scaledDone = true;
    }
    engine::Routine Real() {
        co_await engine::WaitForSecondsRealtime(1);
        realDone = true;
    }
};

TEST_F(Kernel, ScaledWaitsStandStillAtTimeScaleZeroRealOnesDoNot) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Scaled());
    w->StartCoroutine(w->Real());
    engine::Time::setTimeScale(0);
    // Two seconds of frames are enough for the real-time wait, while the scaled one has not moved
    // at all.
    Engine::RunSeconds(2);
    EXPECT_TRUE(w->realDone);
    EXPECT_FALSE(w->scaledDone);
    engine::Time::setTimeScale(1);
    // The scaled wait still needs its full second; the extra 0.1 s keeps the check clear of the
    // exact boundary.
    Engine::RunSeconds(1.1);
    EXPECT_TRUE(w->scaledDone);
}

TEST_F(Kernel, RoutinesStopWhenTheirObjectIsDeactivatedNotWhenDisabled) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Scaled());
    // Disabling the component leaves its routine running, so the wait of 1 s ends within the 1.2 s
    // below.
    w->setEnabled(false);
    Engine::RunSeconds(1.2);
    EXPECT_TRUE(w->scaledDone);

    w->scaledDone = false;
    w->StartCoroutine(w->Scaled());
    w->gameObject()->SetActive(false);
    // Reactivating straight away shows that the routine was stopped and not just paused: it does
    // not resume, and the count of running routines is 0.
    w->gameObject()->SetActive(true);
    Engine::RunSeconds(1.2);
    EXPECT_FALSE(w->scaledDone);
    EXPECT_EQ(Engine::RoutineCount(), 0u);
}

TEST_F(Kernel, RoutineRunsToItsFirstWaitAtOnceAndWaitsForChildren) {
    struct Nest : engine::Component {
        std::vector<int> steps;
        engine::Routine Child() {
            steps.push_back(2);
            co_await engine::WaitForSeconds(0.5);
            steps.push_back(3);
        }
        engine::Routine Parent() {
            steps.push_back(1);
            co_await Child();
            steps.push_back(4);
        }
    };
    auto* n = GameObject::Create("n")->AddComponent<Nest>();
    n->StartCoroutine(n->Parent());
    // No frame has run yet. StartCoroutine went through the parent into the child and came back at
    // the child's first wait, so 1 and 2 are there.
    EXPECT_EQ(n->steps, (std::vector<int>{1, 2}));
    Engine::RunSeconds(1);
    // The child's 3 comes before the parent's 4, because the parent goes on only when the child
    // has finished.
    EXPECT_EQ(n->steps, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(Kernel, ThrowingRoutineIsLoggedAndEndsAlone) {
    struct Boom : engine::Component {
        engine::Routine Go() {
            co_await engine::NextFrame();
            throw std::runtime_error("kaboom");
        }
    };
    engine::LogCapture log;
    auto* b = GameObject::Create("b")->AddComponent<Boom>();
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    b->StartCoroutine(b->Go());
    // Started after the failing routine, so it shows that the exception neither leaves the frame
    // nor stops other routines.
    w->StartCoroutine(w->Scaled());
    Engine::RunSeconds(1.2);
    EXPECT_TRUE(log.Contains("kaboom"));
    EXPECT_TRUE(w->scaledDone);
}

TEST_F(Kernel, AdditiveSceneLoadAndUnloadWithNotices) {
    engine::SceneManager::Register("Level1", [] {
        GameObject::Create("enemy")->AddComponent<Recorder>("enemy");
        // Built by the level but marked to outlive it, so the unload below must take the enemy and
        // leave this one.
        GameObject::Create("keeper")->DontDestroyOnLoad();
    });
    std::vector<std::string> notices;
    engine::SceneManager::sceneLoaded().Add(nullptr, [&](engine::Scene s) { notices.push_back("loaded " + s.name()); });
    engine::SceneManager::sceneUnloaded().Add(nullptr, [&](engine::Scene) { notices.push_back("unloaded"); });

    engine::SceneManager::LoadSceneAsync("Level1");
    EXPECT_EQ(engine::Find::ObjectByName("enemy"), nullptr) << "built on a later frame";
    Engine::Frame();
    ASSERT_NE(engine::Find::ObjectByName("enemy"), nullptr);
    // The scene that was there from the start and the added level make 2; after the unload it is 1
    // again.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
    EXPECT_EQ(engine::Find::ObjectByName("enemy")->scene().name(), "Level1");

    // Like the load, the unload is checked only after a frame has run.
    engine::SceneManager::UnloadSceneAsync("Level1");
    Engine::Frame();
    EXPECT_EQ(engine::Find::ObjectByName("enemy"), nullptr);
    EXPECT_NE(engine::Find::ObjectByName("keeper"), nullptr);
    EXPECT_EQ(notices, (std::vector<std::string>{"loaded Level1", "unloaded"}));
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
}

TEST_F(Kernel, FindByTypeSkipsInactiveUnlessAsked) {
    auto* a = GameObject::Create("a");
    a->AddComponent<Recorder>("a");
    a->SetActive(false);
    auto* b = GameObject::Create("b")->AddComponent<Recorder>("b");
    EXPECT_EQ(engine::Find::ObjectOfType<Recorder>(), b);
    // With inactive objects included, "a" comes first because it was created first.
    EXPECT_EQ(engine::Find::ObjectOfType<Recorder>(true)->tag, "a");
    EXPECT_EQ(engine::Find::ObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(Kernel, FindWalksScenesInLoadOrderThenCreationOrder) {
    GameObject::Create("base-early")->AddComponent<Recorder>("base-early");
    engine::SceneManager::Register("FindOrderLevel", [] {
        GameObject::Create("level-a")->AddComponent<Recorder>("level-a");
        GameObject::Create("level-b")->AddComponent<Recorder>("level-b");
    });
    engine::SceneManager::LoadSceneAsync("FindOrderLevel");
    Engine::Frame();
    // The registration is no longer needed once the level is built; its objects stay.
    engine::SceneManager::Unregister("FindOrderLevel");
    // Made after the level's objects, but in the scene loaded first.
    GameObject::Create("base-late")->AddComponent<Recorder>("base-late");
    // Confirms the setup: loading a level on top does not change where new objects go, so
    // base-late lands in the first scene.
    ASSERT_EQ(engine::Find::ObjectByName("base-late")->scene().name(),
              engine::Find::ObjectByName("base-early")->scene().name());

    std::vector<std::string> tags;
    for (auto* r : engine::Find::ObjectsOfType<Recorder>()) tags.push_back(r->tag);
    // Sorting by creation alone would put base-late last. The scene comes first and creation order
    // counts only within it.
    EXPECT_EQ(tags, (std::vector<std::string>{"base-early", "base-late", "level-a", "level-b"}));
    EXPECT_EQ(engine::Find::ObjectOfType<Recorder>()->tag, "base-early");
}

TEST_F(Kernel, TemplatesBuildFreshTreesUnderAParent) {
    // The builder runs anew for each Instantiate and returns the root of what it made, so two
    // calls give two separate trees under the same holder.
    engine::Templates::Register("box", [](engine::Transform* parent) {
        auto* root = GameObject::Create("box", parent);
        GameObject::Create("lid", root->transform())->AddComponent<Recorder>("lid");
        return root;
    });
    auto* holder = GameObject::Create("holder");
    auto* one = engine::Templates::Instantiate("box", holder->transform());
    auto* two = engine::Templates::Instantiate("box", holder->transform());
    ASSERT_NE(one, nullptr);
    EXPECT_NE(one, two);
    EXPECT_EQ(holder->transform()->childCount(), 2);
    EXPECT_NE(one->transform()->Find("lid"), nullptr);
    // An unknown name gives null instead of throwing.
    EXPECT_EQ(engine::Templates::Instantiate("nope"), nullptr);
}

TEST_F(Kernel, DestroyAfterDelayRunsOnGameTime) {
    auto* go = GameObject::Create("a");
    engine::Ref<GameObject> ref(go);
    engine::Destroy(go, 1.0f);
    // The delay of 1 s counts game time, so two seconds of frames at scale 0 leave the object
    // alive.
    engine::Time::setTimeScale(0);
    Engine::RunSeconds(2);
    EXPECT_TRUE(ref);
    engine::Time::setTimeScale(1);
    Engine::RunSeconds(1.1);
    EXPECT_FALSE(ref);
}

TEST_F(Kernel, ChildComponentLookupsAreDepthFirstInChildOrder) {
    auto* root = GameObject::Create("root");
    auto* first = GameObject::Create("first", root->transform());
    auto* deep = GameObject::Create("deep", first->transform());
    auto* second = GameObject::Create("second", root->transform());
    deep->AddComponent<Recorder>("deep");
    second->AddComponent<Recorder>("second");
    // "second" sits closer to the root, but the search finishes the whole branch under "first"
    // before it moves on.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>()->tag, "deep");
    deep->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>()->tag, "second");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true)->tag, "deep");
    // The upward search starts at the object itself. It needs true because deep is inactive by
    // now.
    EXPECT_EQ(deep->GetComponentInParent<Recorder>(true)->tag, "deep");
}

TEST_F(Kernel, WorldPoseSurvivesReparenting) {
    auto* parent = GameObject::Create("p");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setLocalEulerAngles({0, 90, 0});
    auto* child = GameObject::Create("c");
    child->transform()->setPosition({10, 0, 5});
    // Without a second argument the world pose is kept. The offset of 5 along world z becomes
    // local {-5, 0, 0} under the parent's quarter turn.
    child->transform()->SetParent(parent->transform());
    auto p = child->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    auto e = parent->transform()->localEulerAngles();
    EXPECT_NEAR(e.y, 90, 1e-3);
    // Positive yaw turns forward toward +x.
    auto f = parent->transform()->forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
}

TEST(Events, SnapshotRaiseAndRemoveSemantics) {
    engine::Event<int> ev;
    std::vector<std::string> calls;
    int owner = 0;
    ev.Add(&owner, [&](int v) {
        calls.push_back("a" + std::to_string(v));
        // The handler removes itself and then still uses its captures, so the raise must keep it
        // alive until it returns.
        ev.Remove(&owner);
        ev.Add(nullptr, [&](int) { calls.push_back("late"); });
    });
    ev.Add(nullptr, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"})) << "a raise uses the list as it began";
    ev.Remove(&owner);  // not there: harmless
    // The two left are "b" and "late", which was added during the raise but not called by it.
    EXPECT_EQ(ev.Count(), 2u);

    engine::Event<> twice;
    int n = 0;
    twice.Remove(&n);
    // n is both the owner key and the counter. The key is its address, so changing the value does
    // not matter.
    twice.Add(&n, [&] { ++n; });
    twice.Remove(&n);
    twice.Add(&n, [&] { ++n; });
    twice.Invoke();
    // A subscription left over from before the second remove would make this 2.
    EXPECT_EQ(n, 1) << "remove, then add leaves one subscription";
}

TEST(Events, PlainRaiseStopsAtAFailureIsolatedDoesNot) {
    engine::Event<> ev;
    int after = 0;
    ev.Add(nullptr, [] { throw std::runtime_error("x"); });
    ev.Add(nullptr, [&] { ++after; });
    EXPECT_THROW(ev.Invoke(), std::runtime_error);
    // The exception leaves Invoke before the second handler gets its turn.
    EXPECT_EQ(after, 0);
    int errors = 0;
    // Each failure goes to the callback and the raise carries on, so the second handler runs and
    // one error is counted.
    engine::InvokeIsolated(ev, [&](const std::exception&) { ++errors; });
    EXPECT_EQ(after, 1);
    EXPECT_EQ(errors, 1);
}

TEST(RandomTest, RangesAndSeeding) {
    engine::Random::InitState(42);
    bool sawLow = false, sawTop = false;
    for (int i = 0; i < 1000; ++i) {
        int v = engine::Random::Range(1, 3);
        // For integers the upper bound is excluded, so Range(1, 3) gives 1 or 2. The float version
        // is checked with both ends allowed.
        ASSERT_TRUE(v == 1 || v == 2);
        sawLow |= v == 1;
        sawTop |= v == 3;
        float f = engine::Random::Range(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 0.75f);
        ASSERT_LE(glm::length(engine::Random::insideUnitCircle()), 1.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_FALSE(sawTop);
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    // An empty or reversed range answers its first argument.
    EXPECT_EQ(engine::Random::Range(5, 2), 5);

    engine::Random::InitState(7);
    int a = engine::Random::Range(0, 1000000);
    // Seeding again with the same number restarts the sequence, so the first draw repeats.
    engine::Random::InitState(7);
    EXPECT_EQ(engine::Random::Range(0, 1000000), a);

    engine::SeededRandom r1(3), r2(3);
    for (int i = 0; i < 10; ++i) {
        int x = r1.Next(10);
        EXPECT_EQ(x, r2.Next(10));
        EXPECT_LT(x, 10);
        double d = r1.NextDouble();
        // The result is not needed, but the draw is: it keeps r2 level with r1, or the next pair
        // of Next calls would differ.
        r2.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
}

TEST(TimeTest, FrameTimeIsCappedAndScaled) {
    // This test does not use the fixture, so it resets the shared clock itself, before and after.
    engine::Time::Reset();
    engine::Time::SetFrameDuration(1.7);
    engine::Time::setTimeScale(0.5f);
    engine::Time::BeginFrame();
    // A frame of 1.7 s is cut to a third of a second, and the scale of 0.5 then makes it a sixth.
    // The real-time clock is not cut and shows the full 1.7.
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 6.0f);
    EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), 1.7);
    engine::Time::Reset();
}

}  // namespace
