/*
 * Checks how a level's config is put together from saved progress: the player's squad with its
 * boosts, enemies drawn from a pool, and the AI's accuracy and skill. The strength from
 * PlayerPowerCalculator sets the enemies' boosts, and the balance kept by PlayerSkillCorrection
 * shifts the AI values. These classes share static state and one global random generator, so a
 * test sets progress, items and level first and calls the generator after that. Where draws
 * matter, the test replays the same calls from the same seed and compares the results.
 */
#include "battle/ai/AIBehaviourTypes.h"
#include "core/app/ApplicationLoader.h"
#include "core/flow/GameManager.h"
#include "core/levels/LevelsManager.h"
#include "core/wallet/Stock.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "inventory/UnitInventoryEquipmentManager.h"
#include "progression/setup/LevelConfigGenerator.h"
#include "progression/setup/PlayerPowerCalculator.h"
#include "progression/setup/PlayerSkillCorrection.h"
#include "tests/progression/SetupTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qel {
namespace {

using Ids = std::vector<int>;
using test::setup::BaseAbility;
using test::setup::SpecialAbility;

// Returns the first boost with this id, or nullptr if there is none. The pointer leads into the
// list itself, so the list must outlive it.
const CharacteristicBoostValue* Find(const CharacteristicBoostList& list, int id) {
    for (const auto& boost : list.Boosts)
        if (boost.CharacteristicID == id) return &boost;
    return nullptr;
}

class SetupGeneratorTest : public test::SetupTest {};

TEST_F(SetupGeneratorTest, ExperienceGrowsWithTheLevel) {
    // The rows fit 2 x level x level + 10 x level + 10: level 12 gives 288 + 120 + 10 = 418.
    const std::pair<int, float> rows[] = {{0, 10}, {1, 22}, {5, 110}, {12, 418}};
    for (auto [level, experience] : rows) {
        Level(level);
        // The argument is -1 in every row; the level that counts is the one set by Level().
        EXPECT_FLOAT_EQ(LevelConfigGenerator::GetLevelConfig(-1).ExperienceReward, experience) << "level " << level;
    }
}

TEST_F(SetupGeneratorTest, EnemiesComeFromTheLevelsPoolOnePerSquadMember) {
    struct Row {
        int level;
        Ids squad;
        Ids pool;
        std::size_t enemies;
    };
    // The number of enemies is the smaller of squad and pool: three members at level 0 meet one
    // enemy, two members at level 16 meet two out of six.
    const Row rows[] = {
        {0, {168}, {168}, 1},
        {0, {168, 173, 176}, {168}, 1},
        {2, {168, 173, 176}, {168, 173}, 2},
        {3, {168}, {168, 173, 176}, 1},
        {3, {168, 173, 176}, {168, 173, 176}, 3},
        {6, {168, 173, 176}, {168, 173, 176, 188}, 3},
        {16, {168, 173}, {168, 173, 176, 188, 184, 186}, 2},
    };
    for (const auto& r : rows) {
        // Each row needs a clean start, or progress from the row before would leak in. The data
        // directory and asset root are set again before saves or assets are read.
        engine::Engine::ResetAll();
        engine::Storage::SetDataDir(dataDir());
        engine::Resources::SetRoot(assets().Root());
        std::vector<std::pair<int, int>> levels;
        for (int id : r.squad) levels.emplace_back(id, 0);
        Progress(levels, r.squad);
        Level(r.level);
        EXPECT_EQ(LevelConfigGenerator::EnemyPool(r.level), r.pool) << "level " << r.level;
        auto enemies = LevelConfigGenerator::TempGetEnemyPersonages();
        ASSERT_EQ(enemies.size(), r.enemies) << "level " << r.level;
        Ids ids;
        for (const auto& e : enemies) {
            EXPECT_EQ(e.TeamId, 1);
            EXPECT_NE(std::find(r.pool.begin(), r.pool.end(), e.PersonageId), r.pool.end());
            ids.push_back(e.PersonageId);
            // The special ability from level 6 on.
            Ids abilities{BaseAbility(e.PersonageId)};
            // This depends on the level played, not on the squad's own levels, which are 0 in
            // every row.
            if (r.level >= 6) abilities.push_back(SpecialAbility(e.PersonageId));
            EXPECT_EQ(e.AvailableAbilities, abilities) << "level " << r.level;
        }
        // Sorting puts equal ids side by side, which adjacent_find needs to see a repeat.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "each enemy once";
    }
}

TEST_F(SetupGeneratorTest, ThePlayersTeamIsTheSquadWithItsLevelsAndEquipment) {
    // The squad lists 173 before 168, the reverse of the progress list, and the team must follow
    // the squad.
    Progress({{168, 3}, {173, 4}}, {173, 168});
    auto items = Items({{test::setup::CommonHead, 2}});
    UnitInventoryEquipmentManager::EquipItem(168, items[0], EquipmentType::Head);
    Level(0);
    auto team = LevelConfigGenerator::TempGetPlayerPersonages();
    ASSERT_EQ(team.size(), 2u);
    EXPECT_EQ(team[0].PersonageId, 173);
    EXPECT_EQ(team[1].PersonageId, 168);
    // Level 4 opens the special ability, level 3 does not.
    EXPECT_EQ(team[0].AvailableAbilities, (Ids{BaseAbility(173), SpecialAbility(173)}));
    EXPECT_EQ(team[1].AvailableAbilities, (Ids{BaseAbility(168)}));
    const auto& boosts = *team[1].AdditionalCharacteristics;
    // Level 3: 12 health and power; the head's 10 health plus 2 for its level 2.
    ASSERT_NE(Find(boosts, 1), nullptr);
    EXPECT_FLOAT_EQ(Find(boosts, 1)->Value, 24);
    EXPECT_FLOAT_EQ(Find(boosts, 3)->Value, 12);
    // Boost 16 is the resistance of the early levels, present here because the level is 0.
    EXPECT_FLOAT_EQ(Find(boosts, 16)->Value, 15);
}

TEST_F(SetupGeneratorTest, EarlyLevelsProtectThePlayerAndWeakenTheFirstEnemies) {
    struct Row {
        int level;
        bool resistance;
        float enemyHealthPercent;
    };
    // The resistance lasts through level 2, while the enemies' health cut of 70 percent applies at
    // level 0 alone.
    const Row rows[] = {{0, true, -0.7f}, {1, true, 0}, {2, true, 0}, {3, false, 0}};
    for (const auto& r : rows) {
        Level(r.level);
        // The references and pointers below lead into this config, so it has to stay alive to the
        // end of the loop body.
        auto config = LevelConfigGenerator::GetLevelConfig(-1);
        const auto& player = *config.Player(0)->Personages.at(0).AdditionalCharacteristics;
        const auto* resistance = Find(player, 16);
        EXPECT_EQ(resistance != nullptr, r.resistance) << "level " << r.level;
        if (resistance) {
            EXPECT_FLOAT_EQ(resistance->Value, 15);
        }
        const auto& enemy = *config.Player(1)->Personages.at(0).AdditionalCharacteristics;
        // The enemy's health row is there at all four levels; without a cut its percent is simply
        // 0.
        ASSERT_NE(Find(enemy, 1), nullptr);
        EXPECT_FLOAT_EQ(Find(enemy, 1)->PercentValue, r.enemyHealthPercent) << "level " << r.level;
    }
}

TEST_F(SetupGeneratorTest, AUnitWithoutItsSpecialAbilityGetsTheSlotsItHas) {
    // Unit level 5 would open the special ability, so what holds it back is that 184 has a single
    // one. The unit still joins the team, and the gap is logged.
    Progress({{168, 0}, {184, 5}}, {184});
    Level(0);
    engine::LogCapture log;
    auto team = LevelConfigGenerator::TempGetPlayerPersonages();
    ASSERT_EQ(team.size(), 1u);
    EXPECT_EQ(team[0].AvailableAbilities, (Ids{BaseAbility(184)}));
    EXPECT_TRUE(log.Contains("personage 184 has 1 abilities, 2 needed"));
}

// The strength estimate, worked by hand: 173 (level 5, 6 of its resource: no level to come)
// counts before 168 (level 2, 15 of its resource: two levels to come).
TEST_F(SetupGeneratorTest, StrengthEstimateOfTwoUnitsAndTheirBestItems) {
    // One level is worth 4 health and 4 power, so level 5 gives 20 of each and level 2 gives 8.
    // The stock added below buys 168 two more levels and 173 none.
    Progress({{168, 2}, {173, 5}}, {168, 173});
    Stock::Add(test::setup::ResourceOf(168), 15, AnalResType::None);
    Stock::Add(test::setup::ResourceOf(173), 6, AnalResType::None);
    Items({{test::setup::RareHead, 1},          // 17 + 1: the second head, to the second unit
           {test::setup::CommonHead, 4},        // 10 + 5: the higher level goes first
           {test::setup::MythicGloves, 0},      // 25
           {test::setup::UncommonChest, 7},     // 10 + 12
           {test::setup::LegendaryBoots, 2},    // 10 + 2
           {test::setup::EpicWeapon, 9},        // weapons do not count
           {test::setup::Untyped, 9}});         // no slot type: skipped
    // Stock and items must be in place before this call. The item sums are 74 for the first unit
    // and 18 for the second; halved for two units they give 37 + 9 = 46, and with 36 from the
    // levels 82.
    PlayerPowerCalculator::CalculatePower();
    // Health (20 + 0) + (8 + 2 x 4) = 36 and power the same, over two units: 18 + 18;
    // items (15 + 25 + 22 + 12) / 2 + 18 / 2 = 46.
    EXPECT_EQ(PlayerPowerCalculator::MaxAvailablePower(), 82);
}

TEST_F(SetupGeneratorTest, StrengthEstimateKeepsItsValueWithoutUnits) {
    // A single unit without items, so nothing is averaged: level 10 gives 40 health and 40 power,
    // together 80.
    Progress({{168, 10}}, {168});
    PlayerPowerCalculator::CalculatePower();
    EXPECT_EQ(PlayerPowerCalculator::MaxAvailablePower(), 80);
    EXPECT_EQ(PlayerPowerCalculator::DefaultStat(RarityType::Rare), 17);
    EXPECT_EQ(PlayerPowerCalculator::DefaultStat(RarityType::Epic), 10);
}

// Half the bonus on health and on power, then the drawn rows merged in.
std::vector<CharacteristicBoostValue> EnemyBoosts(int bonus, const std::vector<CharacteristicBoostValue>& drawn) {
    // Callers compare the boosts as vectors, so the order counts: health, power, then the drawn
    // rows in the order of drawing.
    CharacteristicBoostList expected;
    CharacteristicBoostValue health, power;
    health.CharacteristicID = 1;
    // The cast comes before the halving: a bonus of 35 gives 17.5 to each row, not 17.
    health.Value = static_cast<float>(bonus) / 2;
    power.CharacteristicID = 3;
    power.Value = static_cast<float>(bonus) / 2;
    expected.AddBoost(health);
    expected.AddBoost(power);
    for (const auto& row : drawn) expected.AddBoost(row);
    return expected.Boosts;
}

// Reference draws on a generator seeded the same way: pool keys, then the boost rows.
struct Reference {
    // Seeds the global generator, the one the tested code draws from, so making a Reference
    // rewinds the sequence for everyone.
    explicit Reference(std::uint32_t seed) { engine::Random::InitState(seed); }
    // Draws one value per pool id and drops it, since only the position in the sequence matters
    // here.
    void Keys(int n) {
        for (int i = 0; i < n; ++i) engine::Random::value();
    }
};

TEST_F(SetupGeneratorTest, TheBonusBuysARandomBoostPer35) {
    struct Row {
        std::vector<std::pair<int, int>> items;
        int level168;
        int power;
        int draws;
    };
    // At level 15 the bonus is the whole strength.
    const Row rows[] = {
        {{{test::setup::CommonHead, 0}}, 3, 34, 0},
        {{{test::setup::UncommonHead, 1}}, 3, 35, 1},
        {{{test::setup::CommonHead, 0}, {test::setup::CommonGloves, 0}, {test::setup::CommonChest, 0}}, 5, 70, 2},
    };
    // Strength by row: level 3 gives 12 + 12 = 24, and a head of 10 or 11 makes it 34 or 35; level
    // 5 gives 40, and three items of 10 make it 70. A boost is bought for each full 35, hence 0, 1
    // and 2 draws.
    for (const auto& r : rows) {
        engine::Engine::ResetAll();
        engine::Storage::SetDataDir(dataDir());
        engine::Resources::SetRoot(assets().Root());
        Progress({{168, r.level168}}, {168});
        Items(r.items);
        Level(15);
        const int pool = static_cast<int>(LevelConfigGenerator::EnemyPool(15).size());

        // The expected draws are taken first and the generator is then rewound to the same seed.
        // Both sides use one sequence, so they must not be mixed.
        Reference ref(7);
        ref.Keys(pool);
        std::vector<CharacteristicBoostValue> drawn;
        for (int i = 0; i < r.draws; ++i) drawn.push_back(LevelConfigGenerator::GetRandomCharacteristic());
        // The value after the last expected draw marks the position: one draw too many or too few
        // in the tested code changes what comes next.
        const float next = engine::Random::value();

        engine::Random::InitState(7);
        auto enemies = LevelConfigGenerator::TempGetEnemyPersonages();
        EXPECT_EQ(PlayerPowerCalculator::MaxAvailablePower(), r.power);
        EXPECT_EQ(engine::Random::value(), next) << r.draws << " draws after the keys";
        ASSERT_EQ(enemies.size(), 1u);
        EXPECT_EQ(enemies[0].AdditionalCharacteristics->Boosts, EnemyBoosts(r.power, drawn));
    }
}

TEST(EnemyBonus, ScalesWithLevelAndStaysWithinTheStrength) {
    // The rows fit strength x level / 15, rounded down and capped at the strength: 150 x 10 / 15 =
    // 100, and 14 x 1 / 15 drops to 0. In the last row that product would not fit in 32 bits, yet
    // the strength must come back whole.
    const int rows[][3] = {{0, 150, 0}, {10, 150, 100}, {30, 150, 150}, {1, 14, 0}, {100000, 2000000000, 2000000000}};
    for (const auto& r : rows) EXPECT_EQ(LevelConfigGenerator::EnemyBonus(r[0], r[1]), r[2]) << r[0] << " " << r[1];
}

TEST(AiAccuracyAndSkill, FollowLevelSpreadAndBalanceWithinZeroAndOne) {
    struct Row {
        int level;
        float spread, balance;
        float accuracy, skill;
    };
    // The level terms fit 0.007 x level for accuracy and level / 70 for skill, both added to 0.33
    // and capped at 0.34. At level 24 with a spread of 0.1, accuracy is 0.33 + 0.168 + 0.1 =
    // 0.598; skill's 24 / 70 = 0.343 is cut to 0.34, giving 0.77.
    const Row rows[] = {
        {5, 0.15f, 0, 0.33f, 0.33f},           // below 6: neither level nor spread
        {6, 0, 0, 0.372f, 0.33f + 0.6f / 7},   // level terms begin
        {6, -0.1f, 0, 0.272f, 0.33f + 0.6f / 7 - 0.1f},
        {24, 0.1f, 0, 0.598f, 0.77f},           // skill capped at 0.34
        {49, 0, 0, 0.67f, 0.67f},               // accuracy reaches its cap
        {49, 0.15f, 0.36f, 1, 1},              // +3 balance: clamped at 1
        {5, 0, -0.36f, 0, 0},                  // -3 balance: clamped at 0
        {6, 0, 0.36f, 0.732f, 0.33f + 0.6f / 7 + 0.36f},
    };
    // The balance counts below level 6 too, unlike the spread: at level 5, 0.33 - 0.36 is negative
    // and ends at 0.
    for (const auto& r : rows) {
        EXPECT_NEAR(LevelConfigGenerator::AiAccuracy(r.level, r.spread, r.balance), r.accuracy, 1e-5) << r.level;
        EXPECT_NEAR(LevelConfigGenerator::AiSkill(r.level, r.spread, r.balance), r.skill, 1e-5) << r.level;
    }
}

TEST_F(SetupGeneratorTest, DrawsComeInOrderAccuracySkillKeysBoostsBehaviour) {
    Progress({{168, 3}}, {168});
    Items({{test::setup::UncommonHead, 1}});  // strength 35: one random boost at level 20
    Level(20);
    assets().Write("Data/AI/Runner.json", R"({"Behaviours": ["Runner"]})");
    assets().Write("Data/AI/Steady.json", R"({"Behaviours": []})");

    engine::Random::InitState(11);
    // This half repeats the generator's draws call for call. Moving one of these lines shifts the
    // values of those after it and breaks the comparison.
    const float accuracySpread = engine::Random::Range(-0.15f, 0.15f);
    const float skillSpread = engine::Random::Range(-0.1f, 0.2f);
    std::vector<std::pair<float, int>> keys;
    for (int id : LevelConfigGenerator::EnemyPool(20)) keys.emplace_back(engine::Random::value(), id);
    const auto boost = LevelConfigGenerator::GetRandomCharacteristic();
    // One chance in five of a behaviour, then which one.
    const bool withBehaviour = engine::Random::Range(0, 5) == 0;
    // The second draw is made only if the first gave 0. Drawing in both cases would move the
    // sequence and spoil the closing check. The upper bound matches the two behaviour files
    // written above.
    const int behaviour = withBehaviour ? engine::Random::Range(0, 2) : -1;
    const float after = engine::Random::value();
    // Pairs compare by key first, so this is the pool id with the smallest key. With one squad
    // member, it is the sole enemy.
    const int enemy = std::min_element(keys.begin(), keys.end())->second;

    // Back to the same seed for the real run. The log capture has to exist before the call whose
    // line it is to hold.
    engine::Random::InitState(11);
    engine::LogCapture log;
    auto config = LevelConfigGenerator::GetLevelConfig(-1);
    ASSERT_TRUE(config.Player(1)->AISettings.has_value());
    const auto& ai = *config.Player(1)->AISettings;
    // The last argument is the balance term, 0 here because the test records no battle result.
    EXPECT_FLOAT_EQ(ai.Accuracy, LevelConfigGenerator::AiAccuracy(20, accuracySpread, 0));
    EXPECT_FLOAT_EQ(ai.Skill, LevelConfigGenerator::AiSkill(20, skillSpread, 0));
    ASSERT_EQ(config.Player(1)->Personages.size(), 1u);
    EXPECT_EQ(config.Player(1)->Personages[0].PersonageId, enemy);
    // Level 20 is past 15, so the bonus is the whole strength of 35.
    EXPECT_EQ(config.Player(1)->Personages[0].AdditionalCharacteristics->Boosts, EnemyBoosts(35, {boost}));
    if (withBehaviour) {
        ASSERT_NE(ai.AIBehaviour, nullptr);
        EXPECT_EQ(ai.AIBehaviour, AIBehaviourTypes::Behaviours().at(static_cast<std::size_t>(behaviour)));
    } else {
        EXPECT_EQ(ai.AIBehaviour, nullptr);
    }
    EXPECT_EQ(engine::Random::value(), after) << "no draw after the behaviour";
    EXPECT_EQ(config.Player(0)->PlayerName, "Bob");
    EXPECT_EQ(config.Player(1)->PlayerName, "Max");
    EXPECT_EQ(config.Players[0].first, 0);
    EXPECT_TRUE(log.Contains("AI: skill = " + engine::Format::FloatText(ai.Skill) +
                             " accuracy = " + engine::Format::FloatText(ai.Accuracy)));
}

TEST_F(SetupGeneratorTest, AFreshRunLogsTheBaseAiValues) {
    Level(0);
    engine::LogCapture log;
    // Below level 6 the random spreads are ignored, so the logged text is the same on every run
    // although no seed is set.
    LevelConfigGenerator::GetLevelConfig(-1);
    EXPECT_TRUE(log.Contains("AI: skill = 0.33 accuracy = 0.33"));
}

class SkillBalanceTest : public test::SetupTest {};

TEST_F(SkillBalanceTest, ResultsMoveTheBalanceFromLevelFive) {
    struct Row {
        const char* name;
        int start;        // balance before
        int level;        // level the battle was played at
        bool won, left;
        int balance, wins, losses;
    };
    const Row rows[] = {
        {"win at 4 counts: the level is already 5", 0, 4, true, false, 1, 1, 0},
        {"loss at 4 does not", 0, 4, false, false, 0, 0, 0},
        {"win at 3 stays 3", 3, 7, true, false, 3, 1, 0},
        {"loss at 3", 3, 7, false, false, 2, 0, 1},
        {"loss at -3 stays -3", -3, 7, false, false, -3, 0, 1},
        {"a left battle is a loss", 0, 7, false, true, -1, 0, 1},
    };
    for (const auto& r : rows) {
        engine::Engine::ResetAll();
        engine::Storage::SetDataDir(dataDir());
        engine::Resources::SetRoot(assets().Root());
        // The record is stored before Initialization(), so the starting balance is in place
        // whenever it is first read.
        SaveLoadDataManager::Save(PlayerSkillSave::SAVE_KEY,
                                  R"({"LoseStreakCount":0,"WinStreakCount":0,"WinLoseBalance":)" +
                                      std::to_string(r.start) + "}");
        Level(r.level);
        PlayerSkillCorrection::Initialization();
        LevelResult result;
        result.IsComplete = r.won;
        result.IsLeaveMatch = r.left;
        // The result arrives through the event and not by a direct call, so Initialization() has
        // to run before it.
        GameManager::OnLevelResultReady().Invoke(result);
        const auto& save = PlayerSkillCorrection::save();
        EXPECT_EQ(save.WinLoseBalance, r.balance) << r.name;
        EXPECT_EQ(save.WinStreakCount, r.wins) << r.name;
        EXPECT_EQ(save.LoseStreakCount, r.losses) << r.name;
        // One step of balance is worth 0.12, so the limits of -3 and 3 give -0.36 and 0.36.
        EXPECT_FLOAT_EQ(PlayerSkillCorrection::PlayerWinLoseSimpleMultiplier(), 0.12f * r.balance) << r.name;
    }
}

TEST_F(SkillBalanceTest, StreaksResetOnTheOtherOutcomeAndTheRecordReadsBack) {
    Level(9);
    LevelResult won;
    won.IsComplete = true;
    PlayerSkillCorrection::OnFinishLevel(won);
    PlayerSkillCorrection::OnFinishLevel(won);
    // A default LevelResult is not complete and counts as a loss. The balance goes 1, 2, 1, the
    // win streak falls from 2 to 0 and the loss streak becomes 1.
    PlayerSkillCorrection::OnFinishLevel(LevelResult{});
    EXPECT_EQ(PlayerSkillCorrection::save(), (PlayerSkillSave{1, 0, 1}));
    // The store trusts a save file only with the quest progress's marker in it.
    SaveLoadDataManager::Save("QuestManagerSave", "{}");
    ApplicationLoader::CallSaveEvent();
    // ResetAll() drops the state in memory, so the last comparison has to be met from the saved
    // file.
    engine::Engine::ResetAll();
    engine::Storage::SetDataDir(dataDir());
    EXPECT_EQ(PlayerSkillCorrection::save(), (PlayerSkillSave{1, 0, 1}));
}

TEST_F(SkillBalanceTest, AnUnreadableRecordStartsAtZero) {
    // Broken JSON yields a default record, with the balance and both streaks at zero, instead of
    // an error.
    SaveLoadDataManager::Save(PlayerSkillSave::SAVE_KEY, "{not json");
    EXPECT_EQ(PlayerSkillCorrection::save(), PlayerSkillSave{});
}

}  // namespace
}  // namespace qel
