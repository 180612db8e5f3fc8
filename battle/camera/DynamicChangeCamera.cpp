/*
 * Subscribes to the level's start and finish events and enables one camera while disabling the
 * other.
 */
#include "battle/camera/DynamicChangeCamera.h"

#include "battle/flow/InGameManager.h"
#include "engine/platform/Camera.h"

namespace qel {

void DynamicChangeCamera::Awake() {
    Show(false);
    // Removing first keeps a single handler under this key if Awake runs again.
    InGameManager::OnStartLevel().Remove(engine::HandlerKey(this));
    InGameManager::OnStartLevel().Add(engine::HandlerKey(this), [this] { Show(true); });
    InGameManager::OnFinishLevel().Remove(engine::HandlerKey(this));
    InGameManager::OnFinishLevel().Add(engine::HandlerKey(this), [this] { Show(false); });
}

void DynamicChangeCamera::Show(bool battle) {
    if (auto* ui = uiCamera.get()) ui->setEnabled(!battle);
    if (auto* game = gameCamera.get()) game->setEnabled(battle);
}

// The handlers capture this component, so they must not outlive it.
void DynamicChangeCamera::OnDestroy() {
    InGameManager::OnStartLevel().Remove(engine::HandlerKey(this));
    InGameManager::OnFinishLevel().Remove(engine::HandlerKey(this));
}

}  // namespace qel
