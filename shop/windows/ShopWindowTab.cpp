/*
 * Switches a tab button between its looks and passes presses on with the tab's id. The selected
 * look, the lock and the new mark are set by separate calls, and only Hide crosses over, by also
 * clearing the mark.
 */
#include "shop/windows/ShopWindowTab.h"

#include "engine/World.h"
#include "engine/ui/UI.h"
#include "ui/styles/WindowColors.h"

#include <utility>

namespace qel {
void ShopWindowTab::Init(std::function<void(int)> onTabButtonClick, int tabId) {
    auto* b = tabButton.get();
    if (!b) return;
    // Keeps one handler per tab, so a repeated Init replaces the callback and id.
    b->onClick.Remove(this);
    b->onClick.Add(this, [cb = std::move(onTabButtonClick), tabId] {
        if (cb) cb(tabId);
    });
}

void ShopWindowTab::OnDestroy() {
    // The handler belongs to this component and must not stay on a button that outlives it.
    if (auto* b = tabButton.get()) b->onClick.Remove(this);
}

void ShopWindowTab::Show() {
    shown_ = true;
    if (auto* image = tabButtonActive.get()) image->color = ToEngineColor(ButtonShowColor);
    if (auto* t = titleText.get()) t->color = ToEngineColor(TextShowColor);
}

void ShopWindowTab::Hide() {
    shown_ = false;
    if (auto* image = tabButtonActive.get()) image->color = ToEngineColor(ButtonHideColor);
    if (auto* t = titleText.get()) t->color = ToEngineColor(TextHideColor);
    // A mark meant for a hidden tab has to be set after this call.
    if (auto* mark = newImage.get()) mark->SetActive(false);
}

void ShopWindowTab::UpdateTab(bool canShowContent) {
    if (auto* lock = lockImage.get()) lock->SetActive(!canShowContent);
    if (auto* t = titleText.get()) t->gameObject()->SetActive(canShowContent);
}

void ShopWindowTab::ShowNew() {
    if (auto* mark = newImage.get()) mark->SetActive(true);
}

}  // namespace qel
