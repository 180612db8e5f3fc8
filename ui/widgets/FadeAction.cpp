/*
 * Runs callbacks while the screen is black. Fade queues a callback and, when no fade is active,
 * tweens the image to opaque; that tween's completion calls EndFade, which drains the queue,
 * clears the flags and lightens the image again. Queue and flags sit in one global state, so they
 * do not depend on the component that supplies the image.
 */
#include "ui/widgets/FadeAction.h"

#include "core/pause/PauseManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/ui/UI.h"

#include <exception>
#include <utility>

namespace qel {
namespace {
struct FadeState {
    engine::Ref<FadeAction> instance;
    std::vector<std::function<void()>> onEndActions;
    bool isFadeNow = false;
    bool withPause = false;
};
FadeState& S() { return engine::Global<FadeState>(); }
}  // namespace

FadeAction* FadeAction::instance() { return S().instance.get(); }
bool FadeAction::isFadeNow() { return S().isFadeNow; }
std::size_t FadeAction::pendingActions() { return S().onEndActions.size(); }

void FadeAction::Awake() { S().instance = this; }

void FadeAction::OnDestroy() {
    // An older instance destroyed after a newer one woke must not clear the newer one's
    // registration.
    if (S().instance.get() == this) S().instance.reset();
}

void FadeAction::Fade(std::function<void()> onComplete, bool withPause) {
    auto& s = S();
    s.onEndActions.push_back(std::move(onComplete));
    // The running fade's EndFade calls this callback too; withPause of a joining request has no
    // effect.
    if (s.isFadeNow) return;
    s.isFadeNow = true;
    s.withPause = withPause;
    if (withPause) PauseManager::Pause(kPauseKey);

    auto* self = s.instance.get();
    auto* image = self ? self->fadeImage.get() : nullptr;
    if (!image) {
        // Without a screen to darken the queue would never drain: finish at once.
        engine::Log::Warning("[FadeAction] => Fade without a fade image");
        EndFade();
        return;
    }
    image->color = engine::Color(0, 0, 0, 0);
    engine::DOFade(image, 1, kFadeInDuration).SetUpdate(true).OnComplete([] { EndFade(); });
}

void FadeAction::EndFade() {
    auto& s = S();
    if (s.withPause) PauseManager::Unpause(kPauseKey);
    // Taken out first so a callback that asks for another fade is queued for it, not lost.
    auto actions = std::move(s.onEndActions);
    s.onEndActions.clear();
    for (auto& action : actions) {
        if (!action) continue;
        // One throwing callback must not skip the others or leave isFadeNow set, which would make
        // later fades queue without ever starting.
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error("[FadeAction] => Fade: {}", e.what());
        } catch (...) {
            engine::Log::Error("[FadeAction] => Fade: unknown error");
        }
    }
    auto& after = S();
    // Stays true while the callbacks run, so a Fade they ask for only joins the queue.
    after.isFadeNow = false;
    after.withPause = false;
    if (auto* self = after.instance.get())
        if (auto* image = self->fadeImage.get()) engine::DOFade(image, 0, kFadeOutDuration).SetUpdate(true);
    if (!after.onEndActions.empty()) {
        auto queued = std::move(after.onEndActions);
        after.onEndActions.clear();
        // Fade appends its own argument, so the rest go back first: from A, B, C the queue gets A,
        // B and then C, in the old order.
        for (std::size_t i = 0; i + 1 < queued.size(); ++i) after.onEndActions.push_back(std::move(queued[i]));
        Fade(std::move(queued.back()), false);
    }
}

}  // namespace qel
