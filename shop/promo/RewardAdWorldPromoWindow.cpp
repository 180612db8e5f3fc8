/*
 * Fills and runs a popup that is assembled from optional parts. One UpdateContent shows a single
 * reward and the other a grid, while the button methods store an action and switch their button
 * on. Cleanup takes the popup back to its empty state; it matters between two uses, because
 * filling one layout doesn't switch off the other. The taps on the reward, free and purchase
 * buttons end in RunAndClose, which uses up the stored action and then closes the window.
 */
#include "shop/promo/RewardAdWorldPromoWindow.h"

#include "core/text/TextFormater.h"
#include "core/wallet/Stock.h"
#include "engine/GameObject.h"
#include "engine/ui/UI.h"
#include "shop/promo/RewardAdWorldPromoItem.h"
#include "shop/promo/RewardAdWorldPromoWindowController.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/widgets/WatchRewardedButton.h"

#include <utility>

namespace qel {
namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
template <class C>
void SetActive(C* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

void RewardAdWorldPromoWindow::CollectItems() {
    // Reached from Start or from the first grid filling, whichever comes first; the flag keeps the
    // later call from collecting again.
    if (started_) return;
    started_ = true;
    items_.clear();
    // The true argument takes in inactive cells too, which matters because the grid filling
    // switches unused cells off.
    for (auto* item : gameObject()->GetComponentsInChildren<RewardAdWorldPromoItem>(true)) items_.emplace_back(item);
}

void RewardAdWorldPromoWindow::Start() {
    CollectItems();
    // Both buttons lead to one handler and one action, since UpdateRewardButton shows just one of
    // them at a time.
    for (auto* watch : {rewardedButton.get(), rewardedButtonOne.get()})
        if (watch) watch->Init([this] { OnRewardedButtonClick(); });
    if (auto* b = freeButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnFreeButtonClick(); });
    }
    if (auto* b = purchaseButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnPurchaseButtonClick(); });
    }
}

void RewardAdWorldPromoWindow::OnDestroy() {
    for (auto* b : {freeButton.get(), purchaseButton.get()})
        if (b) b->onClick.RemoveOwner(this);
}

void RewardAdWorldPromoWindow::UpdateContent(const std::string& title, const std::string& description,
                                             const std::optional<Sprite>& sprite, int count) {
    if (auto* t = titleText.get()) t->text = title;
    if (auto* t = descriptionText.get()) t->text = description;
    if (auto* icon = iconImage.get(); icon && sprite) icon->sprite = sprite->name;
    if (auto* t = countText.get()) {
        t->text = TextFormater::CountTextToThousand(count);
        // A count of 0 or less hides the number, for a promo that has no amount to show.
        t->setEnabled(count > 0);
    }
    SetActive(singleReward.get(), true);
}

void RewardAdWorldPromoWindow::UpdateContent(const std::string& title, const OrderedMap<int, int>& rewards) {
    CollectItems();  // a caller may fill the popup before its first frame
    if (auto* t = titleText.get()) t->text = title;
    // Switched off first, so cells from an earlier, longer list don't stay visible.
    for (auto& item : items_) SetActive(item.get(), false);
    std::size_t next = 0;
    for (const auto& [id, count] : rewards) {
        // Rewards beyond the collected cells aren't shown: 6 rewards with 4 cells fill the first 4
        // in map order.
        if (next >= items_.size()) break;
        if (auto* item = items_[next++].get()) {
            item->UpdateItem(id, count);
            SetActive(item, true);
        }
    }
    if (auto* grid = rewardsGrid.get()) {
        // Up to 3 rewards are drawn larger; a fourth brings the scale from 1.45 down to 1.2. The
        // size of the list counts here, not the number of cells filled.
        const float s = rewards.size() <= 3 ? 1.45f : 1.2f;
        grid->transform()->setLocalScale({s, s, s});
        grid->SetActive(true);
    }
}

void RewardAdWorldPromoWindow::UpdateRewardButton(std::function<void()> onCompleteWatchReward,
                                                  const std::string& adPlacement,
                                                  const std::optional<Sprite>& iconSprite,
                                                  const std::string& buttonTitle, bool oneButton) {
    onCompleteWatchReward_ = std::move(onCompleteWatchReward);
    for (auto* watch : {rewardedButton.get(), rewardedButtonOne.get()})
        if (watch) watch->UpdateButton(adPlacement, buttonTitle, iconSprite);
    SetActive(rewardedButtonOne.get(), oneButton);
    SetActive(rewardedButton.get(), !oneButton);
}

void RewardAdWorldPromoWindow::UpdateFreeButton(std::function<void()> action, const std::string& title) {
    onFreeAction_ = std::move(action);
    if (auto* t = freeButtonText.get()) t->text = title;
    SetActive(freeButton.get(), true);
}

void RewardAdWorldPromoWindow::UpdateDescriptionButton(const std::string& title) {
    if (auto* t = descriptionButtonText.get()) t->text = title;
    SetActive(descriptionButton.get(), true);
}

void RewardAdWorldPromoWindow::UpdatePurchaseButton(std::function<void()> action, const Cost& cost) {
    onPurchaseAction_ = std::move(action);
    if (auto* c = purchaseCost.get()) c->UpdateItem(cost.ResourceType, cost.Count);
    SetActive(purchaseButton.get(), true);
    // The stock is compared once, at this call; a later change in the wallet needs another call to
    // update the button's look.
    if (auto* a = purchaseButtonActive.get()) a->ActiveButton(Stock::IsEnough(cost));
}

// The actions go as well as the widgets, so whatever their captures hold is released and no old
// action can run in the next use.
void RewardAdWorldPromoWindow::Cleanup() {
    onCompleteWatchReward_ = nullptr;
    onFreeAction_ = nullptr;
    onPurchaseAction_ = nullptr;
    SetActive(rewardsGrid.get(), false);
    SetActive(singleReward.get(), false);
    SetActive(purchaseButton.get(), false);
    SetActive(freeButton.get(), false);
    SetActive(rewardedButton.get(), false);
    SetActive(rewardedButtonOne.get(), false);
    SetActive(descriptionButton.get(), false);
}

// Takes the member by reference in order to empty it. A second tap then finds no action and only
// closes the window.
void RewardAdWorldPromoWindow::RunAndClose(std::function<void()>& action) {
    // Taken out first: the close clears the actions, and the action may refill the popup.
    auto run = std::move(action);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
    action = nullptr;
    if (run) run();
    // Looked up after the action has run; with no controller among the parents, the popup stays
    // open.
    if (auto* controller = GetComponentInParent<RewardAdWorldPromoWindowController>(true)) controller->CloseWindow();
}

void RewardAdWorldPromoWindow::OnRewardedButtonClick() { RunAndClose(onCompleteWatchReward_); }
void RewardAdWorldPromoWindow::OnFreeButtonClick() { RunAndClose(onFreeAction_); }
void RewardAdWorldPromoWindow::OnPurchaseButtonClick() { RunAndClose(onPurchaseAction_); }

}  // namespace qel
