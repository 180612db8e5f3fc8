/*
 * Tests the lookups that let code find things without holding a pointer: a component cache per
 * object, a registry of values by string id, and small id helpers. Most tests build an object,
 * look it up, destroy it and look again, because both the cache and the registry must stop
 * answering once the target is gone. Destruction takes effect at the end of a frame, so
 * Engine::Frame stands between destroying something and checking that it is gone.
 */
#include "core/pool/ViewPoolObject.h"
#include "core/registry/CacheComponents.h"
#include "core/registry/IDComponent.h"
#include "core/registry/ObjectRegistry.h"
#include "core/registry/ObjectRegistryBase.h"
#include "core/registry/SourceIdManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using qel::CacheComponents;
using qel::ObjectRegistry;

using RegistryTest = qel::test::Fresh;

TEST_F(RegistryTest, SourceIdsShareOneCounterThatStartsAtTwo) {
    // One counter serves all prefixes, so the numbers run 2, 3, 4, 5 whatever the text before
    // them. A reset starts it at 2 again.
    const std::pair<const char*, const char*> expected[] = {
        {"Effect_", "Effect_2"}, {"Aura_", "Aura_3"}, {"Effect_", "Effect_4"}, {"", "5"}};
    for (auto& [prefix, id] : expected) EXPECT_EQ(qel::SourceIdManager::RegisterNewSource(prefix), id);
    Engine::ResetAll();
    EXPECT_EQ(qel::SourceIdManager::RegisterNewSource("Ability_"), "Ability_2");
}

struct Marker : engine::Component {};
struct DamageLikeView : qel::ViewPoolObject {};

TEST_F(RegistryTest, CacheFindsAComponentAddedAfterAMissedLookup) {
    auto* go = GameObject::Create("Unit");
    // The miss must not be remembered as an answer, or the component added next would stay hidden.
    EXPECT_EQ(CacheComponents::GetCachedComponent<Marker>(go), nullptr);
    auto* marker = go->AddComponent<Marker>();
    EXPECT_EQ(CacheComponents::GetCachedComponent<Marker>(go), marker);
    EXPECT_EQ(CacheComponents::GetCachedComponent<Marker>(Ref<GameObject>(go)), marker);
}

TEST_F(RegistryTest, CacheLooksUpByTheRequestedTypeIncludingBaseTypes) {
    auto* go = GameObject::Create("View");
    auto* view = go->AddComponent<DamageLikeView>();
    EXPECT_EQ(CacheComponents::GetCachedComponent<qel::ViewPoolObject>(go), view);
    EXPECT_EQ(CacheComponents::GetCachedComponent<DamageLikeView>(go), view);
    // The same component answers for its own type and for each base type asked for, whichever
    // lookup came first.
    EXPECT_EQ(CacheComponents::GetCachedComponent<engine::Component>(go), view);
}

TEST_F(RegistryTest, CacheNeverAnswersADestroyedComponent) {
    auto* go = GameObject::Create("Unit");
    auto* first = go->AddComponent<Marker>();
    ASSERT_EQ(CacheComponents::GetCachedComponent<Marker>(go), first);
    engine::Destroy(first);
    // Until the end of the frame it is still there, for the cache as for the object's own lookup.
    EXPECT_EQ(CacheComponents::GetCachedComponent<Marker>(go), go->GetComponent<Marker>());
    Engine::Frame();
    EXPECT_EQ(CacheComponents::GetCachedComponent<Marker>(go), nullptr);
    auto* second = go->AddComponent<Marker>();
    EXPECT_EQ(CacheComponents::GetCachedComponent<Marker>(go), second);  // the stale entry went
}

TEST_F(RegistryTest, CacheAnswersNoneForADestroyedObject) {
    auto* go = GameObject::Create("Unit");
    go->AddComponent<Marker>();
    Ref<GameObject> ref(go);
    ASSERT_TRUE(CacheComponents::GetCachedComponent<Marker>(ref));
    engine::Destroy(go);
    // Once the whole object is marked for destruction the cache answers none at once, while a
    // component destroyed alone is still found until the end of the frame.
    EXPECT_EQ(CacheComponents::GetCachedComponent<Marker>(go), nullptr);
    Engine::Frame();
    // After the frame the raw pointer is no longer valid, so the lookup goes through the Ref,
    // which knows that the object is gone.
    EXPECT_EQ(CacheComponents::GetCachedComponent<Marker>(ref), nullptr);
    EXPECT_EQ(CacheComponents::GetCachedComponent<Marker>(static_cast<GameObject*>(nullptr)), nullptr);
}

TEST_F(RegistryTest, CacheDropsTheEntriesOfDestroyedObjects) {
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 200; ++i) {
            auto* go = GameObject::Create("Shell");
            go->AddComponent<Marker>();
            ASSERT_TRUE(CacheComponents::GetCachedComponent<Marker>(go));
            engine::Destroy(go);
        }
        Engine::Frame();
    }
    // A thousand objects were cached in five rounds of 200. The limit is a little over two rounds,
    // so entries may linger for a while but must be dropped as new ones come in.
    EXPECT_LT(CacheComponents::EntryCount(), 450u) << "bounded by the live objects, not by every one ever cached";
}

TEST_F(RegistryTest, RemoveCachedComponentDestroysTheComponent) {
    auto* go = GameObject::Create("Unit");
    go->AddComponent<Marker>();
    CacheComponents::RemoveCachedComponent<Marker>(go);
    Engine::Frame();
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(CacheComponents::GetCachedComponent<Marker>(go), nullptr);
}

