/*
 * Fades a canvas group in and out over the level and switches its raycast blocking at once,
 * without waiting for the fade. Start ties Show to the prepare event and OnDestroy unties it;
 * HidePanel hides the panel and passes the tap on to GameManager.
 */
#include "core/flow/TutorialPanel.h"

#include "core/flow/GameManager.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"

namespace qel {
namespace {
struct PanelState {
    engine::Ref<TutorialPanel> instance;
};
PanelState& S() { return engine::Global<PanelState>(); }
}  // namespace

TutorialPanel* TutorialPanel::Instance() {
    auto& s = S();
    if (!s.instance) s.instance = engine::Find::ObjectOfType<TutorialPanel>();
    return s.instance.get();
}

void TutorialPanel::Start() {
    GameManager::OnPrepareLevel().Remove(this);
    GameManager::OnPrepareLevel().Add(this, [this](int) { Show(); });
    // Shown here too, since a prepare event raised before the subscription would not reach this
    // panel.
    Show();
}

void TutorialPanel::OnDestroy() { GameManager::OnPrepareLevel().Remove(this); }

void TutorialPanel::Fade(float alpha) {
    auto* group = canvasGroup.get();
    if (!group) return;
    // Ends the group's earlier fade, so a Hide during a fade-in does not leave two tweens writing
    // alpha.
    engine::Tweens::Kill(group);
    engine::Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, kFadeSeconds);
}

void TutorialPanel::Show() {
    if (auto* group = canvasGroup.get()) group->blocksRaycasts = true;
    Fade(1.0f);
}

void TutorialPanel::Hide() {
    if (auto* group = canvasGroup.get()) group->blocksRaycasts = false;
    Fade(0.0f);
}

void TutorialPanel::HidePanel() {
    Hide();
    GameManager::OnTap();
}

}  // namespace qel
