/*
 * Tests the life of pooled instances: spawned from a template, released, parked under a hidden
 * parent, and handed out again or destroyed. Templates registered with different flags count their
 * builds, which is how the tests tell a reused instance from a clone. PoolTest covers release,
 * delays and switching off; PoolLevelTest adds real scene changes, and PoolByIdTest adds the JSON
 * list that decides which ids may be spawned by name. Time moves only when a test runs frames or
 * seconds, so delays are checked just before and just after they fall due.
 */
#include "core/levels/LevelLoader.h"
#include "core/levels/LevelScenes.h"
#include "core/levels/LevelsManager.h"
#include "core/pool/PrefabsManager.h"
#include "data/DataTestSupport.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using qel::PrefabComponent;
using qel::PrefabRef;
using qel::PrefabsManager;

// Test templates, by flags.
const std::string kPooled = "9001000000001";
const std::string kPlain = "9001000000002";
const std::string kPooledLevel = "9001000000003";
const std::string kPlainLevel = "9001000000004";
const std::string kPooledKeepOnSwitchOff = "9001000000005";

// The map is static and outlives a single test, so SetUp has to clear it before builds are
// counted.
std::map<std::string, int>& Builds() {
    static std::map<std::string, int> builds;
    return builds;
}

// The lambda copies the id and flags, since it runs on later spawns, long after this call has
// returned. A reused instance does not pass through it and leaves the count as it was.
void RegisterTemplate(const std::string& id, bool canPool, bool level, bool notDisableDestroy) {
    engine::Templates::Register(id, [=](engine::Transform* parent) {
        ++Builds()[id];
        auto* go = GameObject::Create("Template" + id.substr(id.size() - 1), parent);
        auto* p = go->AddComponent<PrefabComponent>();
        p->UniqueId = id;
        p->CanPool = canPool;
        p->DestroyOnLevelChange = level;
        p->NotDisableDestroy = notDisableDestroy;
        return go;
    });
}

class PoolTest : public qel::test::Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        Builds().clear();
        RegisterTemplate(kPooled, true, false, false);
        RegisterTemplate(kPlain, false, false, false);
        RegisterTemplate(kPooledLevel, true, true, false);
        RegisterTemplate(kPlainLevel, false, true, false);
        RegisterTemplate(kPooledKeepOnSwitchOff, true, false, true);
        PrefabsManager::OnInstantiatePrefab().Add(this, [this](PrefabComponent*) { ++spawnEvents; });
    }

    // The last argument is false, so an instance reacts to a level change only if its template has
    // the level flag; the level test passes true to get the same for a template without it.
    static PrefabComponent* Spawn(const std::string& id, engine::Transform* parent = nullptr) {
        return PrefabsManager::Instantiate(PrefabRef(id), parent, false);
    }
    // Counts the parkings of an instance.
    static void CountParkings(PrefabComponent* p, int& counter) {
        // The counter's address names the listener and the lambda writes through the reference, so
        // the counter must live as long as the instance can still be parked.
        p->OnAddToPoolEvent.Add(&counter, [&counter](PrefabComponent*) { ++counter; });
    }

    int spawnEvents = 0;
};

TEST_F(PoolTest, ReusesTheLastReleasedInstanceFirstWithoutCloning) {
    auto* a = Spawn(kPooled);
    auto* b = Spawn(kPooled);
    ASSERT_TRUE(a && b);
    ASSERT_NE(a, b);
    PrefabsManager::Destroy(a->gameObject(), 0);
    PrefabsManager::Destroy(b->gameObject(), 0);
    EXPECT_TRUE(a->InPoolNow);
    EXPECT_EQ(b->transform()->parent()->gameObject()->name(), "ObjectsPoolHiddenTransform");
    EXPECT_FALSE(b->gameObject()->activeInHierarchy());
    EXPECT_TRUE(b->gameObject()->activeSelf());  // hidden by its parent, its own state untouched

    // Released last, handed out first: a went in before b, so b comes back before a. The two
    // spawns add no build but do raise the spawn event, which gives 2 builds and 4 events.
    EXPECT_EQ(Spawn(kPooled), b);
    EXPECT_EQ(Spawn(kPooled), a);
    EXPECT_FALSE(a->InPoolNow);
    EXPECT_FALSE(b->InPoolNow);
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(Builds()[kPooled], 2);
    EXPECT_EQ(spawnEvents, 4);
}

