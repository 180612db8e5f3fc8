#include "app/Boot.h"

#include "app/Autoplay.h"
#include "app/start/GameStart.h"
#include "app/start/Subsystems.h"
#include "battle/ai/AIBehaviourTypes.h"
#include "battle/scenes/BattleAssetCheck.h"
#include "battle/scenes/BattleLevelScenes.h"
#include "battle/scenes/TrenchTestLevel.h"
#include "battle/templates/BattleTemplates.h"
#include "combat/spells/SpellAssetCheck.h"
#include "combat/templates/CombatTemplates.h"
#include "combat/templates/UnitTemplateCheck.h"
#include "core/data/CheckAssets.h"
#include "core/levels/LevelScenes.h"
#include "core/levels/LevelsManager.h"
#include "inventory/scenes/InventoryTemplates.h"
#include "shop/data/ShopAssetCheck.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "progression/upgrades/PlayerUpgradeData.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace qel::app {

int CheckAssets(std::ostream& out) {
    qel::RegisterSubsystemRecords();
    int problems = qel::CheckAssets(out);
    qel::CombatTemplates::Register();
    problems += qel::CombatTemplates::CheckPoolableHealth(out);
    problems += engine::AnimationLibrary::Check(out);
    problems += qel::SpellAssetCheck::Check(out);
    qel::TrenchTestLevel::Register();
    // Every level scene and battle template, as a run registers them.
    qel::RegisterLevelScenes();
    qel::BattleLevelScenes::Register();
    qel::BattleTemplates::Register();
    problems += qel::CheckBattleObjects(out);
    problems += qel::CheckBattleTemplateIds(out);
    problems += qel::UnitTemplateCheck::Check(out);
    problems += qel::AIBehaviourTypes::Check(out);
    problems += qel::InventoryTemplates::Check(out);
    problems += qel::PlayerUpgradeData::Check(out);
    problems += qel::ShopAssetCheck::Check(out);
    if (problems == 0) out << "assets: no problems\n";
    return problems == 0 ? 0 : 1;
}

namespace {
// A folder of its own for a run that must neither read the player's saved state nor write
// into the player's data folder; removed at the end.
class ScratchDataDir {
public:
    ScratchDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qel-run-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~ScratchDataDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void Shutdown() {
    // Leave no object, routine or source behind: the sanitizers check the exit.
    engine::Engine::ResetAll();
    engine::Audio::Shutdown();
    engine::Platform::Close();
}

int Screenshot(const Options& o, bool window) {
    if (o.screenshot.empty()) return 0;
    if (!window) engine::Log::Error("[Runner] => --screenshot needs a window");
    return window && engine::Platform::SaveScreenshot(o.screenshot) ? 0 : 1;
}

// The AI plays both teams on the virtual clock until the battle ends or a limit is reached;
// the summary line is the only thing written to standard output.
int RunAutoplay(const Options& o) {
    constexpr int kWidth = 1280, kHeight = 720;
    const bool window = !o.headless && engine::Platform::Open(kWidth, kHeight, "Qel", false);
    if (!window) engine::Screen::SetSize(kWidth, kHeight);
    // Both sides are the AI's: a click or key in the window must not change the battle.
    engine::Platform::SetUserInputBlocked(window);
    engine::Audio::Init(!o.headless);

    std::unique_ptr<std::ofstream> trace;
    if (!o.traceFile.empty()) {
        trace = std::make_unique<std::ofstream>(o.traceFile, std::ios::binary | std::ios::trunc);
        if (!*trace) {
            std::cerr << "qel: cannot write " << o.traceFile << "\n";
            Shutdown();
            return 2;
        }
    }
    const int level = o.level.value_or(0);
    Autoplay play(level, o.seed, [&trace](std::string_view line) {
        if (trace) trace->write(line.data(), static_cast<std::streamsize>(line.size()));
    });
    qel::CombatTemplates::Register();
    qel::StartGame();

    int rc = 0;
    std::string line;
    const double launch = engine::Time::unscaledTime();
    const long long startFrame = engine::Time::frameCount();
    for (;;) {
        if (play.Finished()) {
            line = play.SummaryLine();
            break;
        }
        const double elapsed = engine::Time::unscaledTime() - launch;
        if (elapsed >= o.timeLimit) {
            line = play.SummaryLine("time limit");
            rc = 1;
            break;
        }
        if (!play.Started() && elapsed >= Autoplay::NoBattleSeconds) {
            line = play.NoBattleLine();
            rc = 1;
            break;
        }
        if (o.frames && engine::Time::frameCount() - startFrame >= *o.frames) break;
        if (o.seconds && elapsed >= *o.seconds) break;
        if (engine::Engine::QuitRequested()) break;
        // Visibility checks, framing and the music read the focus: it counts as held.
        if (!engine::Engine::HasFocus()) engine::Engine::SetApplicationFocus(true);
        play.Step();
        engine::Engine::Frame();
    }
    if (!line.empty()) std::cout << line << "\n" << std::flush;
    if (trace) trace->flush();
    if (const int shot = Screenshot(o, window); shot != 0 && rc == 0) rc = shot;
    Shutdown();
    return rc;
}
}  // namespace

int RunGame(const Options& o) {
    std::unique_ptr<ScratchDataDir> scratch;
    if (o.autoplay || o.level) {
        scratch = std::make_unique<ScratchDataDir>();
        if (scratch->path().empty()) {
            std::cerr << "qel: cannot make a scratch data folder\n";
            return 1;
        }
        engine::Storage::SetDataDir(scratch->path());
        // The level for this run only: the scratch folder keeps nothing past it.
        if (o.level) qel::LevelsManager::setCurrentLevel(*o.level);
    } else if (!o.dataDir.empty()) {
        engine::Storage::SetDataDir(o.dataDir);
    }
    if (o.autoplay) return RunAutoplay(o);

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

    const int rc = Screenshot(o, window);
    if (!scratch) engine::Prefs::Save();
    Shutdown();
    return rc;
}

}  // namespace qel::app
