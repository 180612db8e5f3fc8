/*
 * Keeps one refresh moment in process-wide state, reads it from the save data at start-up and
 * writes it back on the application's save event. Init must run first, because it loads the record
 * and hooks the events. RefreshTimer replaces the moment and tells listeners, while
 * RemainingTimeSeconds compares it with the current UTC time.
 */
#include "core/server/ServerRefreshTimer.h"

#include "core/app/ApplicationLoader.h"
#include "core/flow/UnixTime.h"
#include "core/frame/FrameUpdateEvent.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Statics.h"

#include <algorithm>
#include <cmath>

namespace qel {
namespace {
struct TimerState {
    ServerRefreshTimeSave save;
    engine::Event<> onRefreshTime;
};
TimerState& S() { return engine::Global<TimerState>(); }
// Only its address matters: it is the key under which the handlers are added and removed.
const int kTag = 0;
}  // namespace

engine::Event<>& ServerRefreshTimer::OnRefreshTime() { return S().onRefreshTime; }
const ServerRefreshTimeSave& ServerRefreshTimer::save() { return S().save; }

void ServerRefreshTimer::Init() {
    LoadSave();
    // Removing before adding keeps a repeated Init from running a handler twice.
    ApplicationLoader::SaveEvent().Remove(&kTag);
    ApplicationLoader::SaveEvent().Add(&kTag, [] { Save(); });
    FrameUpdateEvent::OnSecondTick.Remove(&kTag);
    FrameUpdateEvent::OnSecondTick.Add(&kTag, [] { OnSecondTick(); });
}

void ServerRefreshTimer::LoadSave() {
    if (!SaveLoadDataManager::Contains(ServerRefreshTimeSave::SaveKey)) {
        CreateDefaultSave();
        return;
    }
    S().save = SaveLoadDataManager::Load<ServerRefreshTimeSave>(ServerRefreshTimeSave::SaveKey);
}

void ServerRefreshTimer::CreateDefaultSave() {
    S().save = ServerRefreshTimeSave{GetNextServerRefreshDateTime(AdminServerRefreshTime)};
}

void ServerRefreshTimer::Save() { SaveLoadDataManager::Save(ServerRefreshTimeSave::SaveKey, S().save); }

// No refresh schedule exists yet: the moment is always 0.
double ServerRefreshTimer::GetNextServerRefreshDateTime(int /*atHours*/) { return 0; }

void ServerRefreshTimer::RefreshTimer() {
    S().save.NextRefreshTime = GetNextServerRefreshDateTime(AdminServerRefreshTime);
    // Listeners run after the new moment is stored, so they can read it.
    S().onRefreshTime.Invoke();
}

std::int64_t ServerRefreshTimer::RemainingTimeSeconds() {
    // The moment comes from the save file: keep a damaged value inside the result's range.
    double left = std::trunc(S().save.NextRefreshTime) - UnixTime::TimeSecondsUtc();
    if (std::isnan(left)) return 0;
    // Just under the 64-bit limit of about 9.22e18.
    constexpr double kLimit = 9.0e18;
    return static_cast<std::int64_t>(std::clamp(left, -kLimit, kLimit));
}

}  // namespace qel
