/*
 * Keeps a row of resource counters in step with the top window and the wallet. Awake collects the
 * counters, fills the table from window to resource ids and hooks the open and close events. Those
 * events choose an id list, ShowPanel subscribes to the stock and fills the counters, and each
 * stock change refreshes them. currResIds_ and items_ run in parallel: the id at one position
 * belongs to the counter at the same position. The cached instance, top-window query and shop
 * opener are shared state outside any panel.
 */
#include "ui/widgets/WindowsNeedResourcePanel.h"

#include "core/text/TextFormater.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/windows/WindowManager.h"

#include <algorithm>
#include <utility>

namespace qel {

using engine::Ease;
using engine::Tweens;

namespace {
struct PanelState {
    engine::Ref<WindowsNeedResourcePanel> instance;
    WindowsNeedResourcePanel::TopWindowQuery topWindow;
    WindowsNeedResourcePanel::ShopOpener shopOpener;
};
PanelState& S() { return engine::Global<PanelState>(); }

// Only the addresses matter: they tell this panel's open and close handlers apart, and OnDestroy
// must build the same keys to remove them.
const int kOpenTag = 1;
const int kCloseTag = 2;
}  // namespace

// ---------------------------------------------------------------- NeedResourceItem

void NeedResourceItem::Awake() {
    startScale_ = transform()->localScale();
    // The pump and the tap both reset to this scale, so a zero would make the counter vanish.
    if (startScale_ == engine::Vector3(0, 0, 0)) startScale_ = {1, 1, 1};
    if (auto* b = button.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnItemButtonClick(); });
    }
}

void NeedResourceItem::OnDestroy() {
    if (auto* b = button.get()) b->onClick.RemoveOwner(this);
}

void NeedResourceItem::UpdateItem(int id, int count, const std::optional<Sprite>& sprite) {
    currId_ = id;
    if (auto* t = countText.get()) t->text = TextFormater::CountTextToThousand(count);
    // A resource without a sprite clears the name, so the icon of the previous resource doesn't
    // stay.
    if (auto* img = itemImage.get()) img->sprite = sprite ? sprite->name : std::string();
}

void NeedResourceItem::UpdateItem(int id, int count) { UpdateItem(id, count, SpriteManager::GetEntitySprite(id)); }

void NeedResourceItem::ActiveItem(bool isActive) { gameObject()->SetActive(isActive); }

void NeedResourceItem::PlayPumpAnim() {
    auto* t = transform();
    // Stopping and resetting first keeps quick changes from starting at a half-grown scale.
    // SetTarget below ties the sequence to this transform, which is how Kill finds it.
    Tweens::Kill(t);
    t->setLocalScale(startScale_);
    Tweens::Sequence()
        .SetTarget(t)
        .SetUpdate(true)
        .Append(engine::DOScale(t, 1.2f, 0.3f).SetEase(Ease::Linear))
        .Append(engine::DOScale(t, 1.0f, 0.15f).SetEase(Ease::Linear));
}

void NeedResourceItem::OnItemButtonClick() {
    if (auto& open = S().shopOpener) open(currId_);
    auto* t = transform();
    Tweens::Kill(t);
    t->setLocalScale(startScale_);
    // Taken after the reset, so repeated taps don't add up: a scale of 1 gives a punch of -0.2.
    engine::DOPunchScale(t, t->localScale() * -0.2f, 0.1f, 1, 1).SetUpdate(true);
}

// ---------------------------------------------------------------- WindowsNeedResourcePanel

WindowsNeedResourcePanel* WindowsNeedResourcePanel::Instance() {
    auto& s = S();
    // Searches again whenever the cached reference is empty, for example after the panel's
    // OnDestroy cleared it.
    if (!s.instance) s.instance = engine::Find::ObjectOfType<WindowsNeedResourcePanel>();
    return s.instance.get();
}

void WindowsNeedResourcePanel::Awake() {
    items_.clear();
    for (auto* item : gameObject()->GetComponentsInChildren<NeedResourceItem>(true)) items_.emplace_back(item);

    // No list is longer than MaxCount, and a window without an entry hides the panel. The order of
    // ids is the order of the counters.
    windowsResourcePanel_ = {
        {WindowType::PersonageUpgradeWindow, {StaticIds::Gold, StaticIds::Wood, StaticIds::Crystal}},
        {WindowType::InventoryItemInfoWindow, {StaticIds::Gold}},
        {WindowType::WeaponsWindow, {StaticIds::Gold, StaticIds::WeaponBlueprint}},
        {WindowType::FortuneWheelWindow, {StaticIds::Wood, StaticIds::Crystal, StaticIds::Ticket}},
        {WindowType::PlayerClassUpgradeWindow,
         {StaticIds::CommonUpgradeToken, StaticIds::RareUpgradeToken, StaticIds::MythicUpgradeToken,
          StaticIds::LegendaryUpgradeToken}},
        {WindowType::PlayerSpellCraftWindow, {StaticIds::CraftScroll}},
        {WindowType::ShopWindow, {StaticIds::Gem, StaticIds::Gold}},
    };
    // These have no fixed list above; when one is on top again after a close, the remembered ids
    // are shown instead.
    dynamicWindows_ = {WindowType::CollectableInfoWindow, WindowType::BuildingUpgradeWindow};

    auto& open = WindowManager::OnOpenWindow();
    engine::HandlerKey openKey(this, &kOpenTag);
    open.Remove(openKey);
    open.Add(openKey, [this](WindowType w) { OnOpenWindow(w); });
    auto& close = WindowManager::OnCloseWindow();
    engine::HandlerKey closeKey(this, &kCloseTag);
    close.Remove(closeKey);
    close.Add(closeKey, [this](WindowType w) { OnCloseWindow(w); });

    // Stays 0 without counters; UpdatePanel multiplies it by the number of resources.
    if (!items_.empty())
        if (auto* first = items_.front().get()) itemWidth_ = engine::RectOf(first)->rect().width;
}

