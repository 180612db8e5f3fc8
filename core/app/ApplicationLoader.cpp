/*
 * Start-up runs the services in a fixed order, then prepares the level either at once or after the
 * frame-rate check. Saving has two paths over the same handler list: CallSaveEvent runs every
 * handler immediately, while the autosave routine spreads them over frames. Both isolate handler
 * failures and write the store last, once the handlers have filled it. The autosave starts only
 * when the world reports its initialisation finished.
 */
#include "core/app/ApplicationLoader.h"

#include "core/analytics/MyAnalytics.h"
#include "core/app/FixGameRun.h"
#include "core/flow/GameManager.h"
#include "core/quality/FPSTest.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/server/ServerRefreshTimer.h"
#include "core/sound/SoundManager.h"
#include "core/sprites/SpriteManager.h"
#include "core/wallet/Stock.h"
#include "core/world/WorldManager.h"
#include "engine/Log.h"
#include "engine/render/Renderers.h"
#include "engine/Statics.h"
#include "engine/Storage.h"
#include "engine/Time.h"

#include <exception>
#include <utility>

namespace qel {
namespace {
struct LoaderState {
    engine::Event<> saveEvent;
    double lastSaveTime = 0;  // monotonic seconds; a clock set back must not block saves
    bool isFirstLaunch = false;
    bool everSaved = false;
    engine::RoutineHandle autosave;
    engine::Ref<ApplicationLoader> host;
    std::function<void()> subsystemsStart;
};
LoaderState& S() { return engine::Global<LoaderState>(); }

// A handler that throws is logged and dropped for this pass, so the remaining handlers and the
// disk write still happen.
void RunHandler(const engine::Event<>::Entry& e) {
    try {
        e.fn();
    } catch (const std::exception& ex) {
        engine::Log::Error("SaveError{}", ex.what());
    } catch (...) {
        engine::Log::Error("SaveError");
    }
}
}  // namespace

void ApplicationLoader::SetSubsystemsStart(std::function<void()> start) { S().subsystemsStart = std::move(start); }

engine::Event<>& ApplicationLoader::SaveEvent() { return S().saveEvent; }
bool ApplicationLoader::IsFirstLaunch() { return S().isFirstLaunch; }
double ApplicationLoader::lastSaveTime() { return S().lastSaveTime; }

void ApplicationLoader::CallSaveEvent() {
    auto& s = S();
    s.lastSaveTime = engine::Clock::MonotonicSeconds();
    s.everSaved = true;
    for (auto& e : s.saveEvent.Snapshot()) RunHandler(e);
    SaveLoadDataManager::SaveAll(true);
}

// With saveVersion 2, a stored 1 wipes preferences and saves and marks a first launch. The version
// is written after the wipe, which would otherwise erase it and repeat the wipe on the next start.
void ApplicationLoader::CheckSave() {
    int version = SaveLoadDataManager::Load<int>("SaveVersion");
    if (version != saveVersion) {
        engine::Prefs::DeleteAll();
        SaveLoadDataManager::ClearAll();
        S().isFirstLaunch = true;
    }
    SaveLoadDataManager::Save<int>("SaveVersion", saveVersion);
}

void ApplicationLoader::Awake() {
    S().host = this;
    engine::Log::SetEnabled(false);
    engine::QualitySettings::setTargetFrameRate(kTargetFrameRate);
    gameObject()->DontDestroyOnLoad();

    // Sound's first data lookup loads every data asset.
    SoundManager::Initialization();
    SpriteManager::Initialization();
    Stock::Initialization();
    ServerRefreshTimer::Init();
    // The inventory, the progression, the windows (which open the loading window) and the
    // battle's hooks, in that order.
    if (auto& start = S().subsystemsStart) start();
    MyAnalytics::Initialization();

    auto& afterInit = WorldManager::OnAfterAllInitialization();
    // Keyed by the loader state's address, so a second Awake replaces the hook instead of adding
    // another.
    afterInit.Remove(&S());
    afterInit.Add(&S(), [] {
        // Going through the host reference lets the hook outlive the component: it does nothing
        // once the reference is empty.
        if (auto* host = S().host.get()) host->RestartAutosave();
    });

    if (FixGameRun::IsFIxGameRun()) {
        GameManager::PrepareLevel();
    } else {
        FPSTest::CheckFPS([](int) { GameManager::PrepareLevel(); });
    }
}

void ApplicationLoader::TrySaveOnLeave() {
    auto& s = S();
    // The first leave of a run always saves.
    if (!s.everSaved || engine::Clock::MonotonicSeconds() > s.lastSaveTime + 1.0) CallSaveEvent();
}

void ApplicationLoader::OnApplicationPause(bool paused) {
    if (paused) TrySaveOnLeave();
}

void ApplicationLoader::OnApplicationFocus(bool focused) {
    if (!focused) TrySaveOnLeave();
}

void ApplicationLoader::RestartAutosave() {
    auto& s = S();
    // Without this stop, each world initialisation would add another autosave loop. It also starts
    // the 300 seconds afresh.
    if (s.autosave) StopCoroutine(s.autosave);
    s.autosave = StartCoroutine(DelayedSave());
}

engine::Routine ApplicationLoader::DelayedSave() {
    for (;;) {
        co_await engine::WaitForSeconds(300);
        // Taken once per pass, since the handler list may change during the frames the loop below
        // spends on it.
        auto handlers = S().saveEvent.Snapshot();
        if (handlers.empty()) continue;
        for (std::size_t i = 0; i < handlers.size(); ++i) {
            co_await engine::NextFrame();
            RunHandler(handlers[i]);
        }
        SaveLoadDataManager::SaveAll(false);
    }
}

}  // namespace qel
