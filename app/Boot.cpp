#include "app/Boot.h"

#include "app/start/GameStart.h"
#include "app/start/Subsystems.h"
#include "battle/scenes/BattleAssetCheck.h"
#include "battle/scenes/TrenchTestLevel.h"
#include "combat/spells/SpellAssetCheck.h"
#include "combat/templates/CombatTemplates.h"
#include "core/data/CheckAssets.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"

namespace qel::app {

int CheckAssets(std::ostream& out) {
    qel::RegisterSubsystemRecords();
    int problems = qel::CheckAssets(out);
    qel::CombatTemplates::Register();
    problems += qel::CombatTemplates::CheckPoolableHealth(out);
    problems += engine::AnimationLibrary::Check(out);
    problems += qel::SpellAssetCheck::Check(out);
    qel::TrenchTestLevel::Register();
    problems += qel::CheckBattleObjects(out);
    if (problems == 0) out << "assets: no problems\n";
    return problems == 0 ? 0 : 1;
}

int RunGame(const Options& o) {
    if (!o.dataDir.empty()) engine::Storage::SetDataDir(o.dataDir);
    const bool timed = o.frames || o.seconds;
    // A timed run keeps the virtual clock, so it plays the same on any machine.
    const bool window = !o.headless && engine::Platform::Open(540, 960, "Qel", !timed);
    engine::Audio::Init(!o.headless);

    qel::CombatTemplates::Register();
    qel::StartGame();
    if (o.frames) {
        engine::Engine::RunFrames(static_cast<int>(*o.frames));
    } else if (o.seconds) {
        engine::Engine::RunSeconds(*o.seconds);
    } else {
        while (!engine::Engine::QuitRequested()) engine::Engine::Frame();
    }

    int rc = 0;
    if (!o.screenshot.empty()) {
        if (!window) engine::Log::Error("[Runner] => --screenshot needs a window");
        rc = window && engine::Platform::SaveScreenshot(o.screenshot) ? 0 : 1;
    }
    engine::Prefs::Save();
    // Leave no object, routine or source behind: the sanitizers check the exit.
    engine::Engine::ResetAll();
    engine::Audio::Shutdown();
    engine::Platform::Close();
    return rc;
}

}  // namespace qel::app
