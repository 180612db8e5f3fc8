/*
 * Fills the toast's texts, picture and colours and runs its fades through the ShowableComponent,
 * which Awake looks up on the same object unless one is already assigned.
 */
#include "ui/dialogs/GameNotificationPanel.h"

#include "engine/ui/Graphic.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/styles/WindowColors.h"

#include <utility>

namespace qel {

void GameNotificationPanel::Awake() {
    if (!showable) showable = GetComponent<ShowableComponent>();
}

void GameNotificationPanel::Start() {
    if (auto* s = showable.get()) s->Hide(nullptr, kFadeDuration, 0);
}

// Hides the previous toast before the content changes. Only the last, delayed hide carries
// onComplete, so the earlier one can't report the toast as finished.
void GameNotificationPanel::Show(const GameNotificationsData& data, float delay, std::function<void()> onComplete) {
    auto* s = showable.get();
    if (s) s->Hide(nullptr, kFadeDuration, 0);
    if (auto* t = text1.get()) t->text = data.Text1;
    if (auto* t = text2.get()) t->text = data.Text2;
    if (auto* image = textImage.get()) image->sprite = data.Sprite;
    if (auto* image = alertBackImage.get()) image->color = ToEngineColor(data.alertBackColor);
    if (auto* image = alertBorderImage.get()) image->color = ToEngineColor(data.alertBorderColor);
    if (!s) return;
    s->Show(nullptr, kFadeDuration);
    s->Hide(std::move(onComplete), kFadeDuration, delay);
}

}  // namespace qel
