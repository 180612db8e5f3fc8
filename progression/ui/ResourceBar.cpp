#include "progression/ui/ResourceBar.h"

#include "core/sprites/SpriteManager.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/windows/WindowManager.h"

namespace qel {

void ResourceBar::Awake() {
    if (!showable) showable = GetComponent<ShowableComponent>();
    if (items.empty())
        for (auto* item : gameObject()->GetComponentsInChildren<ResourceBarItem>(true)) items.emplace_back(item);
    if (defaultResIds.empty()) defaultResIds = {StaticIds::Gold, StaticIds::Gem};
}

void ResourceBar::Start() { UpdateBar(defaultResIds); }

void ResourceBar::Show() {
    if (auto* s = showable.get()) s->Show(nullptr, kFadeDuration);
}

void ResourceBar::Hide() {
    if (auto* s = showable.get()) s->Hide(nullptr, kFadeDuration, 0);
}

void ResourceBar::UpdateResources() {
    auto* top = WindowManager::GetCurrentWindow();
    if (top && top->windowType() == WindowType::BattleWindow) UpdateBar(defaultResIds);
}

void ResourceBar::UpdateBar(const std::vector<int>& ids) {
    currResIds_ = ids;
    for (auto& slot : items)
        if (auto* item = slot.get()) item->ActiveItem(false);
    for (std::size_t i = 0; i < ids.size() && i < items.size(); ++i) {
        auto* item = items[i].get();
        if (!item) continue;
        item->UpdateItem(ids[i], Stock::GetCount(ids[i]), SpriteManager::GetEntitySprite(ids[i]));
        item->ActiveItem(true);
    }
}

}  // namespace qel
