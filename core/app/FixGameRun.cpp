/*
 * Awake removes its own object when an application object exists; otherwise it marks the run and
 * spawns the managers.
 */
#include "core/app/FixGameRun.h"

#include "core/app/ApplicationLoader.h"
#include "engine/Statics.h"
#include "engine/World.h"

namespace qel {
namespace {
struct FixState {
    bool isFixGameRun = false;
};
FixState& S() { return engine::Global<FixState>(); }
}  // namespace

bool FixGameRun::IsFIxGameRun() { return S().isFixGameRun; }

void FixGameRun::Awake() {
    if (engine::Find::ObjectOfType<ApplicationLoader>(true)) {
        engine::Destroy(gameObject());
        return;
    }
    // Set before spawning, because ApplicationLoader::Awake reads it to skip the frame-rate check.
    S().isFixGameRun = true;
    engine::Templates::Instantiate(managers, engine::Vector3(0, 0, 0), engine::Quaternion(1, 0, 0, 0));
}

}  // namespace qel
