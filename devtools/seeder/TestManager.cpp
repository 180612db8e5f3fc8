/*
 * Seeds progress by calling the normal progression managers instead of writing saved values
 * directly. Initialization only decides whether to hook the world's set-up; the work happens in
 * OnWorldLoaded, once the managers are ready. That copies the preset into shared state first,
 * because the later steps read it from there. The won levels are replayed before units, upgrades
 * and resources are granted.
 */
#include "devtools/seeder/TestManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "core/flow/LevelResult.h"
#include "core/levels/LevelsManager.h"
#include "core/wallet/Stock.h"
#include "core/world/WorldManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "progression/MatchmakingSaveManager.h"
#include "progression/OneOfThreeManager.h"
#include "progression/RankManager.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/UpgradesManager.h"
#include "progression/setup/LevelConfigGenerator.h"
#include "progression/windows/VictoryDefeatWindow.h"

#include <vector>

namespace qel::devtools {
namespace {
struct SeederState {
    TestSaveSettings settings;
};
SeederState& S() { return engine::Global<SeederState>(); }
// Only the variable's address matters: it gives this file a key of its own, so removing the hook
// cannot touch another listener's.
int hookTag;
const engine::HandlerKey kHook{&hookTag};

constexpr float kReplayRating = 50;

// Up to `times` raises, stopping at the first the upgrade refuses.
void Raise(int id, int times) {
    for (int i = 0; i < times && UpgradesManager::CanUpgradeToNextLevel(id); ++i) UpgradesManager::UpgradeToNextLevel(id);
}
}  // namespace

TestSaveSettings& TestManager::settings() { return S().settings; }

void TestManager::Initialization() {
    if (!ApplicationLoader::IsFirstLaunch()) return;
    auto data = EntitiesDataManager::GetManagerData<TestManagerData>();
    if (!data) {
        engine::Log::Error("[TestManager] => no TestManagerData");
        return;
    }
    if (!data->Enabled) return;
    auto& afterInit = WorldManager::OnAfterAllInitialization();
    // Keeps a repeated Initialization from hooking the seeding twice.
    afterInit.Remove(kHook);
    afterInit.Add(kHook, [] { OnWorldLoaded(); });
}

void TestManager::OnWorldLoaded() {
    // Once per run: later world set-ups (every level load) must not replay again.
    WorldManager::OnAfterAllInitialization().Remove(kHook);
    auto data = EntitiesDataManager::GetManagerData<TestManagerData>();
    if (!data) return;
    // The preset is named by an id in the data, so check that the entity really carries one before
    // reading it.
    if (!EntitiesDataManager::HasComponent<TestSaveSettings>(data->SaveToLoad)) {
        engine::Log::Error("[TestManager] => no TestSaveSettings on entity {}", data->SaveToLoad);
        return;
    }
    S().settings = EntitiesDataManager::GetComponent<TestSaveSettings>(data->SaveToLoad);
    // A preset without won battles seeds nothing at all.
    if (S().settings.Level <= 0) return;
    UnlockLevelsRewards();
    OpenPersonages();
    PlayerUpgrades();
    // The preset's wallet contents; a tool's grant, so no resource-flow analytics.
    Stock::Add(S().settings.Resources.Cost, AnalResType::None);
}

void TestManager::UnlockLevelsRewards() {
    // One round per won battle: Level 3 plays three victories, each built from the level that is
    // current at that moment.
    for (int i = 0; i < S().settings.Level; ++i) {
        const LevelConfig config = LevelConfigGenerator::GetLevelConfig(-1);
        LevelResult result;
        result.Rating = kReplayRating;
        result.Level = LevelsManager::CurrentLevel();
        result.LevelName = LevelsManager::GetMainSceneName();
        result.IsComplete = true;
        result.LevelExperience = config.ExperienceReward;

        VictoryDefeatWindow::OpenWindowData(result);
        RankManager::OnFinishLevel(&result);
        MatchmakingSaveManager::AddWinsGames(1);
        OneOfThreeManager::CheckAddChest(result);
        // Moves on only after the victory, rank and chest calls, so those still see the level just
        // won.
        LevelsManager::SetNextLevel();
        // Claims the chest within the same round, before the next victory is played. If no cards
        // can be generated, the claim is skipped.
        if (OneOfThreeManager::CanClaimReward())
            if (auto cards = OneOfThreeManager::GenerateRewardDatas()) OneOfThreeManager::OnClaimReward(*cards);
    }
}

void TestManager::OpenPersonages() {
    const auto& s = S().settings;
    for (int id : s.UnlockedPersonages) {
        UnitUpgradeManager::OpenUnit(id);
        // PersonagesLevel counts raises made after opening: 3 means three upgrades on top of the
        // level a unit opens with.
        for (int i = 0; i < s.PersonagesLevel; ++i) UnitUpgradeManager::UpgradeLevel(id);
    }
}

void TestManager::PlayerUpgrades() {
    const auto& s = S().settings;
    const auto ids = UpgradesManager::GetAllCharacteristicsIds();
    // A non-zero UpgradeAllToLevel takes precedence: at 5, every characteristic gets up to five
    // raises and the separate Upgrades list is not read.
    if (s.UpgradeAllToLevel != 0 && !ids.empty()) {
        for (int id : ids) Raise(id, s.UpgradeAllToLevel);
        return;
    }
    for (const auto& [type, times] : s.Upgrades)
        if (times > 0) Raise(type, times);
}

}  // namespace qel::devtools
