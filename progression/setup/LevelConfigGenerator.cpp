/*
 * Puts together the configuration of a battle: the player's saved squad against a random enemy
 * team, plus the enemy's AI settings. The level comes from LevelsManager throughout, and it
 * decides which enemies may appear, how large their boosts are and how strong the AI is. Enemy
 * boosts also follow the player's available power, and the AI values are shifted by a correction
 * from PlayerSkillCorrection. The static formulas take level, spread and balance as arguments,
 * while the Get methods around them supply the current state and the random draws.
 */
#include "progression/setup/LevelConfigGenerator.h"

#include "battle/ai/AIBehaviourTypes.h"
#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/levels/LevelsManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "inventory/UnitEquipmentBoosts.h"
#include "progression/SquadSaveManager.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/setup/PlayerPowerCalculator.h"
#include "progression/setup/PlayerSkillCorrection.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace qel {
namespace {
// Upper limit only: the saved squad's size and the number of unlocked enemies can lower it.
constexpr int kMaxEnemies = 3;
// Up to this level the player's units get the physical resistance of the first battles.
constexpr int kResistanceUpToLevel = 2;
// Flat value for characteristic 16, added to the player's units alone.
constexpr float kEarlyResistance = 15;
// From this level the AI grows with the level and enemies get their special ability.
constexpr int kGrowFromLevel = 6;
// AI value before the spread and the balance. With the cap below, level growth can raise it to
// 0.33 + 0.34 = 0.67 at most.
constexpr float kBaseAiValue = 0.33f;
constexpr float kAiLevelCap = 0.34f;
// Bonus points per random boost, rounded down: 34 gives none, 70 gives two.
constexpr int kBonusPerRandomBoost = 35;
constexpr float kFirstBattleHealthCut = -0.7f;

// (level at least, personage id). 188 is the personage the table once listed as 180, an id
// that belongs to a resource.
constexpr std::array<std::pair<int, int>, 6> kPool = {{{0, 168}, {2, 173}, {3, 176}, {6, 188}, {11, 184}, {16, 186}}};

// The enemies' random boosts: (characteristic, value, percent).
struct RandomRow {
    int id;
    float value;
    float percent;
};
constexpr std::array<RandomRow, 6> kRandomRows = {
    {{1, 0, 0.1f}, {3, 0, 0.15f}, {4, 2, 0}, {16, 2, 0}, {169, 2, 0}, {2002, 1, 0}}};

// Builds a boost with a flat part and a percent part; either may be 0, and most callers leave the
// percent out.
CharacteristicBoostValue Boost(int id, float value, float percent = 0) {
    CharacteristicBoostValue boost;
    boost.CharacteristicID = id;
    boost.Value = value;
    boost.PercentValue = percent;
    return boost;
}

// Slot 0, then slot 1 when the special ability is open. A list too short for a slot gives
// the slots it has.
std::vector<int> Abilities(int personageId, bool withSpecial) {
    auto record = EntitiesDataManager::GetComponent<PersonageComponentData>(personageId);
    const std::size_t wanted = withSpecial ? 2 : 1;
    // A short record is logged but does not stop the battle setup. A personage with one ability
    // and an open special returns that one; with no abilities the result is empty.
    if (record.Abilities.size() < wanted)
        engine::Log::Error("[LevelConfigGenerator] => personage {0} has {1} abilities, {2} needed", personageId,
                           record.Abilities.size(), wanted);
    const std::size_t count = std::min(wanted, record.Abilities.size());
    return {record.Abilities.begin(), record.Abilities.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Below kGrowFromLevel the level term and the spread are ignored, but the balance still counts.
// The cap applies to the level term before the spread is added, and the final clamp keeps the
// result within 0 and 1 whatever the balance.
float AiValue(int level, float levelTerm, float spread, float balance) {
    float base = kBaseAiValue;
    if (level >= kGrowFromLevel) base = kBaseAiValue + std::min(levelTerm, kAiLevelCap) + spread;
    return std::clamp(base + balance, 0.0f, 1.0f);
}
}  // namespace

// Float arithmetic, so l / 5 keeps its fraction and the reward grows faster than the level: level
// 0 gives 10, level 1 gives 20 + 0.2 * 10 = 22, level 5 gives 60 + 50 = 110.
float LevelConfigGenerator::ExperienceReward(int level) {
    const float l = static_cast<float>(level);
    return (l * 10 + 10) + (l / 5) * (l * 10);
}

// The argument is ignored; the battle is built for LevelsManager::CurrentLevel(). Player 0 is the
// user's side and player 1 the AI, matching the TeamId values given to their personages.
LevelConfig LevelConfigGenerator::GetLevelConfig(int /*level*/) {
    LevelConfig config;
    config.UnitsPowerMultiplier = 1;
    config.ExperienceReward = ExperienceReward(LevelsManager::CurrentLevel());

    PlayerConfig player;
    player.PlayerName = "Bob";
    player.Personages = TempGetPlayerPersonages();
    config.SetPlayer(0, std::move(player));

    // Both values may draw random numbers, and they do so before the enemy team is picked. Moving
    // these lines changes which draws go where.
    const float accuracy = GetAiAccuracy();
    const float skill = GetAiSkill();

    PlayerConfig enemy;
    enemy.PlayerName = "Max";
    enemy.Personages = TempGetEnemyPersonages();
    AISettings ai;
    ai.Accuracy = accuracy;
    ai.Skill = skill;
    ai.AIBehaviour = AIBehaviourTypes::GetRandomBehaviour();
    enemy.AISettings = std::move(ai);
    config.SetPlayer(1, std::move(enemy));

    engine::Log::Info("AI: skill = {0} accuracy = {1}", engine::Format::FloatText(skill),
                      engine::Format::FloatText(accuracy));
    return config;
}

// Follows the order of the saved squad; an empty save gives an empty team.
std::vector<PersonageConfig> LevelConfigGenerator::TempGetPlayerPersonages() {
    std::vector<PersonageConfig> team;
    for (int id : SquadSaveManager::GetSave()) {
        PersonageConfig config;
        config.PersonageId = id;
        config.TeamId = 0;
        config.AvailableAbilities = Abilities(id, UnitUpgradeManager::IsOpenSpecialAbility(id));
        config.AdditionalCharacteristics =
            std::make_shared<CharacteristicBoostList>(GetPersonageAdditionalCharacteristics(id));
        team.push_back(std::move(config));
    }
    return team;
}

// Health goes in as characteristic 1 and power as characteristic 3, followed by the equipment's
// boosts and, on levels up to 2, the early resistance.
CharacteristicBoostList LevelConfigGenerator::GetPersonageAdditionalCharacteristics(int personageId) {
    CharacteristicBoostList list;
    auto main = UnitUpgradeManager::GetMainCharacteristicValues(personageId);
    list.AddBoost(Boost(1, static_cast<float>(main.hp)));
    list.AddBoost(Boost(3, static_cast<float>(main.power)));
    for (const auto& boost : UnitEquipmentBoosts::GetAllBoosts(personageId)) list.AddBoost(boost);
    if (LevelsManager::CurrentLevel() <= kResistanceUpToLevel) list.AddBoost(Boost(16, kEarlyResistance));
    return list;
}

// Thresholds are inclusive: level 0 gives one id, level 3 gives three and level 16 all six. This
// also limits the team, so levels 0 and 1 have a single possible enemy.
std::vector<int> LevelConfigGenerator::EnemyPool(int level) {
    std::vector<int> pool;
    for (auto [from, id] : kPool)
        if (level >= from) pool.push_back(id);
    return pool;
}

// Share of the player's power handed to enemies, level / 15 rounded down: level 10 with power 100
// gives 1000 / 15 = 66. From level 15 on the upper bound holds it at the full power.
int LevelConfigGenerator::EnemyBonus(int level, int power) {
    // 64-bit: a long run's level times a large power must not wrap.
    const std::int64_t raw = static_cast<std::int64_t>(level) * power / 15;
    // A negative power would put the upper bound below the lower one, which std::clamp does not
    // allow, hence the max with 0.
    return static_cast<int>(std::clamp<std::int64_t>(raw, 0, std::max(power, 0)));
}

std::vector<PersonageConfig> LevelConfigGenerator::TempGetEnemyPersonages() {
    const int level = LevelsManager::CurrentLevel();
    std::vector<std::pair<float, int>> keyed;
    // Each id gets a random key; sorting by key and taking the front picks distinct enemies in
    // random order.
    for (int id : EnemyPool(level)) keyed.emplace_back(engine::Random::value(), id);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t taken =
        std::min({static_cast<std::size_t>(kMaxEnemies), SquadSaveManager::GetSave().size(), keyed.size()});

    // The power is recalculated before MaxAvailablePower is read, so the bonus does not rest on an
    // earlier calculation.
    PlayerPowerCalculator::CalculatePower();
    const int bonus = EnemyBonus(level, PlayerPowerCalculator::MaxAvailablePower());
    const int randomBoosts = bonus >= kBonusPerRandomBoost ? bonus / kBonusPerRandomBoost : 0;

    std::vector<PersonageConfig> team;
    for (std::size_t i = 0; i < taken; ++i) {
        PersonageConfig config;
        config.PersonageId = keyed[i].second;
        config.TeamId = 1;
        config.AvailableAbilities = Abilities(config.PersonageId, level >= kGrowFromLevel);
        auto list = std::make_shared<CharacteristicBoostList>();
        // Half the bonus goes to health and half to power, as floats: 25 gives 12.5 each. On level
        // 0 both are 0, and the health cut below is the only real change.
        list->AddBoost(Boost(1, static_cast<float>(bonus) * 0.5f));
        list->AddBoost(Boost(3, static_cast<float>(bonus) * 0.5f));
        // Drawn anew for each enemy, and the same row may come up more than once.
        for (int draw = 0; draw < randomBoosts; ++draw) list->AddBoost(GetRandomCharacteristic());
        if (level == 0) list->AddBoost(Boost(1, 0, kFirstBattleHealthCut));
        config.AdditionalCharacteristics = std::move(list);
        team.push_back(std::move(config));
    }
    return team;
}

CharacteristicBoostValue LevelConfigGenerator::GetRandomCharacteristic() {
    // The upper end of the integer range is exclusive, so the table's size is the right limit.
    const auto& row = kRandomRows[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kRandomRows.size())))];
    return Boost(row.id, row.value, row.percent);
}

