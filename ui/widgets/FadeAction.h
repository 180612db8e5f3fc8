#pragma once
// The full-screen fade: fades to black, runs the queued callbacks, fades back. A fade asked
// for while one runs only queues its callback.
#include "engine/Object.h"

#include <functional>
#include <vector>

namespace engine {
class Image;
}

namespace qel {

class FadeAction : public engine::Component {
public:
    static constexpr float kFadeInDuration = 0.3f;
    static constexpr float kFadeOutDuration = 0.2f;
    static constexpr const char* kPauseKey = "Default";

    engine::Ref<engine::Image> fadeImage;

    static FadeAction* instance();
    static bool isFadeNow();
    static std::size_t pendingActions();

    // onComplete may be empty; withPause holds the game paused until the screen is black.
    static void Fade(std::function<void()> onComplete, bool withPause);

    void Awake() override;
    void OnDestroy() override;

private:
    static void EndFade();
};

}  // namespace qel
