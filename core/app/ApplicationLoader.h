#pragma once
// The application object of the base scene: owns the save event every service hooks,
// decides when the save store reaches the disk, and starts the services in order.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <functional>

namespace qel {

class ApplicationLoader : public engine::Component {
public:
    static constexpr int saveVersion = 2;
    static constexpr int kTargetFrameRate = 60;

    // Save handlers: each writes its owner's record into the save store.
    static engine::Event<>& SaveEvent();
    // All handlers in one frame, then the main save file only.
    static void CallSaveEvent();
    // Load-time save-version check: a save of another version is wiped.
    static void CheckSave();
    static bool IsFirstLaunch();
    static double lastSaveTime();

    // The services of the subsystems above core (inventory, progression, the windows, the
    // battle), started in their place in the order below; the start-up wiring sets it.
    static void SetSubsystemsStart(std::function<void()> start);

    // Starts the services in their fixed order and hands over to the level flow.
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // Restarts the autosave routine (on every world initialisation).
    void RestartAutosave();

private:
    static engine::Routine DelayedSave();
    static void TrySaveOnLeave();
};

}  // namespace qel
