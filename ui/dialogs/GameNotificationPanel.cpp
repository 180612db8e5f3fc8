#include "ui/dialogs/GameNotificationPanel.h"

#include "engine/ui/Graphic.h"
#include "ui/showable/ShowableComponent.h"

#include <utility>

namespace qel {
namespace {
engine::Color ToColor(const Color32& c) { return engine::Color(engine::Color32(c.r, c.g, c.b, c.a)); }
}  // namespace

void GameNotificationPanel::Awake() {
    if (!showable) showable = GetComponent<ShowableComponent>();
}

void GameNotificationPanel::Start() {
    if (auto* s = showable.get()) s->Hide(nullptr, kFadeDuration, 0);
}

void GameNotificationPanel::Show(const GameNotificationsData& data, float delay, std::function<void()> onComplete) {
    auto* s = showable.get();
    if (s) s->Hide(nullptr, kFadeDuration, 0);
    if (auto* t = text1.get()) t->text = data.Text1;
    if (auto* t = text2.get()) t->text = data.Text2;
    if (auto* image = textImage.get()) image->sprite = data.Sprite;
    if (auto* image = alertBackImage.get()) image->color = ToColor(data.alertBackColor);
    if (auto* image = alertBorderImage.get()) image->color = ToColor(data.alertBorderColor);
    if (!s) return;
    s->Show(nullptr, kFadeDuration);
    s->Hide(std::move(onComplete), kFadeDuration, delay);
}

}  // namespace qel
