/*
 * Holds the item data behind a shop view and the shared steps that fill its texts, image, badges
 * and visibility. Init stores the data and listens for quest completion only when the item is tied
 * to a quest; UpdateItem then rechecks visibility and the bonus badge. Several setters fall back
 * on the stored data, so Init has to come before them.
 */
#include "shop/windows/ShopWindowItemBase.h"

#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "core/text/TextFormater.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "progression/QuestManager.h"
#include "shop/ShopWindowManager.h"

#include <fmt/format.h>

#include <cmath>

namespace qel {

void ShopWindowItemBase::Init(ShopWindowTabType tabType, const ShopWindowTabItemData& shopWindowTabItemData) {
    data_ = shopWindowTabItemData;
    currTabType_ = tabType;
    isInit_ = true;
    auto& completed = QuestManager::OnCompleteQuest();
    // Removed whatever the new item needs, so a view reused for an item without a quest does not
    // keep listening for its previous one.
    completed.Remove(this);
    if (data_.OpenByQuestComplete != 0)
        completed.Add(this, [this](const QuestData* q, int index) { OnCompleteQuest(q, index); });
}

void ShopWindowItemBase::OnDestroy() { QuestManager::OnCompleteQuest().Remove(this); }

void ShopWindowItemBase::OnEnable() {
    // Coming back after the first showing means it is new to the player.
    if (enabledOnce_)
        if (auto* mark = newImage.get()) mark->SetActive(true);
    enabledOnce_ = true;
}

void ShopWindowItemBase::OnCompleteQuest(const QuestData* questData, int /*questIndex*/) {
    if (questData && questData->QuestId == data_.OpenByQuestComplete) CheckVisible();
}

void ShopWindowItemBase::UpdateItem() {
    CheckVisible();
    CheckBonusX2();
}

void ShopWindowItemBase::CheckVisible() {
    // An empty result is no verdict, and the view keeps its present state.
    if (auto shown = ShopWindowManager::CheckVisible(data_)) gameObject()->SetActive(*shown);
}

// Fractions round up: 1.2 gives 2.
int ShopWindowItemBase::GetCount() const { return static_cast<int>(std::ceil(data_.Count)); }

void ShopWindowItemBase::SetTitle(const std::string& title) {
    auto* t = titleText.get();
    if (!t) return;
    if (!title.empty()) {
        t->text = title;
        return;
    }
    // With neither a title nor an item id there is no name to look up, so the label is hidden.
    if (data_.Id == 0) {
        t->gameObject()->SetActive(false);
        return;
    }
    auto name = LocalesManager::LocaleNameEntity(data_.Id);
    t->text = name ? *name : std::string();
}

void ShopWindowItemBase::SetDescription(const std::string& text) {
    auto* t = descriptionText.get();
    // Empty text leaves the label untouched, hidden or not.
    if (!t || text.empty()) return;
    t->text = text;
    t->gameObject()->SetActive(true);
}

void ShopWindowItemBase::SetImage(const std::string& sprite) {
    auto* image = itemImage.get();
    if (!image) return;
    if (!sprite.empty()) {
        image->sprite = sprite;
        return;
    }
    auto entitySprite = SpriteManager::GetEntitySprite(data_.Id);
    image->sprite = entitySprite ? entitySprite->name : std::string();
    auto* rt = engine::RectOf(image->gameObject());
    rt->setSizeDelta(rt->sizeDelta() * 0.7f);
}

void ShopWindowItemBase::SetProfit(int profit) {
    auto* t = profitText.get();
    // Zero means there is no profit to show, and the label stays as it is.
    if (!t || profit == 0) return;
    t->text = fmt::format("Profit {0}%", profit);
    t->gameObject()->SetActive(true);
}

void ShopWindowItemBase::SetBonusX2(int count) {
    if (!data_.NeedBonusX2) return;
    if (auto* t = bonusCountText.get()) t->text = "+" + TextFormater::CountTextToThousand(count);
}

void ShopWindowItemBase::CheckBonusX2() {
    // The bonus is asked for by tab type, not by item, so once it is taken the views of that tab
    // drop their badge at their next UpdateItem.
    if (auto* badge = bonusX2.get())
        badge->SetActive(data_.NeedBonusX2 && !ShopWindowManager::AlreadyGetX2Bonus(currTabType_));
}

void ShopWindowItemBase::Cleanup() {
    // Lowers the mark that OnEnable raises; ShopWindowContentItem calls this on its views from
    // CleanupContent.
    if (auto* mark = newImage.get()) mark->SetActive(false);
}

}  // namespace qel
