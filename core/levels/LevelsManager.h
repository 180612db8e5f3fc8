#pragma once
// The player's progress (the current level, 0-based) and the table from a level to the
// scene it plays in.
#include "core/flow/LevelResult.h"

#include <boost/describe.hpp>

#include <map>
#include <string>
#include <vector>

namespace qel {

struct LevelSceneRow {
    int from = 0;
    int to = 0;  // exclusive
    std::string scene;
};

class LevelsManager {
public:
    static constexpr const char* kCurrentLevelKey = "LevelsManager_CurrentLevel";
    static constexpr const char* kCurrentZoneKey = "LevelsManager_CurrentZone";

    static int CurrentLevel();
    static void setCurrentLevel(int level);
    static int CurrentZone();
    static void setCurrentZone(int zone);

    // Each call draws anew among the rows open at the current level.
    static std::string GetLevelSceneName();
    static std::string GetLevelNameIndex();
    static std::string GetMainSceneName() { return "HarrowfenTest2"; }
    static void SetNextLevel();
    static void OnLevelResultReady(const LevelResult& result);
    static void OnSave();
    static void Load();

    static int MaxLevel();
    static int GetLevelId();
    static int GetLevelId(int level);
    static int GetSoftCount();
    static bool IsNextLevelBonus();
    static std::string GetBonusLevelSceneName();
    static void SetLevel(int level);
    static void SetZone(int zoneId);

    static const std::vector<LevelSceneRow>& levelNames();
    // Every scene name of the table, each once, in table order.
    static std::vector<std::string> AllSceneNames();

private:
    static void EnsureSetUp();
};

// The editor's level list; nothing reads it at run time.
enum class SceneName { Level0 = 0, Level1 = 1, Level2 = 2, Level3 = 3, Level4 = 4, Level5 = 5 };
BOOST_DESCRIBE_ENUM(SceneName, Level0, Level1, Level2, Level3, Level4, Level5)

struct LevelData {
    std::string Name;
    int LevelId = 0;
    ::qel::SceneName SceneName = ::qel::SceneName::Level0;
    bool IsBossLevel = false;
    int SoftCount = 0;
};
BOOST_DESCRIBE_STRUCT(LevelData, (), (Name, LevelId, SceneName, IsBossLevel, SoftCount))

}  // namespace qel
