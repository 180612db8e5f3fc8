#pragma once
// Toasts, one at a time; requests made while one shows wait in order.
#include "engine/Object.h"

#include <deque>
#include <string>
#include <utility>

namespace qel {

class GameNotifications {
public:
    // Shows the toast of `notificationKey` for `delay` seconds.
    static void Show(const std::string& notificationKey, float delay);

    static bool isShowNow();
    static const std::deque<std::pair<std::string, float>>& notificationQueue();

private:
    static void ShowNow(const std::string& key, float delay);
    static void CheckNext();
};

// Shows a toast from a scene event after a delay of game time.
class GameNotificationCall : public engine::Component {
public:
    static constexpr float kDefaultDuration = 2.0f;

    std::string message;
    float delay = 0;
    float duration = 0;

    void CallMessage();
};

// Kept for the scene; it has nothing to do per frame.
class GameNotificationsSaveManager : public engine::Component {};

}  // namespace qel
