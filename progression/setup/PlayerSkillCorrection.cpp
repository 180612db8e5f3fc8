/*
 * Keeps a small win/lose record in shared state and turns its balance into a multiplier.
 * Initialization loads the record once and hooks two events: the level result, which changes the
 * record in memory, and the application's save event, which writes it out. OnFinishLevel and both
 * readers call Initialization first, so none of them works on a record that has not been loaded.
 */
#include "progression/setup/PlayerSkillCorrection.h"

#include "core/app/ApplicationLoader.h"
#include "core/flow/GameManager.h"
#include "core/levels/LevelsManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Statics.h"

#include <algorithm>

namespace qel {
namespace {
struct SkillState {
    bool isInitialized = false;
    PlayerSkillSave save;
};
SkillState& S() { return engine::Global<SkillState>(); }
// Its address serves as the listener's key, so Remove can find the lambda that Add registered.
const int kTag = 0;

void SaveHandler() { PlayerSkillCorrection::Save(); }
}  // namespace

void PlayerSkillCorrection::Initialization() {
    auto& s = S();
    if (s.isInitialized) return;
    // Set before the work below, so a call that arrives during the set-up returns at once.
    s.isInitialized = true;
    LoadSave();
    ApplicationLoader::SaveEvent().Remove(&SaveHandler);
    ApplicationLoader::SaveEvent().Add(&SaveHandler);
    // The level manager hooks the result on first use; it must count the win first.
    LevelsManager::CurrentLevel();
    auto& ready = GameManager::OnLevelResultReady();
    ready.Remove(&kTag);
    ready.Add(&kTag, [](const LevelResult& result) { OnFinishLevel(result); });
}

void PlayerSkillCorrection::LoadSave() {
    // Absent or unreadable: the load answers a new record, a balance of 0.
    S().save = SaveLoadDataManager::Load<PlayerSkillSave>(PlayerSkillSave::SAVE_KEY);
}

void PlayerSkillCorrection::Save() { SaveLoadDataManager::Save(PlayerSkillSave::SAVE_KEY, S().save); }

void PlayerSkillCorrection::OnFinishLevel(const LevelResult& result) {
    Initialization();
    // Below the starting level the streaks stay as they are too, not just the balance.
    if (LevelsManager::CurrentLevel() < START_FROM_LEVEL) return;
    auto& save = S().save;
    if (result.IsComplete) {
        save.LoseStreakCount = 0;
        ++save.WinStreakCount;
        // At the limit a further win leaves 3, so the next loss leads straight to 2; the streak
        // counts have no such limit.
        save.WinLoseBalance = std::min(save.WinLoseBalance + 1, MAX_BALANCE_COUNT);
    } else {
        save.WinStreakCount = 0;
        ++save.LoseStreakCount;
        save.WinLoseBalance = std::max(save.WinLoseBalance - 1, -MAX_BALANCE_COUNT);
    }
}

float PlayerSkillCorrection::PlayerWinLoseSimpleMultiplier() {
    Initialization();
    // A balance of 2 gives 0.24, one of -3 gives -0.36.
    return static_cast<float>(S().save.WinLoseBalance) * 0.12f;
}

const PlayerSkillSave& PlayerSkillCorrection::save() {
    Initialization();
    return S().save;
}

}  // namespace qel
