/*
 * Parks a pooled object while a release is still pending on it, takes it out again and lets
 * simulated time pass to see whether the old release hits the new user. The fixture registers one
 * template whose objects may be pooled, and the spawn helper asks the pool for that id. Table rows
 * differ only in how the stale release arises.
 */
#include "core/pool/PrefabsManager.h"
#include "engine/World.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Engine;
using qel::PrefabComponent;
using qel::PrefabRef;
using qel::PrefabsManager;

const std::string kPooledEdge = "9002000000001";

class PoolEdgesTest : public qel::test::Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        engine::Templates::Register(kPooledEdge, [](engine::Transform* parent) {
            auto* go = engine::GameObject::Create("PooledEdge", parent);
            auto* p = go->AddComponent<PrefabComponent>();
            p->UniqueId = kPooledEdge;
            p->CanPool = true;
            return go;
        });
    }
    static PrefabComponent* Spawn() { return PrefabsManager::Instantiate(PrefabRef(kPooledEdge), nullptr, false); }
};

// A release left over from the instance's previous use must not park it under its next user.
TEST_F(PoolEdgesTest, StaleReleaseDoesNotReachTheNextUser) {
    struct Case {
        const char* name;
        void (*leaveStaleRelease)(PrefabComponent*);
    };
    const Case cases[] = {
        {"delayed release of a parked instance",
         [](PrefabComponent* p) {
             PrefabsManager::Destroy(p->gameObject(), 0);
             PrefabsManager::Destroy(p->gameObject(), 0.5f);
         }},
        {"switch-off release pending when parked",
         [](PrefabComponent* p) {
             p->gameObject()->SetActive(false);
             PrefabsManager::Destroy(p->gameObject(), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* first = Spawn();
        ASSERT_TRUE(first);
        c.leaveStaleRelease(first);
        ASSERT_TRUE(first->InPoolNow);

        auto* reused = Spawn();
        // The same pointer has to come back; with another instance the checks below would say
        // nothing about reuse.
        ASSERT_EQ(reused, first);
        // One second outlasts the 0.5 second delay of the first row, so a release still scheduled
        // would have fired by now.
        Engine::RunSeconds(1);
        EXPECT_FALSE(reused->InPoolNow);
        EXPECT_EQ(reused->transform()->parent(), nullptr);
        reused->gameObject()->SetActive(true);
        // Parks the instance again, so the next row can start from the pool.
        PrefabsManager::Destroy(reused->gameObject(), 0);
    }
}

}  // namespace
