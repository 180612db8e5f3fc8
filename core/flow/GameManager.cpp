/*
 * Drives a level from loading to its result and raises an event at each stage. PrepareLevel loads
 * the saved result once and calls Initialize; LoadScene reaches Initialize by another way, through
 * the scene notification and a short delay. OnTap marks the start of play, and FinishLevel builds
 * the result, lets handlers add to it, publishes it and asks for the next level. All of them share
 * one GameState, whose result is also what the save event writes.
 */
#include "core/flow/GameManager.h"

#include "core/app/ApplicationInfo.h"
#include "core/app/ApplicationLoader.h"
#include "core/app/FixGameRun.h"
#include "core/delay/DelayCallManager.h"
#include "core/flow/UnixTime.h"
#include "core/levels/LevelLoader.h"
#include "core/levels/LevelsManager.h"
#include "core/pause/PauseManager.h"
#include "core/quality/FPSDisplay.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace qel {
namespace {
// Only the addresses of these two serve as handler keys, so their equal values do not matter, but
// they must remain separate objects.
const int kSaveTag = 0;
const int kSceneTag = 0;
struct GameState {
    engine::Event<int> onBeforeSceneLoad, onPrepareLevel, onStartLevel, onFinishLevel;
    engine::Event<const LevelResult&> onLevelResultReady, onLevelFinished;
    engine::Event<> onLevelPrepared;
    engine::Event<LevelResult&> onFillLevelResult;
    engine::Event<> onEndLoadingGameAction;
    bool isGameStarted = false;
    BonusLevelType bonusLevelType = BonusLevelType::None;
    std::shared_ptr<LevelResult> levelResult;
    double levelStartTime = 0;
    bool isLoaded = false;
    // False until the first LoadScene, which therefore raises no save event; later ones do.
    bool isSecondSceneLoad = false;
    // The engine's scene notification outlives a reset of the game.
    ~GameState() { engine::SceneManager::sceneLoaded().Remove(&kSceneTag); }
};
GameState& S() { return engine::Global<GameState>(); }
}  // namespace

int GameManager::WorldId() { return 0; }
engine::Event<int>& GameManager::OnBeforeSceneLoad() { return S().onBeforeSceneLoad; }
engine::Event<int>& GameManager::OnPrepareLevel() { return S().onPrepareLevel; }
engine::Event<int>& GameManager::OnStartLevel() { return S().onStartLevel; }
engine::Event<int>& GameManager::OnFinishLevel() { return S().onFinishLevel; }
engine::Event<const LevelResult&>& GameManager::OnLevelResultReady() { return S().onLevelResultReady; }
engine::Event<>& GameManager::OnLevelPrepared() { return S().onLevelPrepared; }
engine::Event<LevelResult&>& GameManager::OnFillLevelResult() { return S().onFillLevelResult; }
engine::Event<const LevelResult&>& GameManager::OnLevelFinished() { return S().onLevelFinished; }
engine::Event<>& GameManager::OnEndLoadingGameAction() { return S().onEndLoadingGameAction; }
bool GameManager::IsGameStarted() { return S().isGameStarted; }
BonusLevelType GameManager::bonusLevelType() { return S().bonusLevelType; }
double GameManager::levelStartTime() { return S().levelStartTime; }
bool GameManager::isLoaded() { return S().isLoaded; }
std::shared_ptr<LevelResult> GameManager::GetLevelResult() { return S().levelResult; }

void GameManager::PrepareLevel(bool /*needLoadScene*/) {
    // The saved result is loaded before the event, so its handlers can already read it.
    if (!S().isLoaded) LoadSave();
    S().onBeforeSceneLoad.Invoke(LevelsManager::CurrentLevel());
    Initialize();
}

// Takes back the last result only if it has the same version and belongs to the level just before
// the current one: saved level 4 is kept when the current level is 5, and dropped when it is still
// 4.
void GameManager::LoadSave() {
    auto& s = S();
    // Set before the attempt, so a failed load is not tried again by the next PrepareLevel.
    s.isLoaded = true;
    // Removing first leaves a single save handler under this key.
    ApplicationLoader::SaveEvent().Remove(&kSaveTag);
    ApplicationLoader::SaveEvent().Add(&kSaveTag, [] { Save(); });
    try {
        auto saved = SaveLoadDataManager::Load<std::shared_ptr<LevelResult>>(LevelResult::SaveKey);
        if (!saved) return;
        if (saved->Version != ApplicationInfo::version()) return;
        // Only a won battle's result matches: the level has advanced past it.
        if (LevelsManager::CurrentLevel() == static_cast<long long>(saved->Level) + 1) s.levelResult = saved;
    } catch (const std::exception& e) {
        engine::Log::Error("[GameManager] => LoadSave failed: {}", e.what());
    }
}

