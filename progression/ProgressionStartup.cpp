#include "progression/ProgressionStartup.h"

#include "core/flow/GameManager.h"
#include "progression/MatchmakingSaveManager.h"
#include "progression/OneOfThreeManager.h"
#include "progression/QuestManager.h"
#include "progression/QuestTest.h"
#include "progression/SquadSaveManager.h"
#include "progression/setup/PlayerSkillCorrection.h"
#include "progression/windows/VictoryDefeatWindow.h"

namespace qel {
namespace {
const int kFlowTag = 0;
}

void StartProgressionServices() {
    // The quest progress carries the save file's validity marker: without it every launch
    // would fall back to the older backup.
    QuestManager::Initialization();
    QuestTest::Install();  // the chain driver of every level
    SquadSaveManager::Init();  // the roster listens before any unit can open
    PlayerSkillCorrection::Initialization();
    OneOfThreeManager::Initialization();  // before the win counter it reads
    MatchmakingSaveManager::Init();
    auto& finished = GameManager::OnLevelFinished();
    finished.Remove(&kFlowTag);
    finished.Add(&kFlowTag, [](const LevelResult& result) { VictoryDefeatWindow::OpenWindowData(result); });
}

}  // namespace qel
