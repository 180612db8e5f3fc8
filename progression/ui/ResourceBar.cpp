/*
 * Maps a list of resource ids onto the fixed slots by position and remembers the list, so a wallet
 * event can find the slots to redraw. Start shows the defaults and hooks the wallet; a level's
 * start unhooks it and its end hooks it again. Counts are read from Stock at each redraw and the
 * amounts carried by the events are ignored.
 */
#include "progression/ui/ResourceBar.h"

#include "core/flow/GameManager.h"
#include "core/sprites/SpriteManager.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "engine/Log.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/windows/WindowManager.h"

namespace qel {

void ResourceBar::Awake() {
    if (!showable) showable = GetComponent<ShowableComponent>();
    // The true argument takes in inactive items too, so slots that start switched off are still
    // found.
    if (items.empty())
        for (auto* item : gameObject()->GetComponentsInChildren<ResourceBarItem>(true)) items.emplace_back(item);
    if (defaultResIds.empty()) defaultResIds = {StaticIds::Gold, StaticIds::Gem};
}

void ResourceBar::Start() {
    UpdateBar(defaultResIds);
    auto& start = GameManager::OnStartLevel();
    start.Remove(this);
    start.Add(this, [this](int lvl) { OnStartLevel(lvl); });
    auto& finish = GameManager::OnFinishLevel();
    finish.Remove(this);
    finish.Add(this, [this](int lvl) { OnFinishLevel(lvl); });
    HookWallet();
}

void ResourceBar::OnDestroy() {
    GameManager::OnStartLevel().Remove(this);
    GameManager::OnFinishLevel().Remove(this);
    UnhookWallet();
}

void ResourceBar::HookWallet() {
    // Start and OnFinishLevel both come here; removing first keeps a second hook from making each
    // change redraw and pump twice.
    UnhookWallet();
    Stock::OnAddResource().Add(this, [this](int id, int count) { OnAdResource(id, count); });
    Stock::OnTakeResource().Add(this, [this](int id, int count) { OnTakeResource(id, count); });
}

void ResourceBar::UnhookWallet() {
    Stock::OnAddResource().Remove(this);
    Stock::OnTakeResource().Remove(this);
}

void ResourceBar::Show() {
    if (auto* s = showable.get()) s->Show(nullptr, kFadeDuration);
}

void ResourceBar::Hide() {
    if (auto* s = showable.get()) s->Hide(nullptr, kFadeDuration, 0);
}

void ResourceBar::UpdateBar(const std::vector<int>& ids) {
    currResIds_ = ids;
    if (ids.size() > items.size())
        engine::Log::Warning("[ResourceBar] => UpdateBar: {} ids for {} slots", ids.size(), items.size());
    // Switching every slot off first clears what a longer earlier list showed: two ids on three
    // slots leave the third off.
    for (auto& slot : items)
        if (auto* item = slot.get()) item->ActiveItem(false);
    for (std::size_t i = 0; i < ids.size() && i < items.size(); ++i) {
        auto* item = items[i].get();
        if (!item) continue;
        item->UpdateItem(ids[i], Stock::GetCount(ids[i]), SpriteManager::GetEntitySprite(ids[i]));
        item->ActiveItem(true);
    }
}

void ResourceBar::UpdateResources(int resourceId) {
    // Works on a copy, so the defaults stay unchanged. An id already among them takes a second
    // slot.
    auto ids = defaultResIds;
    ids.push_back(resourceId);
    UpdateBar(ids);
}

void ResourceBar::UpdateResources(const std::vector<int>& ids) { UpdateBar(ids); }

void ResourceBar::UpdateResources() {
    auto* top = WindowManager::GetCurrentWindow();
    if (top && top->windowType() == WindowType::BattleWindow) UpdateBar(defaultResIds);
}

void ResourceBar::ResetToDefaultResources() { UpdateBar(defaultResIds); }

void ResourceBar::Refresh(int id) {
    // The remembered list may be longer than the slots, hence both bounds. The loop goes on after
    // a match because the same id can fill more than one slot.
    for (std::size_t i = 0; i < currResIds_.size() && i < items.size(); ++i) {
        if (currResIds_[i] != id) continue;
        if (auto* item = items[i].get()) {
            item->UpdateItem(id, Stock::GetCount(id));
            item->PlayAnim();
        }
    }
}

void ResourceBar::OnAdResource(int id, int) { Refresh(id); }
void ResourceBar::OnTakeResource(int id, int) { Refresh(id); }

// With the hook off, a bar at 100 stays there while a battle adds 20; a gain of 5 after the hook
// returns then shows 125, the full count.
void ResourceBar::OnStartLevel(int) { UnhookWallet(); }
void ResourceBar::OnFinishLevel(int) { HookWallet(); }

}  // namespace qel
