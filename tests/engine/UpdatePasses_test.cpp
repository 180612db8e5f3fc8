#include "engine/Time.h"
#include "engine/World.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

std::vector<std::string>& Trace() {
    static std::vector<std::string> t;
    return t;
}

// The update passes walk only the types that declare a callback; these are the shapes
// where that detection could go wrong.
struct LateOnly : engine::Component {
    void LateUpdate() override { Trace().push_back("late-only:late"); }
};
struct Base : engine::Component {
    void Update() override { Trace().push_back(tag + ":update"); }
    std::string tag = "base";
};
struct Derived : Base {  // inherits Update from a base between it and Component
    Derived() { tag = "derived"; }
};
struct Overloaded : engine::Component {
    void Update() override { Trace().push_back("overloaded:update"); }
    void Update(int) {}
};
class Hidden : public engine::Component {
    void FixedUpdate() override { Trace().push_back("hidden:fixed"); }  // private override
};

class UpdatePasses : public qel::test::Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        Trace().clear();
    }
};

TEST_F(UpdatePasses, EveryDeclaredCallbackRunsWhateverTheShapeOfItsType) {
    engine::Time::SetFrameDuration(0.02);
    auto* go = GameObject::Create("go");
    go->AddComponent<LateOnly>();
    go->AddComponent<Derived>();
    go->AddComponent<Overloaded>();
    go->AddComponent<Hidden>();
    engine::Engine::Frame();  // they start
    Trace().clear();
    engine::Engine::Frame();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"hidden:fixed", "derived:update", "overloaded:update",
                                                 "late-only:late"}));
}

}  // namespace