void WindowsNeedResourcePanel::OnDestroy() {
    WindowManager::OnOpenWindow().Remove(engine::HandlerKey(this, &kOpenTag));
    WindowManager::OnCloseWindow().Remove(engine::HandlerKey(this, &kCloseTag));
    UnsubscribeWallet();
    // Another panel may be the cached one, and destroying this one must not clear it.
    if (S().instance.get() == this) S().instance.reset();
}

void WindowsNeedResourcePanel::SetTopWindowQuery(TopWindowQuery query) { S().topWindow = std::move(query); }

void WindowsNeedResourcePanel::SetShopOpener(ShopOpener opener) { S().shopOpener = std::move(opener); }

std::optional<WindowType> WindowsNeedResourcePanel::TopWindowType() {
    // A replaced query has the last word, even when it answers that no window is open.
    if (auto& query = S().topWindow) return query();
    if (auto* w = WindowManager::GetCurrentWindow()) return w->windowType();
    return std::nullopt;
}

void WindowsNeedResourcePanel::SubscribeWallet() {
    // Remove first: a window opened over another one must not add a second handler.
    UnsubscribeWallet();
    // One key serves both handlers because they sit on two separate events.
    engine::HandlerKey key(this);
    Stock::OnAddResource().Add(key, [this](int id, int) { OnStockChanged(id); });
    Stock::OnTakeResource().Add(key, [this](int id, int) { OnStockChanged(id); });
}

void WindowsNeedResourcePanel::UnsubscribeWallet() {
    engine::HandlerKey key(this);
    Stock::OnAddResource().Remove(key);
    Stock::OnTakeResource().Remove(key);
}

void WindowsNeedResourcePanel::ShowPanel(const std::vector<int>& resourceIds) {
    SubscribeWallet();
    // Counts are filled before Show, so the panel doesn't appear with the previous window's
    // resources.
    UpdatePanel(resourceIds);
    if (auto* s = showable.get()) s->Show();
}

void WindowsNeedResourcePanel::HidePanel() {
    if (auto* s = showable.get()) s->Hide();
}

NeedResourceItem* WindowsNeedResourcePanel::GetItem(int id) const {
    auto it = std::find(currResIds_.begin(), currResIds_.end(), id);
    if (it == currResIds_.end()) return nullptr;
    // The position in the id list picks the counter; the result is null for an id not listed or
    // beyond the last counter.
    const auto index = static_cast<std::size_t>(it - currResIds_.begin());
    return index < items_.size() ? items_[index].get() : nullptr;
}

void WindowsNeedResourcePanel::UpdatePanel(const std::vector<int>& resourceIds) {
    const auto count = resourceIds.size();
    if (auto* g = grid.get()) g->spacing = count == MaxCount ? MaxCountSpacing : DefaultSpacing;
    currResIds_ = resourceIds;
    // Hides all counters first, so going from three resources to one leaves no old ones behind.
    for (auto& item : items_)
        if (auto* i = item.get()) i->ActiveItem(false);
    for (std::size_t i = 0; i < count && i < items_.size(); ++i) {
        auto* item = items_[i].get();
        if (!item) continue;
        const int res = resourceIds[i];
        item->UpdateItem(res, Stock::GetCount(res), SpriteManager::GetEntitySprite(res));
        item->ActiveItem(true);
    }
    // With counters 150 wide and the default offset, three resources give 120 + (150 + 10) * 3 =
    // 600.
    if (auto* b = back.get())
        b->setSizeDelta({backOffset + (itemWidth_ + 10) * static_cast<float>(count), b->sizeDelta().y});
}

void WindowsNeedResourcePanel::OnOpenWindow(WindowType window) {
    // Saved before ShowPanel replaces the list, so it holds what was shown under the window now
    // opening.
    prevResIds_ = currResIds_;
    auto it = windowsResourcePanel_.find(window);
    if (it == windowsResourcePanel_.end()) {
        HidePanel();
        return;
    }
    ShowPanel(it->second);
}

void WindowsNeedResourcePanel::OnCloseWindow(WindowType) {
    // ShowPanel subscribes again if a panel is still needed; with no window left, the wallet
    // handlers stay off.
    UnsubscribeWallet();
    HidePanel();
    auto top = TopWindowType();
    if (!top) return;
    // Say a collectable window shows its own ids and the weapons window opens over it: those ids
    // move to prevResIds_, and closing the weapons window brings them back.
    if (std::find(dynamicWindows_.begin(), dynamicWindows_.end(), *top) != dynamicWindows_.end())
        ShowPanel(prevResIds_);
    else
        OnOpenWindow(*top);
}

void WindowsNeedResourcePanel::OnStockChanged(int resourceId) {
    for (std::size_t i = 0; i < currResIds_.size() && i < items_.size(); ++i) {
        auto* item = items_[i].get();
        if (!item) continue;
        const int res = currResIds_[i];
        // Every shown counter is read afresh, but only the one whose resource changed bounces.
        item->UpdateItem(res, Stock::GetCount(res), SpriteManager::GetEntitySprite(res));
        if (res == resourceId) item->PlayPumpAnim();
    }
}

}  // namespace qel
