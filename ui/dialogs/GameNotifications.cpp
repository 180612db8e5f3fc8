/*
 * Shows toasts one at a time. Show hands the first to the panel and queues those that arrive while
 * it is up; the panel's completion callback runs CheckNext, which starts the next in arrival order
 * or clears isShowNow. All of this shares one global state.
 */
#include "ui/dialogs/GameNotifications.h"

#include "core/data/EntitiesDataManager.h"
#include "core/delay/DelayCallManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "ui/dialogs/GameNotificationPanel.h"

namespace qel {
namespace {
struct NotificationsState {
    bool constructed = false;
    engine::Ref<GameNotificationPanel> panel;
    std::deque<std::pair<std::string, float>> notificationQueue;
    bool isShowNow = false;
    std::shared_ptr<const GameNotificationsManagerData> dataManager;
};
// Set up on first use, as a static constructor would.
NotificationsState& S() {
    auto& s = engine::Global<NotificationsState>();
    if (!s.constructed) {
        s.constructed = true;
        s.panel = engine::Find::ObjectOfType<GameNotificationPanel>(true);
        s.dataManager = EntitiesDataManager::GetManagerData<GameNotificationsManagerData>();
    }
    return s;
}
}  // namespace

void GameNotifications::Show(const std::string& notificationKey, float delay) {
    auto& s = S();
    // Unknown keys are logged and dropped before they can be queued, which is why ShowNow can use
    // at() on the key.
    if (!s.dataManager || !s.dataManager->GameNotificationsDatas.contains(notificationKey)) {
        engine::Log::Error("GameNotifications => Show => dataManager.GameNotificationsDatas doesn't contain key: {}",
                           notificationKey);
        return;
    }
    // The panel may not have existed at first use, or may have been destroyed since, so an empty
    // reference is looked up again.
    if (!s.panel) s.panel = engine::Find::ObjectOfType<GameNotificationPanel>(true);
    if (!s.isShowNow)
        ShowNow(notificationKey, delay);
    else
        s.notificationQueue.emplace_back(notificationKey, delay);
}

void GameNotifications::ShowNow(const std::string& key, float delay) {
    auto& s = S();
    auto* panel = s.panel.get();
    if (!panel) {
        engine::Log::Error("GameNotifications => Show => no GameNotificationPanel in the scene");
        s.isShowNow = false;
        return;
    }
    panel->Show(s.dataManager->GameNotificationsDatas.at(key), delay, [] { CheckNext(); });
    s.isShowNow = true;
}

void GameNotifications::CheckNext() {
    auto& s = S();
    if (s.notificationQueue.empty()) {
        s.isShowNow = false;
        return;
    }
    // Copies the entry out before the pop, since ShowNow takes the key by reference and the
    // queue's own string is gone by then.
    auto [key, delay] = s.notificationQueue.front();
    s.notificationQueue.pop_front();
    ShowNow(key, delay);
}

bool GameNotifications::isShowNow() { return S().isShowNow; }

const std::deque<std::pair<std::string, float>>& GameNotifications::notificationQueue() {
    return S().notificationQueue;
}

void GameNotificationCall::CallMessage() {
    // The delayed call captures copies and not this component, so it still works if the component
    // is destroyed meanwhile. A duration of 0 or less falls back to the default.
    const std::string key = message;
    const float shown = duration > 0 ? duration : kDefaultDuration;
    DelayCallManager::DelayCall([key, shown] { GameNotifications::Show(key, shown); }, delay);
}

}  // namespace qel
