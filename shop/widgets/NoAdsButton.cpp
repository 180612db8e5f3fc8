/*
 * Keeps a button hidden until quest 90 is complete, and hides it again once the save says no-ads
 * is owned. Start settles the state from the save and the quest record, and waits for a quest
 * event only when neither has decided it. The handlers capture a raw this, so OnDestroy has to
 * remove them before the component goes.
 */
#include "shop/widgets/NoAdsButton.h"

#include "engine/ui/UI.h"
#include "progression/QuestManager.h"
#include "shop/ShopWindowManager.h"
#include "shop/windows/ShopWindow.h"
#include "ui/showable/ShowableComponent.h"

namespace qel {

void NoAdsButton::Start() {
    if (auto* s = showable.get()) s->HideImmediately();
    if (auto* b = button.get()) {
        // Removing first leaves one handler per component even if Start runs again.
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnClick(); });
    }
    auto& update = ShopWindowManager::OnPurchaseUpdate();
    update.Remove(this);
    update.Add(this, [this] { OnPurchaseUpdate(); });
    if (ShopWindowManager::GetSave().NoAds) return;
    if (QuestManager::IsCompleteQuest(StartQuestId)) {
        if (auto* s = showable.get()) s->Show();
        return;
    }
    auto& completed = QuestManager::OnCompleteQuest();
    completed.Remove(this);
    completed.Add(this, [this](const QuestData* q, int index) { OnCompleteQuest(q, index); });
}

void NoAdsButton::OnDestroy() {
    if (auto* b = button.get()) b->onClick.Remove(this);
    ShopWindowManager::OnPurchaseUpdate().Remove(this);
    QuestManager::OnCompleteQuest().Remove(this);
}

void NoAdsButton::OnClick() { ShopWindow::OpenWindowData(ShopWindowTabType::NoAds); }

void NoAdsButton::OnPurchaseUpdate() {
    if (!ShopWindowManager::GetSave().NoAds) return;
    QuestManager::OnCompleteQuest().Remove(this);
    if (auto* s = showable.get()) s->Hide(0);
}

void NoAdsButton::OnCompleteQuest(const QuestData* questData, int /*questIndex*/) {
    if (!questData || questData->QuestId != StartQuestId) return;
    // The wait ends with this quest, so the listener goes even when no-ads is already owned.
    QuestManager::OnCompleteQuest().Remove(this);
    if (ShopWindowManager::GetSave().NoAds) return;
    if (auto* s = showable.get()) s->Show();
}

}  // namespace qel
