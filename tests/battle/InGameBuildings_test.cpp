/*
 * Checks buildings in battle, the places that hold them and the creator that makes them from a
 * template. The first fixture wires a building by hand and starts it from levels written to the
 * save, so each test picks which ability slots are open. The place tests go from a manager's
 * unlock count to seating a building and freeing its place again. The creator tests need an entity
 * file and a registered template that share one key, and both are set up before any building is
 * asked for.
 */
#include "battle/abilities/Abilities.h"
#include "battle/bars/BuildingIndCooldown.h"
#include "battle/buildings/InGameBuilding.h"
#include "battle/buildings/InGameBuildingCreator.h"
#include "battle/buildings/InGameBuildingPlace.h"
#include "battle/buildings/InGameBuildingPlaceManger.h"
#include "core/pool/PrefabComponent.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "progression/buildings/BuildingsUpgradeSaveManager.h"
#include "tests/progression/BuildingsTestSupport.h"

#include <set>
#include <string>
#include <vector>

namespace qel {
namespace {

using namespace test::buildings;
using Mgr = BuildingsUpgradeSaveManager;

class InGameBuildingTest : public test::BuildingsTest {
protected:
    InGameBuilding* Make(int buildingId, const std::vector<int>& levels) {
        // The levels go into the save before Initialization runs below, since they decide which
        // slots get an ability. A level of 0 leaves a slot locked, and slots past the end of the
        // list keep what the save already had.
        for (int i = 0; i < static_cast<int>(levels.size()); ++i)
            Mgr::GetBuildingSave(buildingId).UpgradesLevels[i] = levels[i];
        auto* go = engine::GameObject::Create("Building");
        go->AddComponent<Abilities>();
        auto* fill = engine::GameObject::Create("Fill", go->transform());
        auto* bar = go->AddComponent<BuildingIndCooldown>();
        bar->fillTransform = fill->transform();
        auto* building = go->AddComponent<InGameBuilding>();
        building->cooldown = bar;
        // The callback captures the fixture and adds one entry to started per call, so a test can
        // count how often a building reported its start.
        building->Initialization(buildingId, "Holder_7", [this](InGameBuilding* b) { started.push_back(b); });
        return building;
    }
    // Steps whole frames, so it can overshoot by part of a frame. The 1e-6 slack avoids an extra
    // frame when the summed frame times fall just short of the end.
    static void RunFor(double seconds) {
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end - 1e-6) engine::Engine::Frame();
    }
    std::vector<InGameBuilding*> started;
};

TEST_F(InGameBuildingTest, OnlyUnlockedSlotsGetAnAbility) {
    struct Row {
        int building;
        std::vector<int> levels, indexes;
    };
    // Indexes are slot positions and are not renumbered: levels 1, 0, 3 give 0 and 2. The kShort
    // row has three open slots yet lists only index 0, so an open slot alone does not make an
    // ability.
    const Row rows[] = {{kTower, {1, 0, 0}, {0}},
                        {kBarrack, {1, 0, 3}, {0, 2}},
                        {kShort, {1, 1, 1}, {0}},
                        // A fourth ability has no slot.
                        {kLong, {1, 1, 1}, {0, 1, 2}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.building);
        auto* b = Make(r.building, r.levels);
        EXPECT_EQ(b->GetAvailableAbilityIndexes(), r.indexes);
    }
}

TEST_F(InGameBuildingTest, AbilityLookupsAnswerNoneForWhatTheBuildingDoesNotHold) {
    auto* b = Make(kTower, {1, 0, 2});
    auto* first = b->GetInGameAbilityData(AbilityOf(kTower, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->HolderUniqueId, "Holder_7");
    EXPECT_EQ(b->GetInGameAbilityDataByIndex(0), first);
    EXPECT_EQ(b->GetInGameAbilityData(AbilityOf(kTower, 1)), nullptr);  // its slot is locked
    EXPECT_EQ(b->GetInGameAbilityData(4242), nullptr);
    EXPECT_EQ(b->GetInGameAbilityDataByIndex(1), nullptr);
    // The locked slot 1 does not shift its neighbour: index 2 still finds the third ability,
    // although it is only the second one the building holds.
    ASSERT_NE(b->GetInGameAbilityDataByIndex(2), nullptr);
    EXPECT_EQ(b->GetInGameAbilityDataByIndex(2)->AbilityId, AbilityOf(kTower, 2));
}

TEST_F(InGameBuildingTest, StartsWorkingWithItsDataAndIdentity) {
    auto* b = Make(kBarrack, {1, 0, 0});
    EXPECT_TRUE(b->IsWork());
    EXPECT_EQ(started, (std::vector<InGameBuilding*>{b}));
    EXPECT_EQ(b->BuildingId(), kBarrack);
    EXPECT_EQ(b->HolderUniqueId(), "Holder_7");
    EXPECT_EQ(b->DefaultCooldown, 8);
    EXPECT_EQ(b->buildingDataComponent.MainResource, MainOf(kBarrack));
    b->BuildAnimation();
    // Make already brought one report, and BuildAnimation brings another, so the start callback is
    // not limited to a single call.
    EXPECT_EQ(started.size(), 2u);
}

TEST_F(InGameBuildingTest, TheReductionShortensTheCooldownWhichFallsEveryFrame) {
    auto* b = Make(kTower, {1, 0, 0});
    // The reduction is a share of the base, not seconds: the expected 6 fits a base of 8 less a
    // quarter, 8 x (1 - 0.25).
    b->ReducedCooldown = 0.25f;
    EXPECT_FLOAT_EQ(b->Cooldown(), 6);
    // The last argument decides whether the use starts the cooldown: with false it stays at 0,
    // with true it jumps to the reduced 6.
    b->UseAbility(0, 3, false);
    EXPECT_FLOAT_EQ(b->currentCooldown, 0);
    b->UseAbility(0, 3, true);
    EXPECT_FLOAT_EQ(b->currentCooldown, 6);
    EXPECT_EQ(b->GetCooldown(), (std::pair<float, float>{6, 6}));
    // Seven seconds against a cooldown of 6 leave 6 - 7 = -1, and the tolerance below takes in the
    // part of a frame RunFor may add.
    RunFor(7);
    // Not held at 0.
    EXPECT_NEAR(b->currentCooldown, -1, 0.05f);
    // The value is negative at this point, so this shows that a reset sets 0 outright.
    b->ResetCooldown();
    EXPECT_EQ(b->currentCooldown, 0);
}

TEST_F(InGameBuildingTest, TheTestFiringRestartsTheBarAfterARandomWait) {
    auto* b = Make(kTower, {1, 0, 0});
    auto* fill = b->cooldown->fillTransform.get();
    // The bar starts well filled, so that the first restart has something to empty and the scale
    // checks below can fail.
    fill->setLocalScale({0.7f, 1, 1});
    int restarts = 0;
    float last = b->nextRestartIn();
    EXPECT_GE(last, InGameBuilding::kMinRestartDelay);
    EXPECT_LE(last, InGameBuilding::kMaxRestartDelay);
    const double end = engine::Time::time() + 20;
    while (engine::Time::time() < end) {
        const float beforeScale = fill->localScale().x;
        engine::Engine::Frame();
        const float now = b->nextRestartIn();
        // The wait counts down from frame to frame, so a value above the last one can only be a
        // freshly drawn wait.
        if (now > last) {  // restarted this frame: a new wait in range and an empty bar
            ++restarts;
            EXPECT_GE(now, InGameBuilding::kMinRestartDelay);
            EXPECT_LE(now, InGameBuilding::kMaxRestartDelay);
            EXPECT_LT(fill->localScale().x, beforeScale + 1e-6f);
            EXPECT_LT(fill->localScale().x, 0.05f);
        }
        last = now;
    }
    // The waits are random, so the count is bounded instead of fixed: 5 to 14 restarts in 20 s
    // mean an average wait of about 1.4 to 4 s.
    EXPECT_GE(restarts, 5);
    EXPECT_LE(restarts, 14);
}

class BuildingPlacesTest : public test::BuildingsTest {
protected:
    // The manager is not handed its places; they are only put under its root. Tests that build
    // several sets in a row still see just the places of the manager they ask.
    InGameBuildingPlaceManger* MakePlaces(int count) {
        auto* root = engine::GameObject::Create("Places");
        auto* manager = root->AddComponent<InGameBuildingPlaceManger>();
        for (int i = 0; i < count; ++i) {
            auto* go = engine::GameObject::Create("Place" + std::to_string(i), root->transform());
            auto* place = go->AddComponent<InGameBuildingPlace>();
            place->view = engine::GameObject::Create("Marker", go->transform());
            place->buildingContainer = engine::GameObject::Create("Container", go->transform())->transform();
        }
        return manager;
    }
    static std::vector<bool> Unlocked(InGameBuildingPlaceManger* m) {
        std::vector<bool> out;
        for (auto& p : m->Places()) out.push_back(p->IsUnlocked());
        return out;
    }
};

TEST_F(BuildingPlacesTest, TheFirstPlacesUnlockUpToThePlacesThereAre) {
    struct Row {
        int count;
        std::vector<bool> unlocked;
    };
    // Only -1 means every place: -3 unlocks none, just like 0. A count above the number of places,
    // such as 9 for 5, unlocks them all and adds none.
    const Row rows[] = {{2, {true, true, false, false, false}},
                        {-1, {true, true, true, true, true}},
                        {9, {true, true, true, true, true}},
                        {0, {false, false, false, false, false}},
                        {-3, {false, false, false, false, false}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.count);
        auto* m = MakePlaces(5);
        m->Initialization(r.count);
        EXPECT_EQ(Unlocked(m), r.unlocked);
    }
}

TEST_F(BuildingPlacesTest, PlacesKnowTheirIndexAndOwnSourceIds) {
    auto* m = MakePlaces(3);
    m->Initialization(1);
    std::set<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        auto* p = m->Places()[i].get();
        EXPECT_EQ(p->PlaceID(), i);
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(p->PlaceUniqueId().rfind("InGameBuildingPlace_", 0), 0u) << p->PlaceUniqueId();
        // Only the first place is unlocked here, yet the marker shows on all three: it depends on
        // the place being empty, not on the lock.
        EXPECT_TRUE(p->view->activeSelf());
        ids.insert(p->PlaceUniqueId());
    }
    EXPECT_EQ(ids.size(), 3u);
}

TEST_F(BuildingPlacesTest, ABuildingTakesTheFirstFreePlaceLockedOrNot) {
    auto* m = MakePlaces(2);
    // With a count of 0 both places are locked, so any place GetFreePlace returns shows that it
    // ignores the lock.
    m->Initialization(0);
    std::vector<std::string> told;
    auto* building = engine::GameObject::Create("B")->AddComponent<InGameBuilding>();
    // A position away from the origin makes the later check of the local position prove that the
    // building was moved onto the container.
    building->transform()->setPosition({5, 1, 2});
    auto* first = m->GetFreePlace();
    ASSERT_EQ(first, m->Places()[0].get());
    first->Initialization([&](InGameBuildingPlace* p, InGameBuilding* b) {
        told.push_back(p->gameObject()->name() + ":" + b->gameObject()->name());
    });
    first->SetBuilding(building);
    EXPECT_EQ(told, (std::vector<std::string>{"Place0:B"}));
    EXPECT_EQ(building->transform()->parent(), first->buildingContainer.get());
    EXPECT_EQ(building->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_FALSE(first->view->activeSelf());
    EXPECT_EQ(m->GetFreePlace(), m->Places()[1].get());
    m->Places()[1]->SetBuilding(engine::GameObject::Create("C")->AddComponent<InGameBuilding>());
    EXPECT_EQ(m->GetFreePlace(), nullptr);
    // The second place is still taken, so the first can only be offered again because clearing it
    // released it.
    first->ClearBuilding();
    EXPECT_EQ(first->Building(), nullptr);
    EXPECT_EQ(m->GetFreePlace(), first);
}

class BuildingCreatorTest : public test::BuildingsTest {
protected:
    // One key ties three things together: the PrefabComponent value in the entity file, the
    // registered template and the UniqueId of the object it makes. They must stay equal, or
    // CreateBuilding finds no template for 9010.
    static constexpr const char* kTemplate = "9990000000001";
    void SetUp() override {
        BuildingsTest::SetUp();
        assets().Write("Data/Entities/Building/Templated.json",
                       test::EntityJson(9010, "Building", "Templated",
                                        std::string(R"([{"type":"PrefabData","PrefabComponent":")") + kTemplate +
                                            R"("},{"type":"BuildingDataComponent","Cooldown":5}])"));
        engine::Templates::Register(kTemplate, [](engine::Transform* parent) {
            auto* go = engine::GameObject::Create("Templated", parent);
            auto* prefab = go->AddComponent<PrefabComponent>();
            prefab->UniqueId = kTemplate;
            prefab->CanPool = false;
            go->AddComponent<InGameBuilding>();
            return go;
        });
    }
    void TearDown() override {
        // The registration is static and would outlive the fixture, so it is removed here, before
        // the base class tears down what it set up.
        engine::Templates::Unregister(kTemplate);
        BuildingsTest::TearDown();
    }
};

TEST_F(BuildingCreatorTest, MakesTheBuildingFromItsTemplateWithoutAParent) {
    auto* b = InGameBuildingCreator::CreateBuilding(9010);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform()->parent(), nullptr);
    EXPECT_EQ(b->gameObject()->name(), "Templated");
    // No template, or a building without one.
    EXPECT_EQ(InGameBuildingCreator::CreateBuilding(kTower), nullptr);
}

}  // namespace
}  // namespace qel
