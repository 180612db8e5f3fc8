/*
 * Follows one damage view through the pool: built on the first request, parked on release and
 * handed out again on the next. The fixture registers a template that counts its builds, and the
 * view counts its resets, so the test can tell a reused view from a cloned one. MakePool has to
 * run before the static calls, which work on the pool it creates.
 */
#include "core/pool/OldObjectPool.h"
#include "engine/World.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using qel::OldObjectPool;
using qel::ViewObjectType;

const std::string kDamageView = "9002000000001";
int builds = 0;
int resets = 0;

struct CountingView : qel::ViewPoolObject {
    void ResetComponent() override { ++resets; }
};

class OldPoolTest : public qel::test::Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        builds = resets = 0;
        engine::Templates::Register(kDamageView, [](engine::Transform* parent) {
            ++builds;
            auto* go = GameObject::Create("DamageView", parent);
            go->AddComponent<CountingView>()->type = ViewObjectType::Damage;
            return go;
        });
    }
    OldObjectPool* MakePool() {
        // Holds back the pool's awake until this function returns, so that it finds its prefabs
        // and parking object already set.
        engine::BuildScope scope;
        auto* pool = GameObject::Create("Pool")->AddComponent<OldObjectPool>();
        pool->prefabs = {kDamageView};
        auto* parking = GameObject::Create("Parking");
        parking->SetActive(false);
        pool->hidedTransform = parking;
        return pool;
    }
};

TEST_F(OldPoolTest, ParkedViewsAreReusedAndEditorRequestsAlwaysClone) {
    auto* pool = MakePool();
    EXPECT_EQ(OldObjectPool::instance(), pool);
    EXPECT_EQ(OldObjectPool::GetPrefab(ViewObjectType::Damage), kDamageView);
    EXPECT_EQ(OldObjectPool::GetPrefab(ViewObjectType::Tip), "");
    EXPECT_EQ(OldObjectPool::GetObject(ViewObjectType::Tip), nullptr);

    // Compared relative to this value, because the template's type is set only on a built object,
    // so the lookups above may already have built one.
    int before = builds;
    auto* view = OldObjectPool::GetObject(ViewObjectType::Damage);
    ASSERT_TRUE(view);
    EXPECT_EQ(builds, before + 1);
    OldObjectPool::AddToPool(view);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(view->transform()->parent(), pool->hidedTransform->transform());

    // The flag passes over the parked view and builds a new one; the parked view stays for the
    // next plain request, which adds no build.
    EXPECT_EQ(OldObjectPool::GetObject(ViewObjectType::Damage, true)->name(), "DamageView");
    EXPECT_EQ(builds, before + 2);
    EXPECT_EQ(OldObjectPool::GetObject(ViewObjectType::Damage), view);
    EXPECT_EQ(view->transform()->parent(), nullptr);
    EXPECT_EQ(builds, before + 2);
}

}  // namespace
