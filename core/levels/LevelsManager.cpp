/*
 * Holds the player's level and zone, and answers from built-in tables which scene, level id and
 * soft count belong to them. The first call that needs the tables fills them, subscribes to the
 * save and result events and loads the stored progress. A completed result then moves the level
 * on, and the save event writes level and zone back.
 */
#include "core/levels/LevelsManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/flow/GameManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Random.h"
#include "engine/Statics.h"

#include <algorithm>
#include <cmath>

namespace qel {
namespace {
struct LevelsState {
    bool setUp = false;
    int currentLevel = 0;
    int currentZone = 0;
    int maxLevel = 4;
    std::vector<int> loopLevels;
    std::vector<LevelSceneRow> levelNames;
    std::map<int, int> bonusLevels;
    std::map<int, int> levelOverrideSoftCount;
    int defaultLevelSoftCount = 50;
    int defaultBonusLevelSoftCount = 200;
};
LevelsState& S() { return engine::Global<LevelsState>(); }
// The addresses of these tags, not their values, are the handler keys for Remove and Add.
const int kSaveTag = 0;
const int kResultTag = 0;
}  // namespace

void LevelsManager::EnsureSetUp() {
    auto& s = S();
    if (s.setUp) return;
    // Set before the work below, so a call that comes back here during set-up returns instead of
    // starting it again.
    s.setUp = true;
    s.loopLevels = {2, 3, 4};
    // A row is open for from <= level < to. Levels 0 to 6 have one open row each; from 7 on the
    // ranges overlap and the choice widens.
    s.levelNames = {
        {0, 2, "VokTutor1"},     {2, 4, "VokTutor2"},   {4, 5, "VokTutor3"}, {5, 7, "VokTutor4"},
        {7, 99999, "VokLevel2"}, {9, 99999, "VokSmall"}, {12, 99999, "Vok"},  {18, 99999, "VokLevel3"},
    };
    s.bonusLevels = {{1, 0},  {4, 6},  {7, 1},  {11, 3}, {14, 5}, {17, 4}, {21, 2}, {23, 1},
                     {25, 6}, {27, 4}, {30, 0}, {33, 2}, {36, 5}, {40, 4}, {43, 2}, {46, 6},
                     {49, 0}, {52, 1}, {55, 3}, {58, 4}, {60, 0}, {63, 6}};
    for (int level : {9, 19, 29, 39, 49, 59, 69, 79, 89}) s.levelOverrideSoftCount[level] = 300;

    // Removing first keeps a single subscription even if the handler is already there.
    ApplicationLoader::SaveEvent().Remove(&kSaveTag);
    ApplicationLoader::SaveEvent().Add(&kSaveTag, [] { OnSave(); });
    GameManager::OnLevelResultReady().Remove(&kResultTag);
    GameManager::OnLevelResultReady().Add(&kResultTag, [](const LevelResult& r) { OnLevelResultReady(r); });
    Load();
}

int LevelsManager::CurrentLevel() {
    EnsureSetUp();
    return S().currentLevel;
}
void LevelsManager::setCurrentLevel(int level) {
    EnsureSetUp();
    S().currentLevel = level;
}
int LevelsManager::CurrentZone() {
    EnsureSetUp();
    return S().currentZone;
}
void LevelsManager::setCurrentZone(int zone) {
    EnsureSetUp();
    S().currentZone = zone;
}

void LevelsManager::Load() {
    S().currentLevel = SaveLoadDataManager::Load<int>(kCurrentLevelKey);
    S().currentZone = SaveLoadDataManager::Load<int>(kCurrentZoneKey);
}

void LevelsManager::OnSave() {
    SaveLoadDataManager::Save<int>(kCurrentLevelKey, S().currentLevel);
    SaveLoadDataManager::Save<int>(kCurrentZoneKey, S().currentZone);
}

void LevelsManager::OnLevelResultReady(const LevelResult& result) {
    if (result.IsComplete) SetNextLevel();
}

void LevelsManager::SetNextLevel() {
    EnsureSetUp();
    // Winning a bonus level leaves the progress where it was, because the bonus is played on top
    // of the normal count.
    if (GameManager::bonusLevelType() == BonusLevelType::None) S().currentLevel += 1;
}

std::string LevelsManager::GetLevelSceneName() {
    EnsureSetUp();
    auto& s = S();
    int level = s.currentLevel;
    std::vector<const LevelSceneRow*> open;
    for (auto& row : s.levelNames)
        if (row.from <= level && level < row.to) open.push_back(&row);
    // No row covers a negative level or one from 99999 up, so the last row's scene serves as the
    // fallback.
    if (open.empty()) return s.levelNames.back().scene;
    // A scene is sure to appear at the level that opens it: level 12 has three open rows, but the
    // one starting at 12 wins. Level 13 has the same three and draws one.
    for (auto* row : open)
        if (row->from == level) return row->scene;
    return open[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(open.size())))]->scene;
}

