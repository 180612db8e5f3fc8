#include "progression/ProgressionStartup.h"

#include "battle/flow/InGameManager.h"

#include "core/flow/GameManager.h"
#include "core/levels/LevelsManager.h"
#include "core/world/WorldManager.h"
#include "engine/Find.h"
#include "progression/MatchmakingSaveManager.h"
#include "progression/OneOfThreeManager.h"
#include "progression/QuestManager.h"
#include "progression/QuestTest.h"
#include "progression/SquadSaveManager.h"
#include "progression/setup/PlayerSkillCorrection.h"
#include "progression/ui/BottomBarMenu.h"
#include "progression/windows/VictoryDefeatWindow.h"
#include "ui/windows/WindowManager.h"

namespace qel {
namespace {
const int kFlowTag = 0;

// Every service that follows a battle's result, set up together when the base scene
// starts, so the first battle of a run is counted whatever the scene holds. The level
// manager comes first: it must raise the level before the balance reads it. Within the
// battle's finish they run in the order they are set up here (a handler meant to run
// before the win counter is set up above it).
void StartBattleResultListeners() {
    LevelsManager::CurrentLevel();
    SquadSaveManager::Init();  // the roster listens before any unit can open
    PlayerSkillCorrection::Initialization();
    OneOfThreeManager::Initialization();  // before the win counter it reads
    MatchmakingSaveManager::Init();
}
}  // namespace

void StartProgressionServices() {
    // The quest progress carries the save file's validity marker: without it every launch
    // would fall back to the older backup.
    QuestManager::Initialization();
    QuestTest::Install();  // the chain driver of every level
    StartBattleResultListeners();
    auto& finished = GameManager::OnLevelFinished();
    finished.Remove(&kFlowTag);
    finished.Add(&kFlowTag, [](const LevelResult& result) { VictoryDefeatWindow::OpenWindowData(result); });
    // A run lands on the battle window once the loading window has gone; a loading between
    // battles leaves the result window where it is.
    auto& loaded = WorldManager::OnAfterLoadingWindowInitialization();
    loaded.Remove(&kFlowTag);
    loaded.Add(&kFlowTag, [] {
        // A battle already running (started by the tutorial panel or an autoplay) keeps the screen.
        if (InGameManager::IsGameNow()) return;
        for (auto* window : WindowManager::OpenWindows())
            if (window->windowType() != WindowType::LoadingWindow) return;
        WindowManager::OpenWindow(WindowType::BattleWindow);
        if (auto* bar = engine::Find::ObjectOfType<BottomBarMenu>()) bar->OnButtonClicked(bar->defaultSelectedIndex);
    });
}

}  // namespace qel
