/*
 * Hands each start-up stage to the tool that does the work: a builder callback for the battle
 * level scenes, two static initialisers and two interface builders.
 */
#include "devtools/DeveloperTools.h"

#include "battle/scenes/BattleLevelScenes.h"
#include "devtools/scenes/DevToolsUI.h"
#include "devtools/seeder/TestManager.h"
#include "devtools/views/ViewGameSettingsTestManager.h"

namespace qel::devtools {

void DeveloperTools::Register() {
    // The lambda captures nothing, so it stays valid however long it is kept.
    BattleLevelScenes::SetDeveloperPart([](const BattleLevelLayout& layout) { DevToolsUI::BuildBattleLevelPart(layout); });
}

void DeveloperTools::Start() {
    TestManager::Initialization();
    devtools::ViewGameSettingsDataManager::TestManager::Init();
}

void DeveloperTools::BuildInterface(engine::Transform* root, HUDComponent* hud) {
    DevToolsUI::BuildPanels(root);
    DevToolsUI::BuildFakeWinButton(hud);
}

}  // namespace qel::devtools
