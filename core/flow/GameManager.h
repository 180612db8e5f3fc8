#pragma once
// The level flow between the application shell and the battle: start-up, battle start,
// battle end with its result, and the next level scene.
#include "core/flow/LevelResult.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <boost/describe.hpp>

#include <memory>
#include <string>

namespace qel {

enum class BonusLevelType { None = 0, Speed = 1 };
BOOST_DESCRIBE_ENUM(BonusLevelType, None, Speed)

class GameManager {
public:
    static constexpr const char* kLevelName = "HarrowfenTest2";

    static int WorldId();
    static engine::Event<int>& OnBeforeSceneLoad();
    static engine::Event<int>& OnPrepareLevel();
    static engine::Event<int>& OnStartLevel();
    // Raised before the new result exists: handlers still see the previous one.
    static engine::Event<int>& OnFinishLevel();
    static engine::Event<const LevelResult&>& OnLevelResultReady();
    // The steps the level flow hands to the battle and the meta-game, which it does not know:
    // raised on the tap, before OnStartLevel (the battle sets itself up); while the result is
    // built (the battle writes how it went); once the result is complete, right before the
    // next level loads (the victory and defeat window opens).
    static engine::Event<>& OnLevelPrepared();
    static engine::Event<LevelResult&>& OnFillLevelResult();
    static engine::Event<const LevelResult&>& OnLevelFinished();
    static engine::Event<>& OnEndLoadingGameAction();

    static bool IsGameStarted();
    static BonusLevelType bonusLevelType();
    static double levelStartTime();
    static bool isLoaded();

    static void PrepareLevel(bool needLoadScene = true);
    static void LoadSave();
    static void Save();
    static void Initialize();
    static void OnTap();
    static void FinishLevel();
    static void OnEndLoadingGame();
    // Null before the first battle ends (unless a won result was restored).
    static std::shared_ptr<LevelResult> GetLevelResult();
    static void EventLevelResult() {}
    static void LoadScene(int worldId);

private:
    static void OnSceneLoaded(engine::Scene scene);
};

}  // namespace qel