// Until a level finishes or a saved result is accepted, the pointer written here is null.
void GameManager::Save() { SaveLoadDataManager::Save(LevelResult::SaveKey, S().levelResult); }

void GameManager::Initialize() {
    if (!FixGameRun::IsFIxGameRun()) LevelLoader::LoadLevel();
    PauseManager::Unpause("Default");
    // Unhooks OnSceneLoaded, so later scene loads do not come back here unless LoadScene hooks it
    // again.
    engine::SceneManager::sceneLoaded().Remove(&kSceneTag);
}

void GameManager::OnTap() {
    FPSDisplay::StartWriteFPS();
    int level = LevelsManager::CurrentLevel();
    // Taken before the events, so time spent in their handlers counts towards the level time.
    S().levelStartTime = UnixTime::TimeSeconds();
    S().onLevelPrepared.Invoke();
    S().onStartLevel.Invoke(level);
    // Handlers of the two events above still see the game as not started.
    S().isGameStarted = true;
}

void GameManager::FinishLevel() {
    auto& s = S();
    s.isGameStarted = false;
    s.onFinishLevel.Invoke(LevelsManager::CurrentLevel());

    auto result = std::make_shared<LevelResult>();
    // Stored while still being filled: handlers that call GetLevelResult during the fill step see
    // this same object.
    s.levelResult = result;
    result->Level = LevelsManager::CurrentLevel();
    result->LevelName = kLevelName;
    result->Version = ApplicationInfo::version();
    auto fps = FPSDisplay::GetFPS();
    result->FPS_perc1 = fps.perc1;
    result->FPS_perc5 = fps.perc5;
    result->FPS_avg = fps.avg;
    // Handlers may change what is set above, but the name index and level time are written
    // afterwards and overwrite theirs.
    s.onFillLevelResult.Invoke(*result);
    result->LevelNameIndex = LevelsManager::GetLevelNameIndex();
    // A device clock moved during the battle must not push the span out of an int.
    double span = std::trunc(UnixTime::TimeSeconds() - s.levelStartTime);
    // The fraction is dropped first: a start at 1000.4 and an end at 1093.2 give 92.8, stored as
    // 92. The clamp must precede the cast, as converting an out-of-range double to int is
    // undefined.
    result->LevelTime = static_cast<int>(std::clamp(span, static_cast<double>(std::numeric_limits<int>::min()),
                                                    static_cast<double>(std::numeric_limits<int>::max())));
    s.onLevelResultReady.Invoke(*result);

    // The victory and defeat window takes the result from here.
    s.onLevelFinished.Invoke(*result);
    LevelLoader::LoadLevel();
}

void GameManager::OnEndLoadingGame() { S().onEndLoadingGameAction.Invoke(); }

void GameManager::LoadScene(int worldId) {
    auto& s = S();
    if (s.isSecondSceneLoad) ApplicationLoader::CallSaveEvent();
    s.isSecondSceneLoad = true;
    // Initialize lifts this pause, so both places must use the same name.
    PauseManager::Pause("Default");
    auto& loaded = engine::SceneManager::sceneLoaded();
    loaded.Remove(&kSceneTag);
    // Hooked before the load is requested, so its notification cannot be missed.
    loaded.Add(&kSceneTag, [](engine::Scene scene) { OnSceneLoaded(scene); });
    // Our engine loads additively only: unload every level scene first so the new one is alone
    // on top of the base scene, which stands in for the original's single-scene load.
    auto scenes = engine::SceneManager::LoadedScenes();
    // Starts at 1 because index 0 is the base scene, which has to stay loaded.
    for (std::size_t i = 1; i < scenes.size(); ++i) engine::SceneManager::UnloadSceneAsync(scenes[i].name());
    engine::SceneManager::LoadSceneAsync("Level" + std::to_string(worldId));
}

void GameManager::OnSceneLoaded(engine::Scene /*scene*/) {
    // Game time would never pass while the pause is held, so the wait is on real time.
    DelayCallManager::DelayCall([] { Initialize(); }, 0.1f, false);
}

}  // namespace qel