std::string LevelsManager::GetLevelNameIndex() {
    // Shown 1-based, so level 0 gives "1", or "1_b" in a bonus level. Widening before the addition
    // keeps the largest int from overflowing.
    std::string text = std::to_string(static_cast<long long>(CurrentLevel()) + 1);
    if (GameManager::bonusLevelType() != BonusLevelType::None) text += "_b";
    return text;
}

int LevelsManager::MaxLevel() {
    EnsureSetUp();
    return S().maxLevel;
}

int LevelsManager::GetLevelId() { return GetLevelId(CurrentLevel()); }

int LevelsManager::GetLevelId(int level) {
    EnsureSetUp();
    auto& s = S();
    // Levels up to maxLevel are their own id; later ones cycle through loopLevels. With maxLevel
    // 4, level 5 gives index 0 and id 2, 6 gives 3, 7 gives 4, and 8 is back at 2.
    if (level <= s.maxLevel) return level;
    int n = static_cast<int>(s.loopLevels.size());
    int i = ((level - s.maxLevel - 1) % n + n) % n;
    return s.loopLevels[static_cast<std::size_t>(i)];
}

int LevelsManager::GetSoftCount() {
    EnsureSetUp();
    auto& s = S();
    // The order of the checks matters: a bonus level ignores the overrides, and level 9 gets its
    // override of 300 although it is below 10. From level 10 on, levels without an override give
    // 50 * 1.5 = 75.
    if (GameManager::bonusLevelType() != BonusLevelType::None) return s.defaultBonusLevelSoftCount;
    auto it = s.levelOverrideSoftCount.find(s.currentLevel);
    if (it != s.levelOverrideSoftCount.end()) return it->second;
    if (s.currentLevel < 10) return s.defaultLevelSoftCount;
    return static_cast<int>(std::ceil(s.defaultLevelSoftCount * 1.5));
}

bool LevelsManager::IsNextLevelBonus() {
    EnsureSetUp();
    // A bonus level is not followed by another one.
    if (GameManager::bonusLevelType() != BonusLevelType::None) return false;
    return S().bonusLevels.count(S().currentLevel) > 0;
}

std::string LevelsManager::GetBonusLevelSceneName() {
    EnsureSetUp();
    // Looks one level back, to the entry IsNextLevelBonus matched before SetNextLevel moved on. At
    // level 5 it finds key 4 and answers "Level6b"; without an entry the answer is empty.
    auto it = S().bonusLevels.find(S().currentLevel - 1);
    if (it == S().bonusLevels.end()) return {};
    return "Level" + std::to_string(it->second) + "b";
}

void LevelsManager::SetLevel(int level) { setCurrentLevel(level); }
void LevelsManager::SetZone(int zoneId) { setCurrentZone(zoneId); }

const std::vector<LevelSceneRow>& LevelsManager::levelNames() {
    EnsureSetUp();
    return S().levelNames;
}

std::vector<std::string> LevelsManager::AllSceneNames() {
    std::vector<std::string> names;
    for (auto& row : levelNames())
        if (std::find(names.begin(), names.end(), row.scene) == names.end()) names.push_back(row.scene);
    return names;
}

}  // namespace qel
