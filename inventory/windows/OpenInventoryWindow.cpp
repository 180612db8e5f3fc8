/*
 * Ties two global events to the fade of one canvas group. Awake subscribes and OnDestroy takes
 * both handlers off, since they capture this component.
 */
#include "inventory/windows/OpenInventoryWindow.h"

#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "engine/ui/UITweens.h"
#include "inventory/InventoryManager.h"
#include "ui/windows/WindowManager.h"

namespace qel {

void OpenInventoryWindow::Awake() {
    InventoryManager::OnAdd().Add(this, [this](int uniqueId, int itemId) { OnAdd(uniqueId, itemId); });
    WindowManager::OnOpenWindow().Add(this, [this](WindowType type) { OnOpenWindow(type); });
}

void OpenInventoryWindow::Show() {
    auto* g = newImage.get();
    if (!g) return;
    // The fade under way is killed first; otherwise a Hide begun just before would still pull the
    // alpha to 0 while this one pulls it to 1.
    engine::Tweens::Kill(g);
    engine::DOFade(g, 1, kShowDuration).SetEase(engine::Ease::Linear);
}

void OpenInventoryWindow::Hide() {
    auto* g = newImage.get();
    if (!g) return;
    engine::Tweens::Kill(g);
    engine::DOFade(g, 0, kHideDuration).SetEase(engine::Ease::Linear);
}

void OpenInventoryWindow::OnAdd(int, int) { Show(); }

void OpenInventoryWindow::OnOpenWindow(WindowType type) {
    // Opening any other window leaves the badge as it is.
    if (type == WindowType::InventoryWindow) Hide();
}

void OpenInventoryWindow::OnDestroy() {
    InventoryManager::OnAdd().Remove(this);
    WindowManager::OnOpenWindow().Remove(this);
}

}  // namespace qel
