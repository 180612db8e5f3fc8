/*
 * Shows a shop button once quest 90 is complete and keeps its new mark and glow in step with the
 * shop window. Start hides the button, subscribes to window and shop events, and waits for the
 * quest only if it is not complete yet. A free daily entry, shop news or the unlocking quest
 * raises the mark, and closing the shop lowers it. The handlers capture this, so OnDestroy removes
 * it from all four events.
 */
#include "shop/widgets/OpenShopWindow.h"

#include "engine/World.h"
#include "progression/QuestManager.h"
#include "shop/ShopWindowManager.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/TweenAnimations.h"
#include "ui/windows/WindowManager.h"

namespace qel {

void OpenShopWindow::Start() {
    if (auto* s = showable.get()) s->HideImmediately();
    auto& opened = WindowManager::OnOpenWindow();
    opened.Remove(this);
    opened.Add(this, [this](WindowType t) { OnOpenWindow(t); });
    auto& closed = WindowManager::OnCloseWindow();
    closed.Remove(this);
    closed.Add(this, [this](WindowType t) { OnCloseWindow(t); });
    auto& informed = ShopWindowManager::OnShopInformNew();
    informed.Remove(this);
    informed.Add(this, [this] { OnShopInformNew(); });
    if (QuestManager::IsCompleteQuest(StartQuestId)) {
        if (auto* s = showable.get()) s->Show();
    } else {
        auto& completed = QuestManager::OnCompleteQuest();
        completed.Remove(this);
        completed.Add(this, [this](const QuestData* q, int index) { OnCompleteQuest(q, index); });
    }
    CheckFreeShopItems();
}

void OpenShopWindow::OnDestroy() {
    WindowManager::OnOpenWindow().Remove(this);
    WindowManager::OnCloseWindow().Remove(this);
    ShopWindowManager::OnShopInformNew().Remove(this);
    QuestManager::OnCompleteQuest().Remove(this);
}

void OpenShopWindow::SetNew(bool on) {
    if (auto* mark = newImage.get()) mark->SetActive(on);
}

// One saved value of zero or below is enough: values 2 and 0 raise the mark, 2 and 1 leave it as
// it was. Lowering it is left to the caller.
void OpenShopWindow::CheckFreeShopItems() {
    for (const auto& entry : ShopWindowManager::GetSave().ShopFreeDailyRewards)
        if (entry.Value <= 0) {
            SetNew(true);
            return;
        }
}

void OpenShopWindow::OnShopInformNew() { SetNew(true); }

void OpenShopWindow::OnCompleteQuest(const QuestData* questData, int /*questIndex*/) {
    if (!questData || questData->QuestId != StartQuestId) return;
    QuestManager::OnCompleteQuest().Remove(this);
    if (auto* s = showable.get()) s->Show();
    PlayGlow();
    SetNew(true);
}

void OpenShopWindow::OnOpenWindow(WindowType type) {
    if (type != WindowType::ShopWindow) return;
    if (auto* g = glow.get()) g->StopGlowAnim();
}

void OpenShopWindow::OnCloseWindow(WindowType type) {
    if (type != WindowType::ShopWindow) return;
    // Cleared before the check, because CheckFreeShopItems can only raise the mark; in the other
    // order a waiting free entry would lose it.
    SetNew(false);
    if (auto* g = glow.get()) g->StopGlowAnim();
    CheckFreeShopItems();
}

void OpenShopWindow::PlayGlow() {
    if (auto* g = glow.get()) g->PlayGlowAnim();
}

}  // namespace qel