// The term grows by 0.007 a level: level 10 gives 0.33 + 0.07 = 0.40 before spread and balance.
// The cap is reached at level 49.
float LevelConfigGenerator::AiAccuracy(int level, float spread, float balance) {
    return AiValue(level, static_cast<float>(level) / 10 * 0.07f, spread, balance);
}

// Grows faster than accuracy: level 7 gives 0.33 + 0.1 = 0.43, and the cap is reached at level 24.
float LevelConfigGenerator::AiSkill(int level, float spread, float balance) {
    return AiValue(level, static_cast<float>(level) / 7 * 0.1f, spread, balance);
}

// No random number is drawn below kGrowFromLevel. The correction, though named a multiplier, is
// added to the value.
float LevelConfigGenerator::GetAiAccuracy() {
    const int level = LevelsManager::CurrentLevel();
    const float spread = level >= kGrowFromLevel ? engine::Random::Range(-0.15f, 0.15f) : 0;
    return AiAccuracy(level, spread, PlayerSkillCorrection::PlayerWinLoseSimpleMultiplier());
}

// Unlike accuracy's even spread, this range leans upward, from -0.1 to 0.2.
float LevelConfigGenerator::GetAiSkill() {
    const int level = LevelsManager::CurrentLevel();
    const float spread = level >= kGrowFromLevel ? engine::Random::Range(-0.1f, 0.2f) : 0;
    return AiSkill(level, spread, PlayerSkillCorrection::PlayerWinLoseSimpleMultiplier());
}

}  // namespace qel
