/*
 * Fills widgets that show prices, resource counts and a growing timer bar. The cost panel maps its
 * list of costs onto a fixed set of item slots by index and reads the player's stock again
 * whenever it refreshes, so amounts that cannot be paid are coloured. References to parts are
 * tested before use, so a widget with parts left unset still works with the rest.
 */
#include "ui/widgets/CostWidgets.h"

#include "core/text/TextFormater.h"
#include "core/wallet/Stock.h"
#include "engine/ui/UI.h"
#include "ui/widgets/TweenAnimations.h"

namespace qel {

namespace {
// No sprite clears the image's sprite name, so the picture of an earlier item does not linger.
void ApplySprite(engine::Image* image, const std::optional<Sprite>& sprite) {
    if (image) image->sprite = sprite ? sprite->name : std::string();
}
}  // namespace

// ---------------------------------------------------------------- CostItem

std::string CostItem::EnoughText(int needCount, int hasCount) {
    std::string amount = TextFormater::CountTextToThousand(needCount);
    // Only a real shortage is coloured: needing 5 and having 5 gives plain text, having 4 wraps
    // the amount in the colour tags. The text shows the needed amount in both cases.
    if (hasCount < needCount) return kNotEnoughColorOpen + amount + kNotEnoughColorClose;
    return amount;
}

void CostItem::SetIcon(const std::optional<Sprite>& sprite) { ApplySprite(iconImage.get(), sprite); }

void CostItem::SetText(const std::string& text) {
    if (auto* t = countText.get()) t->text = text;
}

void CostItem::UpdateItem(int count) { SetText(TextFormater::CountTextToThousand(count)); }

void CostItem::UpdateItem(int id, int count) {
    SetIcon(SpriteManager::GetEntitySprite(id));
    UpdateItem(count);
}

// Differs from the overload with an id only by its second argument: two integers mean id and
// count, an integer and a sprite mean count and picture.
void CostItem::UpdateItem(int count, const std::optional<Sprite>& sprite) {
    SetIcon(sprite);
    UpdateItem(count);
}

void CostItem::UpdateItem(int id, int needCount, int hasCount) {
    SetIcon(SpriteManager::GetEntitySprite(id));
    UpdateItemEnough(needCount, hasCount);
}

void CostItem::UpdateItem(int needCount, int hasCount, const std::optional<Sprite>& sprite) {
    SetIcon(sprite);
    UpdateItemEnough(needCount, hasCount);
}

void CostItem::UpdateItemEnough(int needCount, int hasCount) { SetText(EnoughText(needCount, hasCount)); }

void CostItem::UpdateItemFull(int needCount, int hasCount, const std::optional<Sprite>& sprite) {
    SetIcon(sprite);
    // The owned amount comes before the needed one, and no shortage colour is applied.
    SetText(TextFormater::CountTextToThousand(hasCount) + "/" + TextFormater::CountTextToThousand(needCount));
}

// ---------------------------------------------------------------- CostItemsPanel

void CostItemsPanel::Awake() {
    // The panel starts invisible through alpha alone; its object stays active, and Show only has
    // to raise alpha.
    if (auto* g = costCanvasGroup.get()) g->alpha = 0;
}

void CostItemsPanel::HideItems() {
    for (auto& item : costItems)
        if (auto* c = item.get()) c->gameObject()->SetActive(false);
}

void CostItemsPanel::SetCosts(const CostData& costData) {
    // Slots used by a longer earlier list would otherwise stay visible behind a shorter one.
    HideItems();
    resourceCost_.clear();
    itemsCount_ = 0;
    for (const auto& cost : costData.Cost) {
        // Costs beyond the number of slots are neither shown nor recorded: with 3 slots and 5
        // costs, resourceCost_ ends with 3 entries.
        if (static_cast<std::size_t>(itemsCount_) >= costItems.size()) break;
        if (auto* item = costItems[static_cast<std::size_t>(itemsCount_)].get()) {
            item->gameObject()->SetActive(true);
            item->UpdateItem(cost.Count, SpriteManager::GetEntitySprite(cost.ResourceType));
        }
        // Recorded even when the slot is unset, so index i in resourceCost_ keeps matching index i
        // in costItems, as UpdateItems expects.
        resourceCost_.emplace_back(cost.ResourceType, cost.Count);
        ++itemsCount_;
    }
    CorrectSize();
    // Replaces the plain amounts written in the loop with ones coloured by the current stock.
    UpdateItems();
}

void CostItemsPanel::SetCost(int resourceId, int count) {
    // Wraps the single cost in a list so that slots, size and colours go through the same path.
    CostData one;
    one.Cost.emplace_back(resourceId, count);
    SetCosts(one);
}

void CostItemsPanel::CorrectSize() {
    const float n = static_cast<float>(itemsCount_);
    if (auto* container = costItemsContainer.get()) {
        auto* t = container->transform();
        auto p = t->localPosition();
        // Shifts the row left as it grows: one item puts it at 1.08, two at 0.54 and three at 0.
        p.x = -0.54f * n + 1.62f;
        t->setLocalPosition(p);
    }
    if (auto* back = costItemsBackImage.get()) {
        auto* rect = engine::RectOf(back);
        // The background is one unit wide per item plus a 0.3 margin, so three items give 3.3; its
        // height is kept.
        rect->setSizeDelta({n + 0.3f, rect->sizeDelta().y});
    }
}

// Works from the costs stored by the last SetCosts and changes only texts, so it can be called
// whenever the stock changes.
void CostItemsPanel::UpdateItems() {
    for (std::size_t i = 0; i < resourceCost_.size() && i < costItems.size(); ++i)
        if (auto* item = costItems[i].get())
            item->UpdateItemEnough(resourceCost_[i].second, Stock::GetCount(resourceCost_[i].first));
}

void CostItemsPanel::Show() {
    if (auto* g = costCanvasGroup.get()) g->alpha = 1;
    // The stock may have changed while the panel was invisible, so the colours are worked out
    // again.
    UpdateItems();
}

void CostItemsPanel::Hide() {
    if (auto* g = costCanvasGroup.get()) g->alpha = 0;
}

// ---------------------------------------------------------------- ResourceBarItem

void ResourceBarItem::UpdateItem(int id, int count) { UpdateItem(id, count, SpriteManager::GetEntitySprite(id)); }

// Remembers the id along with the new count and picture; the overload without a sprite looks one
// up by id and ends here.
void ResourceBarItem::UpdateItem(int id, int count, const std::optional<Sprite>& sprite) {
    currId_ = id;
    if (auto* t = countText.get()) t->text = TextFormater::CountTextToThousand(count);
    ApplySprite(iconImage.get(), sprite);
}

void ResourceBarItem::ActiveItem(bool isActive) { gameObject()->SetActive(isActive); }

void ResourceBarItem::PlayAnim() {
    if (auto* p = pumpAnim.get()) p->PlayPumpAnim();
}

// ---------------------------------------------------------------- GardenBedBuildingPanel

void GardenBedBuildingPanel::SetResourceIcon(const std::optional<Sprite>& icon) { ApplySprite(resourceIcon.get(), icon); }

void GardenBedBuildingPanel::UpdateMark(bool active) {
    if (auto* m = mark.get()) m->SetActive(active);
}

void GardenBedBuildingPanel::Show() { gameObject()->SetActive(true); }

void GardenBedBuildingPanel::Hide() { gameObject()->SetActive(false); }

// With 60 s of craft time and 15 s passed, the text shows the remaining 45 s and the bar is filled
// to 0.25.
void GardenBedBuildingPanel::UpdateTimer(float craftSeconds, float passedSeconds) {
    if (auto* t = timerText.get()) {
        // The timer text is hidden while no time has passed, so a craft that has not begun shows
        // no countdown.
        t->gameObject()->SetActive(passedSeconds != 0);
        t->text = TextFormater::SecondsFormaterSmart(craftSeconds - passedSeconds, true);
    }
    // A zero craft time has nothing to fill.
    if (auto* fill = fillImage.get()) fill->setFillAmount(craftSeconds > 0 ? passedSeconds / craftSeconds : 0);
}

}  // namespace qel