TEST_F(PoolTest, ReleasingAParkedInstanceAgainParksItOnce) {
    auto* a = Spawn(kPooled);
    int parked = 0;
    CountParkings(a, parked);
    PrefabsManager::Destroy(a->gameObject(), 0);
    // Together with the lines around it this tries three ways to release the same instance; after
    // the first, the others must change nothing. A second push would let two callers receive the
    // same object.
    a->AddToPool();
    PrefabsManager::Destroy(a, 0, true);
    EXPECT_EQ(parked, 1);

    EXPECT_EQ(Spawn(kPooled), a);
    auto* second = Spawn(kPooled);
    EXPECT_NE(second, a);  // pushed once, so the stack is empty now
    EXPECT_EQ(Builds()[kPooled], 2);
}

TEST_F(PoolTest, ParkingKillsTheInstancesTweens) {
    auto* a = Spawn(kPooled);
    engine::DOMove(a->transform(), {10, 0, 0}, 1.0f);
    ASSERT_TRUE(engine::Tweens::IsTweening(a->transform()));
    PrefabsManager::Destroy(a->gameObject(), 0);
    EXPECT_FALSE(engine::Tweens::IsTweening(a->transform()));
    float x = a->transform()->position().x;
    // Gives a tween that survived the parking a chance to move the object, so an unchanged x shows
    // that none did.
    engine::Tweens::Update();
    Engine::RunSeconds(0.2);
    EXPECT_FLOAT_EQ(a->transform()->position().x, x);
}

TEST_F(PoolTest, ReusedInstanceJoinsTheParentKeepingItsWorldPlacement) {
    auto* a = Spawn(kPooled);
    a->transform()->setPosition({3, 4, 5});
    PrefabsManager::Destroy(a->gameObject(), 0);
    auto* parent = GameObject::Create("Parent");
    parent->transform()->setPosition({1, 0, 0});
    EXPECT_EQ(Spawn(kPooled, parent->transform()), a);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_FLOAT_EQ(a->transform()->position().x, 3.0f);
    // The world position stays at 3 under a parent at 1, so the local position becomes 3 - 1 = 2.
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 2.0f);
}

TEST_F(PoolTest, ReleasingANonPoolableInstanceDestroysItAndTheNextSpawnClones) {
    auto* p = Spawn(kPlain);
    Ref<GameObject> go(p->gameObject());
    PrefabsManager::Destroy(go.get(), 0);
    // Destruction takes effect by the end of the frame; only then does the Ref turn false.
    Engine::Frame();
    EXPECT_FALSE(go);
    ASSERT_TRUE(Spawn(kPlain));
    EXPECT_EQ(Builds()[kPlain], 2);
}

TEST_F(PoolTest, DelayedReleaseRunsOnGameTime) {
    auto* a = Spawn(kPooled);
    PrefabsManager::Destroy(a->gameObject(), 2);
    engine::Time::setTimeScale(0);
    Engine::RunSeconds(3);
    EXPECT_FALSE(a->InPoolNow);  // paused: game time stands still
    engine::Time::setTimeScale(1);
    Engine::RunSeconds(1.9);
    EXPECT_FALSE(a->InPoolNow);
    // The 3 paused seconds count for nothing, so 1.9 + 0.2 = 2.1 seconds of game time have passed,
    // just over the delay of 2.
    Engine::RunSeconds(0.2);
    EXPECT_TRUE(a->InPoolNow);
}

TEST_F(PoolTest, ASecondReleaseWhileOneIsPendingReleasesAtOnce) {
    auto* a = Spawn(kPooled);
    int parked = 0;
    CountParkings(a, parked);
    PrefabsManager::Destroy(a->gameObject(), 2);
    Engine::RunSeconds(1);
    // One second into the first delay, this call parks the instance at once and ignores its own
    // delay of 5.
    PrefabsManager::Destroy(a->gameObject(), 5);
    EXPECT_TRUE(a->InPoolNow);
    EXPECT_EQ(Spawn(kPooled), a);
    Engine::RunSeconds(6);  // neither the 2 s nor the 5 s call takes it back from its new user
    EXPECT_FALSE(a->InPoolNow);
    EXPECT_EQ(parked, 1);
}

