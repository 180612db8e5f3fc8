// The test progress seeder: the first launch replays the preset's won battles with their
// normal rewards, then opens its units, raises its upgrades and grants its resources; any
// other launch or preset seeds nothing.
#include "core/app/ApplicationLoader.h"
#include "core/data/EntitiesDataManager.h"
#include "core/levels/LevelsManager.h"
#include "core/wallet/Stock.h"
#include "core/world/WorldManager.h"
#include "data/DataTestSupport.h"
#include "devtools/seeder/TestManager.h"
#include "flow/FlowTestSupport.h"
#include "progression/MatchmakingSaveManager.h"
#include "progression/OneOfThreeManager.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/UpgradesManager.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qel::test {
namespace {
using devtools::TestManager;

// The id that PresetJson gives its entity. SaveToLoad has to name the same id for the preset to be
// found, which is why the MissingPreset row passes 4242 instead.
constexpr int kPreset = 1991;
// The same resource type as the 25 spelled out in PresetJson's Resources text, so the two have to
// change together.
constexpr int kGold = 25;

std::string TestManagerJson(bool enabled, int saveToLoad) {
    return ManagerJson(std::string("{\"type\":\"TestManagerData\",\"Enabled\":") + (enabled ? "true" : "false") +
                       ",\"SaveToLoad\":" + std::to_string(saveToLoad) + "}");
}

// Only the level varies between tests. UpgradeAllToLevel is 0 so that the Upgrades map decides:
// characteristic 1 goes to level 2 and characteristic 3 to level 1.
std::string PresetJson(int level) {
    return EntityJson(kPreset, "Save", "Preset",
                      "[{\"type\":\"TestSaveSettings\",\"Level\":" + std::to_string(level) +
                          ",\"Resources\":{\"Cost\":{\"Cost\":[{\"ResourceType\":25,\"Count\":777}]}},"
                          "\"UnlockedPersonages\":[176,186],\"PersonagesLevel\":2,\"UpgradeAllToLevel\":0,"
                          "\"Upgrades\":{\"1\":2,\"3\":1}}]");
}

// The game's own data with the seeder's records replaced.
class SeederGame : public Flow {
protected:
    void SetUp() override {
        Flow::SetUp();
        assets_ = std::make_unique<TempAssets>();
        assets_->CopyFrom(QEL_SOURCE_ASSETS);
    }
    // The flow is torn down first, while the temporary folder still exists, because Launch has
    // pointed the resource root at it.
    void TearDown() override {
        Flow::TearDown();
        assets_.reset();
    }
    // Replaces two records in the copied assets. Call it before Launch, or the game starts with
    // the records that came with the copy.
    void Write(bool enabled, int saveToLoad, int level) {
        assets_->Write("Data/Entities/Managers/TestManagerData.json", TestManagerJson(enabled, saveToLoad));
        assets_->Write("Data/Entities/Save/Preset.json", PresetJson(level));
    }
    void Launch() {
        // The root is moved before the game starts, so that start-up reads the records put there
        // by Write.
        engine::Resources::SetRoot(assets_->Root());
        GameStartOptions options;
        options.withFpsTest = false;
        StartGame(options);
        // Subscribed after the start but before the world is ready, because the replay raises its
        // claims while the loop below runs. A later subscription would miss them and leave the
        // list empty.
        OneOfThreeManager::OnOneOfThreeRewardsClaim().Add(this, [this](int wins) { claims.push_back(wins); });
        // A fatal assertion returns from Launch only, so the calling test still carries on with
        // its own checks after a timeout.
        ASSERT_TRUE(RunUntil([] { return WorldManager::IsInitialization(); }, 5));
        engine::Engine::Frame();
    }
    // The list is emptied before Launch subscribes again, so whatever it holds afterwards comes
    // from the second launch alone.
    void Relaunch() {
        Restart();
        claims.clear();
        Launch();
    }

