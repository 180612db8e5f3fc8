/*
 * Keeps one record of battles won and played and adds to it as each battle finishes. Reads and
 * changes of the counts go through Live, which runs Init first; Init loads the record and hooks
 * the save event and the battle's finish. The finish handler takes the outcome from GameManager,
 * and a grown win count is announced at once.
 */
#include "progression/MatchmakingSaveManager.h"

#include "battle/flow/InGameManager.h"
#include "core/app/ApplicationLoader.h"
#include "core/flow/GameManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Statics.h"
#include "progression/OneOfThreeManager.h"

namespace qel {
namespace {
struct CountsState {
    bool initialized = false;
    engine::Event<> onWinsCountUpdate;
    MatchmakingSave save;
};
CountsState& S() { return engine::Global<CountsState>(); }
const int kTag = 0;

MatchmakingSave& Live() {
    MatchmakingSaveManager::Init();
    return S().save;
}
void SaveHandler() { MatchmakingSaveManager::Save(); }
}  // namespace

engine::Event<>& MatchmakingSaveManager::OnWinsCountUpdate() { return S().onWinsCountUpdate; }

void MatchmakingSaveManager::Init() {
    auto& s = S();
    if (s.initialized) return;
    // Set before the chest is set up: OneOfThreeManager::Initialization calls Init back, and the
    // flag ends that inner call at once.
    s.initialized = true;
    // The chest reads the win count from before the battle: its handler goes first.
    OneOfThreeManager::Initialization();
    LoadSave();
    ApplicationLoader::SaveEvent().Remove(&SaveHandler);
    ApplicationLoader::SaveEvent().Add(&SaveHandler);
    auto& finished = InGameManager::OnFinishLevel();
    // The address of kTag identifies this handler, so removing it first leaves a single one and no
    // battle counts twice.
    finished.Remove(&kTag);
    finished.Add(&kTag, [] { OnFinishLevel(); });
}

int MatchmakingSaveManager::GetWinsCount() { return Live().WinsCount; }
int MatchmakingSaveManager::GetGamesCount() { return Live().GamesCount; }

void MatchmakingSaveManager::AddWinsGames(int count) {
    Live().WinsCount += count;
    // Listeners run between the two additions: they see the new win count with the old game count.
    S().onWinsCountUpdate.Invoke();
    Live().GamesCount += count;
}

void MatchmakingSaveManager::OnFinishLevel() {
    auto& save = Live();
    // Without a result, or with an incomplete one, the battle still counts as a game.
    auto result = GameManager::GetLevelResult();
    if (result && result->IsComplete) {
        ++save.WinsCount;
        S().onWinsCountUpdate.Invoke();
    }
    ++save.GamesCount;
}

void MatchmakingSaveManager::Save() { SaveLoadDataManager::Save(MatchmakingSave::SaveKey, S().save); }

void MatchmakingSaveManager::LoadSave() {
    // Absent or unreadable, the load answers a new record: both counts 0.
    S().save = SaveLoadDataManager::Load<MatchmakingSave>(MatchmakingSave::SaveKey);
}

MatchmakingSave MatchmakingSaveManager::CreateDefaultSave() { return MatchmakingSave{}; }

}  // namespace qel
