/*
 * Runs the start sequence of a world and announces its stages through global events. Awake clears
 * the initialised flag, raises the first event, subscribes to window closing and schedules the
 * next stage one second later. That stage sets the flag, raises two more events and asks for the
 * loading window to close after another 1.5 seconds. The last event follows when that window
 * reports that it closed.
 */
#include "core/world/WorldManager.h"

#include "core/delay/DelayCallManager.h"
#include "core/frame/DelegateExtensions.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/World.h"

#include <algorithm>

namespace qel {
namespace {
struct WorldState {
    engine::Event<> onBeforeInitialization, onInitialization, onAfterAllInitialization,
        onAfterLoadingWindowInitialization;
    bool isInitialization = false;
    engine::Ref<WorldManager> instance;
    WorldManager::LoadingWindowLink loadingWindow;
};
WorldState& S() { return engine::Global<WorldState>(); }
}  // namespace

engine::Event<>& WorldManager::OnBeforeInitialization() { return S().onBeforeInitialization; }
engine::Event<>& WorldManager::OnInitialization() { return S().onInitialization; }
engine::Event<>& WorldManager::OnAfterAllInitialization() { return S().onAfterAllInitialization; }
engine::Event<>& WorldManager::OnAfterLoadingWindowInitialization() { return S().onAfterLoadingWindowInitialization; }
bool WorldManager::IsInitialization() { return S().isInitialization; }
WorldManager::LoadingWindowLink& WorldManager::LoadingWindow() { return S().loadingWindow; }

WorldManager* WorldManager::Instance() {
    auto& s = S();
    // Searched for only while the cached reference is empty; the result is null if the search
    // finds no world.
    if (!s.instance) s.instance = engine::Find::ObjectOfType<WorldManager>();
    return s.instance.get();
}

bool WorldManager::IsAvailablePanelResource(int resourceType) const {
    return std::find(AvailableWorldPanelResources.begin(), AvailableWorldPanelResources.end(), resourceType) !=
           AvailableWorldPanelResources.end();
}

void WorldManager::Awake() {
    // A new world starts uninitialised, so late components of the new level wait for it.
    S().isInitialization = false;
    S().onBeforeInitialization.Invoke();
    // Without a linked window event there is no subscription, and the last stage event is then not
    // raised from here.
    if (auto* ev = S().loadingWindow.onCloseWindow) {
        ev->Remove(this);
        ev->Add(this, [this](int windowType) { OnCloseWindow(windowType); });
        subscribedTo_ = ev;
    }
    engine::Log::Error("Вызвать ивент когда нужно!!!");
    Invoke([this] { OnFirstTilesManagerInitialize(); }, 1.0f);
}

void WorldManager::OnFirstTilesManagerInitialize() {
    auto& s = S();
    // Set before the events, so handlers that ask IsInitialization already get true.
    s.isInitialization = true;
    DelegateExtensions::SafeInvoke(s.onInitialization);
    DelegateExtensions::SafeInvoke(s.onAfterAllInitialization);
    DelayCallManager::DelayCall(
        [] {
            // The link is read when the delay ends, so a callback set in the meantime is still
            // used.
            if (auto& close = S().loadingWindow.closeWindowData) close();
        },
        1.5f);
}

void WorldManager::OnCloseWindow(int windowType) {
    if (windowType != kLoadingWindowType) return;
    S().onAfterLoadingWindowInitialization.Invoke();
    // One loading window closing is enough; later ones no longer reach this object.
    UnsubscribeWindowClosed();
}

void WorldManager::UnsubscribeWindowClosed() {
    // The window manager's event outlives this object; only touch it while it is the one in use.
    if (subscribedTo_ && subscribedTo_ == S().loadingWindow.onCloseWindow) subscribedTo_->Remove(this);
    subscribedTo_ = nullptr;
}

// Covers a world destroyed before the loading window closed, whose handler would otherwise keep a
// dangling this.
void WorldManager::OnDestroy() { UnsubscribeWindowClosed(); }

}  // namespace qel
