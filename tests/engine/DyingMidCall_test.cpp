/*
 * Destroys objects while an event or a routine is still running on them, and checks what goes on
 * and what stops. Listeners write their tags to a shared trace when the shared bell rings, and one
 * of them may destroy a victim in its handler. The routine tests instead count steps and live
 * routines over whole frames. Trace and bell are static, so the fixture clears them around each
 * test.
 */
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::GameObject;

std::vector<std::string>& Trace() {
    static std::vector<std::string> t;
    return t;
}

engine::Event<>& Bell() {
    static engine::Event<> e;
    return e;
}

// Subscribes on awake and (as a careless one might) never unsubscribes.
struct Listener : engine::Component {
    std::string tag;
    GameObject* victim = nullptr;  // destroyed immediately when this one hears the bell
    explicit Listener(std::string t) : tag(std::move(t)) {}
    void Awake() override {
        // The component is passed as the handler's owner, which is how the event can tell that a
        // listener has died.
        Bell().Add(this, [this] {
            Trace().push_back(tag);
            if (victim) engine::DestroyImmediate(victim);
        });
    }
};

class DyingMidCall : public qel::test::Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        Trace().clear();
        Bell().Clear();
    }
    void TearDown() override {
        Bell().Clear();
        Fresh::TearDown();
    }
};

TEST_F(DyingMidCall, ARaiseSkipsAHandlerWhoseOwnerDiedDuringIt) {
    auto* a = GameObject::Create("a")->AddComponent<Listener>("a");
    auto* b = GameObject::Create("b")->AddComponent<Listener>("b");
    auto* c = GameObject::Create("c")->AddComponent<Listener>("c");
    // Handlers run in the order they were added, so a destroys b before b's turn comes. The trace
    // therefore reads a, c.
    a->victim = b->gameObject();
    Bell().Invoke();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(engine::Ref<Listener>(b));
    (void)c;
}

TEST_F(DyingMidCall, AHandlerDestroyingItsOwnObjectReturnsSafely) {
    auto* a = GameObject::Create("a")->AddComponent<Listener>("a");
    GameObject::Create("b")->AddComponent<Listener>("b");
    a->victim = a->gameObject();
    Bell().Invoke();  // the lambda's `this` stays valid until the end of the frame
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a", "b"}));
    Engine::Frame();
    // Only b's object is left: the frame has released a, whose memory was held while its handler
    // returned.
    EXPECT_EQ(Engine::ObjectCount(), 1u);
}

struct SelfDestroyer : engine::Component {
    int steps = 0;
    engine::Routine Run() {
        ++steps;
        co_await engine::NextFrame();
        ++steps;
        engine::DestroyImmediate(gameObject());
        ++steps;  // still on held memory
        co_await engine::NextFrame();
        ++steps;  // never: the routine stops at this resume
    }
};

struct Counter : engine::Component {
    int* out = nullptr;
    engine::Routine Run() {
        for (;;) {
            co_await engine::NextFrame();
            ++*out;
        }
    }
};

// Each routine runs to its first wait as soon as it is started. The first frame resumes both, and
// the self-destroyer kills its host there. The counter adds one in that frame and three in the
// next ones, giving 4.
TEST_F(DyingMidCall, ARoutineWhoseHostIsDestroyedImmediatelyStopsAtItsNextResume) {
    auto* s = GameObject::Create("s")->AddComponent<SelfDestroyer>();
    engine::Ref<SelfDestroyer> ref(s);
    s->StartCoroutine(s->Run());
    int other = 0;
    auto* host = GameObject::Create("other")->AddComponent<Counter>();
    host->out = &other;
    host->StartCoroutine(host->Run());
    Engine::Frame();
    EXPECT_FALSE(ref);
    Engine::RunFrames(3);
    EXPECT_EQ(Engine::RoutineCount(), 1u);
    EXPECT_EQ(other, 4) << "an unrelated routine goes on";
}

TEST_F(DyingMidCall, DestroyingAnotherRoutinesHostImmediatelyStopsIt) {
    int count = 0;
    auto* host = GameObject::Create("host")->AddComponent<Counter>();
    host->out = &count;
    host->StartCoroutine(host->Run());
    struct Killer : engine::Component {
        GameObject* victim = nullptr;
        void Update() override {
            if (victim) engine::DestroyImmediate(victim);
            // Cleared so that later updates do not destroy the same object again.
            victim = nullptr;
        }
    };
    GameObject::Create("killer")->AddComponent<Killer>()->victim = host->gameObject();
    Engine::RunFrames(3);
    // Zero shows that the killer's update comes before the routine's first resume within the
    // frame; the other way round the count would be 1.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Engine::RoutineCount(), 0u);
}

}  // namespace