    std::unique_ptr<TempAssets> assets_;
    std::vector<int> claims;
};

// The level counter starts at 0, as the quiet rows show, so a preset level of 4 means four
// replayed wins and a current level of 4.
TEST_F(SeederGame, AFirstLaunchReplaysFourWinsThenAppliesThePresetOnce) {
    Write(true, kPreset, 4);
    Launch();
    EXPECT_TRUE(ApplicationLoader::IsFirstLaunch());
    EXPECT_EQ(LevelsManager::CurrentLevel(), 4);
    EXPECT_EQ(MatchmakingSaveManager::GetWinsCount(), 4);
    EXPECT_EQ(MatchmakingSaveManager::GetGamesCount(), 4);
    // The claim event carries the win count and fires at the second and fourth win, which shows
    // that the replay passes through the usual reward steps.
    EXPECT_EQ(claims, (std::vector<int>{2, 4}));
    for (int unit : {176, 186}) {
        EXPECT_TRUE(UnitUpgradeManager::IsOpen(unit)) << unit;
        EXPECT_EQ(UnitUpgradeManager::GetLevel(unit), 2) << unit;
    }
    EXPECT_EQ(UpgradesManager::GetLevel(1), 2);
    EXPECT_EQ(UpgradesManager::GetLevel(3), 1);
    // The exact amount is kept, because the victory rewards make it larger than the preset's 777
    // and the second launch has to match it to the unit.
    const int gold = Stock::GetCount(kGold);
    EXPECT_GE(gold, 777);  // the victories paid gold too

    // A later world set-up of the same run, and a second launch, replay nothing.
    ApplicationLoader::CallSaveEvent();
    // Raises the set-up event by hand in a run that has already seeded. A second replay would push
    // the level past 4.
    WorldManager::OnAfterAllInitialization().Invoke();
    EXPECT_EQ(LevelsManager::CurrentLevel(), 4);
    Relaunch();
    EXPECT_FALSE(ApplicationLoader::IsFirstLaunch());
    EXPECT_EQ(LevelsManager::CurrentLevel(), 4);
    EXPECT_EQ(MatchmakingSaveManager::GetWinsCount(), 4);
    // Equality covers two things at once: the gold was saved, and the preset's 777 was not granted
    // again on top of it.
    EXPECT_EQ(Stock::GetCount(kGold), gold);
    EXPECT_TRUE(claims.empty());
}

// Each row spoils a single condition and keeps the others valid: the enabled flag, the preset's
// level, or the id to load. A failure therefore points at one check.
struct QuietRow {
    const char* name;
    bool enabled;
    int saveToLoad;
    int level;
};

class SeederQuiet : public SeederGame, public ::testing::WithParamInterface<QuietRow> {};

TEST_P(SeederQuiet, SeedsNothing) {
    const auto& r = GetParam();
    Write(r.enabled, r.saveToLoad, r.level);
    Launch();
    EXPECT_EQ(LevelsManager::CurrentLevel(), 0);
    EXPECT_EQ(MatchmakingSaveManager::GetWinsCount(), 0);
    EXPECT_FALSE(UnitUpgradeManager::IsOpen(186));
    EXPECT_EQ(UpgradesManager::GetLevel(1), 0);
    EXPECT_EQ(Stock::GetCount(kGold), 0);
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Presets, SeederQuiet,
                         ::testing::Values(QuietRow{"Disabled", false, kPreset, 4}, QuietRow{"LevelZero", true, kPreset, 0},
                                           QuietRow{"MissingPreset", true, 4242, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UpgradeRow {
    const char* name;
    bool withRows;  // the characteristic upgrade rows exist in the data
    // Above zero and with rows present, this beats the map: AllToThree asks for level 2 on
    // characteristic 1 and still gets 3. At zero the map is used. A negative value raises nothing
    // and does not fall back to the map.
    int allToLevel;
    // Characteristic -> wanted level. Zero and negative entries leave the level at 0.
    std::map<int, int> upgrades;
    std::map<int, int> levels;  // characteristic -> level afterwards
};

class SeederUpgrades : public Fresh, public ::testing::WithParamInterface<UpgradeRow> {};

// Characteristic 3 stops at its MaxLevel 2.
TEST_P(SeederUpgrades, RaisesWhileTheUpgradeAllows) {
    const auto& r = GetParam();
    TempAssets assets;
    // Without the rows there is no list to walk for "all", so the map applies even though
    // allToLevel is 3.
    if (r.withRows)
        assets.Write("Data/Entities/Managers/Upgrades.json",
                     ManagerJson("{\"type\":\"PlayerUpgradeManageData\",\"CharacteristicsData\":["
                                 "{\"CharacteristicID\":1},{\"CharacteristicID\":3,\"MaxLevel\":2},"
                                 "{\"CharacteristicID\":5}]}"));
    else
        assets.Write("Data/Entities/Managers/Other.json", ManagerJson("{\"type\":\"TestManagerData\"}"));
    // The settings are filled in directly and PlayerUpgrades is called on its own, so no preset
    // entity, launch or replay is involved.
    auto& preset = TestManager::settings();
    preset.UpgradeAllToLevel = r.allToLevel;
    preset.Upgrades = r.upgrades;
    TestManager::PlayerUpgrades();
    for (auto [id, level] : r.levels) EXPECT_EQ(UpgradesManager::GetLevel(id), level) << id;
}

INSTANTIATE_TEST_SUITE_P(
    Presets, SeederUpgrades,
    ::testing::Values(UpgradeRow{"AllToThree", true, 3, {{1, 2}}, {{1, 3}, {3, 2}, {5, 3}}},
                      UpgradeRow{"ByTypeSkipsZeroAndNegative", true, 0, {{1, 2}, {3, 0}, {5, -1}}, {{1, 2}, {3, 0}, {5, 0}}},
                      UpgradeRow{"ByTypeStopsAtTheLimit", true, 0, {{3, 5}}, {{3, 2}}},
                      UpgradeRow{"NegativeAllRaisesNothing", true, -2, {{1, 2}}, {{1, 0}, {3, 0}, {5, 0}}},
                      UpgradeRow{"WithoutRowsByType", false, 3, {{1, 2}, {5, 1}}, {{1, 2}, {5, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qel::test
