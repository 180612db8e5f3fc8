/*
 * Each tab wires its button to a callback that hands its index back to the bar, and the bar
 * answers through Select or Unselect. The lock is worked out from the current level in Init, and
 * only a tab still locked then listens for finished levels; that listener drops itself once the
 * level is reached. Look and window are kept apart, so ApplyLook can restyle a tab without opening
 * or closing anything.
 */
#include "progression/ui/BarMenuButton.h"

#include "core/flow/GameManager.h"
#include "core/levels/LevelsManager.h"
#include "ui/windows/WindowManager.h"

namespace qel {

void BarMenuButton::Init(int i, std::function<void(int)> onButtonClicked) {
    index = i;
    if (auto* b = button.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [i, onButtonClicked] {
            if (onButtonClicked) onButtonClicked(i);
        });
    }
    // Tabs that are never locked leave here, so their icon and lock objects keep the state they
    // already had.
    if (openAfterLvl <= 0) return;
    const bool open = CanSelect();
    ShowOpen(open);
    if (!open) {
        auto& finish = GameManager::OnFinishLevel();
        finish.Remove(this);
        finish.Add(this, [this](int lvl) { OnFinishLevel(lvl); });
    }
}

bool BarMenuButton::CanSelect() const { return openAfterLvl == 0 || LevelsManager::CurrentLevel() >= openAfterLvl; }

void BarMenuButton::ShowOpen(bool open) {
    if (auto* icon = iconImage.get()) icon->gameObject()->SetActive(open);
    if (auto* lock = lockImage.get()) lock->gameObject()->SetActive(!open);
}

// The finished level's number is ignored in favour of CanSelect: with openAfterLvl 5 the tab stays
// locked while the current level is 4 and opens at 5. Unsubscribing afterwards keeps later levels
// from lighting the notification again.
void BarMenuButton::OnFinishLevel(int) {
    if (!CanSelect()) return;
    ShowOpen(true);
    if (auto* mark = notification.get()) mark->SetActive(true);
    GameManager::OnFinishLevel().Remove(this);
}

void BarMenuButton::ApplyLook(bool active) {
    if (auto* t = titleText.get()) t->setEnabled(active);
    if (auto* light = lightImage.get()) light->gameObject()->SetActive(active);
    if (auto* back = backImage.get()) {
        back->color = active ? activeBackColor : defaultBackColor;
        back->sprite = active ? activeBackSprite : defaultBackSprite;
    }
    if (auto* r = rect.get()) r->setSizeDelta({active ? activeWidth : defaultWidth, active ? activeHeight : defaultHeight});
    if (auto* icon = iconImage.get()) {
        auto* t = icon->transform();
        auto p = t->localPosition();
        p.y = active ? activeIconPosY : defaultIconPosY;
        t->setLocalPosition(p);
    }
}

void BarMenuButton::Select() {
    ApplyLook(true);
    WindowManager::OpenWindow(windowType);
}

void BarMenuButton::Unselect() {
    ApplyLook(false);
    WindowManager::CloseWindow(windowType, false);
}

void BarMenuButton::OnDestroy() {
    if (auto* b = button.get()) b->onClick.Remove(this);
    GameManager::OnFinishLevel().Remove(this);
}

}  // namespace qel