// Level changes through the real loader: a base scene and a level scene of the level table.
class PoolLevelTest : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        engine::SceneManager::sceneLoaded().Clear();
        engine::SceneManager::sceneUnloaded().Clear();
        qel::RegisterLevelScenes();
        engine::SceneManager::Register("PoolBase", [] {});
        engine::SceneManager::LoadBaseScene("PoolBase");
        engine::SceneManager::LoadSceneAsync(qel::LevelsManager::GetLevelSceneName());
        ASSERT_TRUE(SettleLevel());
    }
    // Frames until the next level scene is up again, at most one second.
    static bool SettleLevel() {
        for (int i = 0; i < 60; ++i) {
            Engine::Frame();
            // Two scenes means the base scene and a level; while a level is being swapped, only
            // the base scene is left.
            if (engine::SceneManager::sceneCount() == 2) return true;
        }
        return false;
    }
    static bool ChangeLevel() {
        qel::LevelLoader::LoadLevel();
        // The count is 2 before the change as well as after it, so the old level must be gone
        // before SettleLevel takes a count of 2 for the new one.
        Engine::Frame();  // the old level goes
        return SettleLevel();
    }
};

TEST_F(PoolLevelTest, LevelChangeParksPoolableAndDestroysOtherLevelInstances) {
    engine::LogCapture log;
    auto* pooled = Spawn(kPooledLevel);
    Ref<GameObject> plain(Spawn(kPlainLevel)->gameObject());
    auto* unbound = Spawn(kPooled);
    // Uses the same template as the instance above but asks at the spawn to be released on a level
    // change. Of the four, the two poolable bound ones are parked, the plain level one is
    // destroyed and the unbound one stays in use.
    auto* selfParking = PrefabsManager::Instantiate(PrefabRef(kPooled), nullptr, true);
    int parked = 0;
    CountParkings(pooled, parked);

    ASSERT_TRUE(ChangeLevel());
    EXPECT_TRUE(pooled->InPoolNow);
    EXPECT_FALSE(plain);
    EXPECT_FALSE(unbound->InPoolNow);
    EXPECT_TRUE(selfParking->InPoolNow);
    EXPECT_EQ(parked, 1);

    ASSERT_TRUE(ChangeLevel());  // still listed, parking again is a no-op
    EXPECT_EQ(parked, 1);

    EXPECT_EQ(Spawn(kPooledLevel), pooled);
    ASSERT_TRUE(ChangeLevel());  // reused, still bound to the level
    EXPECT_TRUE(pooled->InPoolNow);
    EXPECT_EQ(parked, 2);
    EXPECT_FALSE(log.Contains("Something Wrong"));
    EXPECT_FALSE(log.Contains("AlreadyTaken"));
}

TEST_F(PoolTest, SwitchOffReleasesAfterATenthOfASecondUnlessSwitchedOnAgain) {
    struct Case {
        const char* name;
        const std::string* templateId;
        double switchOnAfter;  // < 0: stays off
        bool parked;
    };
    // The release is due 0.1 seconds after switching off. Switching on at 0.05 cancels it; at 0.2
    // the instance is already parked, and switching it on does not take it out of the pool.
    const Case cases[] = {
        {"poolable, stays off", &kPooled, -1, true},
        {"poolable, on again within the delay", &kPooled, 0.05, false},
        {"poolable, on again after the delay", &kPooled, 0.2, true},
        {"NotDisableDestroy", &kPooledKeepOnSwitchOff, -1, false},
        {"not poolable", &kPlain, -1, false},
    };
    for (const auto& c : cases) {
        // Starts each case with an empty pool; otherwise an instance parked by an earlier case
        // could be handed out here.
        Engine::ResetAll();
        auto* p = Spawn(*c.templateId);
        ASSERT_TRUE(p) << c.name;
        Ref<PrefabComponent> ref(p);
        p->gameObject()->SetActive(false);
        Engine::RunSeconds(0.05);
        EXPECT_FALSE(p->InPoolNow) << c.name;
        if (c.switchOnAfter >= 0) {
            Engine::RunSeconds(c.switchOnAfter - 0.05);
            p->gameObject()->SetActive(true);
        }
        Engine::RunSeconds(0.5);
        // Even the instance that is not poolable must still exist: switching off alone does not
        // destroy it.
        ASSERT_TRUE(ref) << c.name;
        EXPECT_EQ(p->InPoolNow, c.parked) << c.name;
        // An instance switched on again is in use: the next spawn must not hand it out.
        if (!c.parked) {
            EXPECT_NE(Spawn(*c.templateId), p) << c.name;
        }
    }
}