TEST_F(RegistryTest, GetIdReadsTheIdComponent) {
    auto* bare = GameObject::Create("Bare");
    auto* unit = GameObject::Create("Unit");
    unit->AddComponent<qel::IDComponent>()->ID = 1007;
    // Null and an object without the component both give 0, so a caller cannot tell them from an
    // ID of 0.
    EXPECT_EQ(qel::SceneObjectIDComponentExtension::GetID(nullptr), 0);
    EXPECT_EQ(qel::SceneObjectIDComponentExtension::GetID(bare), 0);
    EXPECT_EQ(qel::SceneObjectIDComponentExtension::GetID(unit), 1007);
}

TEST_F(RegistryTest, RegistryStoresReplacesAndRemovesById) {
    engine::LogCapture log;
    auto* spot = GameObject::Create("Spot");
    ObjectRegistry::AddObject("spot", spot);
    ObjectRegistry::AddObject("count", std::any(3));
    EXPECT_EQ(ObjectRegistry::GetObject<GameObject>("spot"), spot);
    ASSERT_TRUE(ObjectRegistry::GetObject<int>("count"));
    EXPECT_EQ(*ObjectRegistry::GetObject<int>("count"), 3);
    EXPECT_TRUE(log.Lines().empty());

    // Wrong types and absent ids answer none.
    EXPECT_EQ(ObjectRegistry::GetObject<int>("spot"), nullptr);
    // An object stored by id answers as the object only; its id does not lead on to its
    // components.
    EXPECT_EQ(ObjectRegistry::GetObject<Marker>("spot"), nullptr);
    EXPECT_EQ(ObjectRegistry::GetObject<GameObject>("count"), nullptr);
    EXPECT_EQ(ObjectRegistry::GetObject("absent"), nullptr);

    // Adding under a taken id replaces the value, even with one of another type, and logs that the
    // id was there.
    ObjectRegistry::AddObject("count", std::any(std::string("four")));
    EXPECT_TRUE(log.Contains("Id already exist:count"));
    EXPECT_EQ(*ObjectRegistry::GetObject<std::string>("count"), "four");

    ObjectRegistry::RemoveObject("count");
    // Removing an unknown id does nothing.
    ObjectRegistry::RemoveObject("never there");
    EXPECT_EQ(ObjectRegistry::GetObject("count"), nullptr);
}

TEST_F(RegistryTest, RegistryFindsComponentsByBaseTypeAndDropsDestroyedObjects) {
    auto* go = GameObject::Create("View");
    auto* view = go->AddComponent<DamageLikeView>();
    ObjectRegistry::AddObject("view", view);
    EXPECT_EQ(ObjectRegistry::GetObject<qel::ViewPoolObject>("view"), view);
    // The id leads to the component that was stored, not to the object it sits on.
    EXPECT_EQ(ObjectRegistry::GetObject<GameObject>("view"), nullptr);
    engine::Destroy(go);
    Engine::Frame();
    EXPECT_EQ(ObjectRegistry::GetObject("view"), nullptr);
    EXPECT_EQ(ObjectRegistry::GetObject<qel::ViewPoolObject>("view"), nullptr);
}

qel::SceneObjectsRegistry* AddRegistry(GameObject* go, const std::string& id, bool onCreate = true) {
    engine::BuildScope scope;  // fields first, then awake, as the editor's values were
    auto* r = go->AddComponent<qel::SceneObjectsRegistry>();
    r->ID = id;
    r->registryOnCreate = onCreate;
    // Awake runs when the scope closes on return and registers this object under the id, unless
    // onCreate is false; then Registry has to be called by hand.
    r->component = go;
    return r;
}

TEST_F(RegistryTest, RegistryComponentsWithOneIdReplaceEachOtherAndEitherRemovesIt) {
    for (bool destroyFirst : {true, false}) {
        Engine::ResetAll();
        engine::LogCapture log;
        auto* a = GameObject::Create("A");
        auto* b = GameObject::Create("B");
        AddRegistry(a, "Gate");
        AddRegistry(b, "Gate");
        EXPECT_TRUE(log.Contains("Id already exist:Gate"));
        EXPECT_EQ(ObjectRegistry::GetObject<GameObject>("Gate"), b);
        engine::Destroy(destroyFirst ? a : b);
        Engine::Frame();
        // Removal goes by id and not by object. Destroying A clears the id although B had replaced
        // it and is still alive, so the result is the same in both rounds.
        EXPECT_EQ(ObjectRegistry::GetObject("Gate"), nullptr) << destroyFirst;
    }
}

TEST_F(RegistryTest, RegistryComponentRegistersOnCreateOnlyWhenAsked) {
    auto* go = GameObject::Create("Later");
    auto* r = AddRegistry(go, "Later", false);
    EXPECT_EQ(ObjectRegistry::GetObject("Later"), nullptr);
    r->Registry();
    EXPECT_EQ(ObjectRegistry::GetObject<GameObject>("Later"), go);
}

TEST_F(RegistryTest, SceneObjectsRegistryHandsTheListWhenNoSingleObjectIsSet) {
    auto* holder = GameObject::Create("Spawns");
    std::vector<Ref<GameObject>> points{GameObject::Create("P1"), GameObject::Create("P2")};
    {
        // The inner block closes the scope before the lookup below, so the component has awoken
        // and registered by then. Its single object is left unset, which is why the list is
        // stored, and it is found only under the exact vector type.
        engine::BuildScope scope;
        auto* r = holder->AddComponent<qel::SceneObjectsRegistry>();
        r->ID = "SpawnPoints";
        r->components = points;
    }
    auto* list = ObjectRegistry::GetObject<std::vector<Ref<GameObject>>>("SpawnPoints");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1], points[1]);
    EXPECT_EQ(ObjectRegistry::GetObject<GameObject>("SpawnPoints"), nullptr);
}

}  // namespace
