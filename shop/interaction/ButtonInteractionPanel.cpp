/*
 * Spreads a list of actions over a fixed set of child buttons, matching entry to button by index.
 * Show copies the list, fills the buttons and fades the panel in; Hide fades it out and only then
 * resets them, so they keep their look during the fade.
 */
#include "shop/interaction/ButtonInteractionPanel.h"

#include "engine/Log.h"
#include "engine/ui/UI.h"
#include "shop/ads/AdsManager.h"
#include "shop/interaction/ButtonInteractionItem.h"
#include "ui/showable/ShowableComponent.h"

#include <algorithm>

namespace qel {

void ButtonInteractionPanel::Awake() {
    CollectItems();
    Hide();
}

// Show and GetItem call this too, as they may come before Awake. The flag keeps a second call from
// adding the same buttons twice.
void ButtonInteractionPanel::CollectItems() {
    if (collected_) return;
    collected_ = true;
    for (auto* item : gameObject()->GetComponentsInChildren<ButtonInteractionItem>(true)) items_.emplace_back(item);
}

void ButtonInteractionPanel::Show(const std::vector<ButtonInteractionData>& data) {
    CollectItems();
    currData_ = data;
    // A list longer than the panel fills the buttons it has; the rest would have none.
    if (data.size() > items_.size())
        engine::Log::Warning("[ButtonInteractionPanel] => Show: {} actions for {} buttons, {} left out", data.size(),
                             items_.size(), data.size() - items_.size());
    // With 5 actions and 3 buttons this is 3, and the last 2 actions are dropped.
    const std::size_t shown = std::min(data.size(), items_.size());
    for (std::size_t i = 0; i < shown; ++i) {
        auto* item = items_[i].get();
        if (!item) continue;
        item->gameObject()->SetActive(true);
        item->UpdateItem((*currData_)[i]);
        // Has the last word on visibility: UpdateItem may have just activated an Ad button whose
        // entry says CanShow is false.
        item->gameObject()->SetActive(IsVisible((*currData_)[i]));
    }
    if (auto* s = showableComponent.get()) s->Show(nullptr, kFadeSeconds);
}

// With IsShow false but alpha still above 0, a fade is still in progress, so the reset again waits
// for the callback.
void ButtonInteractionPanel::Hide() {
    auto* s = showableComponent.get();
    // Already out of sight: no fade to wait for.
    if (!s || (!s->IsShow() && (!s->CanvasGroup() || s->CanvasGroup()->alpha <= 0))) {
        ResetAll();
        return;
    }
    engine::Ref<ButtonInteractionPanel> self(this);
    s->Hide(
        [self] {
            if (auto* panel = self.get()) panel->ResetAll();
        },
        kFadeSeconds);
}

void ButtonInteractionPanel::ResetAll() {
    for (const auto& ref : items_) {
        if (auto* item = ref.get()) {
            item->ResetItem();
            item->gameObject()->SetActive(false);
        }
    }
    currData_.reset();
}

// Entries must be in the order given to Show, because only the index ties them to buttons. The
// stored list is not changed.
void ButtonInteractionPanel::UpdateConditions(const std::vector<ButtonInteractionData>* data) {
    if (!data) return;
    const std::size_t shown = std::min(data->size(), items_.size());
    for (std::size_t i = 0; i < shown; ++i)
        if (auto* item = items_[i].get()) item->gameObject()->SetActive(IsVisible((*data)[i]));
}

bool ButtonInteractionPanel::IsVisible(const ButtonInteractionData& data) {
    // An Ad button without an ad to show stays hidden whatever the entry says.
    return data.CanShow && (data.Type != ButtonInteractionType::Ad || AdsManager::CanShowRewardedAd());
}

// A negative id also gives the first button; null means there are no buttons or that one is gone.
ButtonInteractionItem* ButtonInteractionPanel::GetItem(int id) {
    CollectItems();
    if (items_.empty()) return nullptr;
    if (id < 0 || static_cast<std::size_t>(id) >= items_.size()) return items_.front().get();
    return items_[static_cast<std::size_t>(id)].get();
}

}  // namespace qel