TEST_F(PoolTest, ReleaseOfAnObjectNotMadeHereIsLoggedAndDestroyedAfterTheDelay) {
    engine::LogCapture log;
    Ref<GameObject> stranger(GameObject::Create("Stranger"));
    PrefabsManager::Destroy(stranger.get(), 0.5f);
    EXPECT_TRUE(log.Contains("Something Wrong: Stranger"));
    Engine::RunSeconds(0.3);
    EXPECT_TRUE(stranger);
    // Now 0.6 seconds have passed, more than the delay of 0.5; the check above stood at 0.3.
    Engine::RunSeconds(0.3);
    EXPECT_FALSE(stranger);
}

TEST_F(PoolTest, NoTemplateIsLoggedAndAnswersNone) {
    engine::LogCapture log;
    EXPECT_EQ(PrefabsManager::Instantiate(PrefabRef(), nullptr, false), nullptr);
    EXPECT_TRUE(log.Contains("PrefabComponent is null"));
    // The casts pick the overload, so releasing null is tried for the component and for the
    // object.
    PrefabsManager::Destroy(static_cast<PrefabComponent*>(nullptr), 0, true);
    PrefabsManager::Destroy(static_cast<GameObject*>(nullptr), 0);
    EXPECT_EQ(spawnEvents, 0);
}

class PoolByIdTest : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        engine::Resources::SetRoot(assets.Root());  // the reset in SetUp put the root back
    }
    // Takes the list as raw JSON text. The tests write it before their first spawn by id, which is
    // when the list is read.
    void WritePrefabsData(const std::string& prefabsJson) {
        assets.Write("Data/Entities/Managers/Prefabs.json",
                     qel::test::ManagerJson(R"({"type":"PrefabsManagerData","Prefabs":)" + prefabsJson + "}"));
    }
    qel::test::TempAssets assets;
};

TEST_F(PoolByIdTest, SpawnsListedTemplatesAndAnswersNoneSilentlyForOthers) {
    WritePrefabsData("[\"" + kPooled + "\", \"" + kPlain + "\"]");
    auto* p = PrefabsManager::Instantiate(kPooled, nullptr, false);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->UniqueId, kPooled);
    EXPECT_TRUE(PrefabsManager::Instantiate(kPlain));

    engine::LogCapture log;
    EXPECT_EQ(PrefabsManager::Instantiate(kPooledLevel), nullptr);  // a template, but not listed
    EXPECT_EQ(PrefabsManager::Instantiate("0000000000000"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PoolByIdTest, BadListEntriesAreLoggedAndTheFirstOfAnIdWins) {
    WritePrefabsData("[\"" + kPooled + "\", \"\", \"" + kPooled + "\", \"1234567890123\", \"" + kPlain + "\"]");
    // The whole list is read on the first lookup, so the capture has to start before it. Of the
    // five entries, the first kPooled and kPlain are kept, and the other three are logged once
    // each.
    engine::LogCapture log;
    ASSERT_TRUE(PrefabsManager::Instantiate(kPlain));
    EXPECT_EQ(log.Count("[PrefabsManagerData] => Cache"), 3);
    EXPECT_TRUE(PrefabsManager::Instantiate(kPooled));
    EXPECT_EQ(PrefabsManager::Instantiate("1234567890123"), nullptr);
}

TEST_F(PoolByIdTest, MissingManagerRecordIsLoggedAndAnswersNone) {
    assets.Write("Data/Entities/Managers/Other.json", qel::test::ManagerJson(R"({"type":"SoundData"})"));
    engine::LogCapture log;
    EXPECT_EQ(PrefabsManager::Instantiate(kPooled), nullptr);
    EXPECT_TRUE(log.Contains("PrefabsManagerData"));
}

TEST_F(PoolTest, UniqueIdIsARandomPrefixAndTheLocalTimeThroughAFloat) {
    engine::Clock::SetUnixSecondsSource([] { return 1687886700.0; });
    engine::Clock::SetLocalOffsetSource([] { return 3600.0; });
    PrefabComponent* p = Spawn(kPlain);
    for (int i = 0; i < 20; ++i) {
        p->SetUniqueId();
        const std::string& id = p->UniqueId;
        ASSERT_GT(id.size(), 10u);
        // Clock and offset add up to 1687890300. Floats of this size are 128 apart, and the
        // nearest is 13186643 * 128 = 1687890304. These ten digits end the id, and the random
        // prefix of one to three digits stands before them.
        EXPECT_EQ(id.substr(id.size() - 10), "1687890304") << id;  // 1687890300 as a float
        int prefix = std::stoi(id.substr(0, id.size() - 10));
        EXPECT_GE(prefix, 0);
        EXPECT_LE(prefix, 254);
    }
}

}  // namespace
