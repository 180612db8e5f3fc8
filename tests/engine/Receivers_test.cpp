/*
 * Checks how a GameObject hands out its live components that implement an interface, as one cached
 * list. The test components write tags to a trace, so a walk shows who was called and in what
 * order. One test changes the set between walks, the other from inside a walk.
 */
#include "engine/World.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

struct Hit {
    virtual ~Hit() = default;
    virtual void OnHit(std::vector<std::string>& trace) = 0;
};

struct Plain : engine::Component {};

struct Listener : engine::Component, Hit {
    std::string tag;
    explicit Listener(std::string t) : tag(std::move(t)) {}
    void OnHit(std::vector<std::string>& trace) override { trace.push_back(tag); }
};

// Adds a listener to its own object while the list is being walked.
struct Grower : engine::Component, Hit {
    void OnHit(std::vector<std::string>& trace) override {
        trace.push_back("grower");
        gameObject()->AddComponent<Listener>("late");
    }
};

using Receivers = qel::test::Fresh;

TEST_F(Receivers, LiveImplementersInCreationOrderFollowAddsAndDestroys) {
    auto* go = GameObject::Create("body");
    go->AddComponent<Listener>("a");
    go->AddComponent<Plain>();
    auto* b = go->AddComponent<Listener>("b");
    const auto* first = &go->Receivers<Hit>();
    EXPECT_EQ(&go->Receivers<Hit>(), first) << "a second call answers the cached list";

    std::vector<std::string> trace;
    for (auto* r : go->Receivers<Hit>()) r->OnHit(trace);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));

    go->AddComponent<Listener>("c");
    // No frame runs between this call and the next walk, so the list has to leave b out while the
    // object behind it still exists.
    engine::Destroy(b);
    trace.clear();
    for (auto* r : go->Receivers<Hit>()) r->OnHit(trace);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "c"})) << "a component waiting for its destroy is no receiver";

    engine::Engine::Frame();
    EXPECT_EQ(go->Receivers<Hit>().size(), 2u);
    // Plain does not implement Hit, so it is missing from the list above, yet it can be asked for
    // by its own type.
    EXPECT_EQ(go->Receivers<Plain>().size(), 1u);
    EXPECT_TRUE(GameObject::Create("empty")->Receivers<Hit>().empty());
}

TEST_F(Receivers, AReceiverAddingAComponentDuringTheWalkIsSafe) {
    auto* go = GameObject::Create("body");
    go->AddComponent<Grower>();
    go->AddComponent<Listener>("b");
    std::vector<std::string> trace;
    for (auto* r : go->Receivers<Hit>()) r->OnHit(trace);  // the walked list stays valid
    EXPECT_EQ(trace, (std::vector<std::string>{"grower", "b"}));
    // A fresh call picks up the Listener added during the walk: grower, b and late make 3.
    EXPECT_EQ(go->Receivers<Hit>().size(), 3u);
}

}  // namespace
