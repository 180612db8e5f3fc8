/*
 * Runs the upgrade window around its list of rows: it wires the close button, fills the resource
 * counters and follows the wallet while open. Initialization prepares the content and collects the
 * counters; OpenWindow subscribes to the wallet and redraws everything, and CloseWindow and
 * OnDestroy unsubscribe. Each wallet change passes through OnUpdateStock to the row prices and,
 * for a counted resource, to its counter.
 */
#include "progression/upgrades/PlayerUpgradeWindow.h"

#include "core/sprites/SpriteManager.h"
#include "core/wallet/Stock.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "progression/QuestManager.h"
#include "progression/upgrades/PlayerUpgradeContent.h"
#include "shop/ads/AdsManager.h"
#include "ui/dialogs/WindowTip.h"
#include "ui/widgets/WindowsNeedResourcePanel.h"
#include "ui/windows/WindowManager.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace qel {

void PlayerUpgradeWindow::Initialization(qel::WindowType windowType) {
    WindowBase::Initialization(windowType);
    if (auto* back = backTapCloseButton.get()) {
        back->onClick.Remove(this);
        back->onClick.Add(this, [this] { WindowManager::CloseWindow(this); });
    }
    if (!windowTip) windowTip = engine::Find::ObjectOfType<WindowTip>(true);
    if (auto* c = content.get()) {
        c->windowTip = windowTip;
        c->Init();
        // Init gives the rows only icon and name; levels, values and prices appear with this call.
        c->UpdateItems();
    }
    needResourceItems.clear();
    for (auto* item : gameObject()->GetComponentsInChildren<NeedResourceItem>(false)) needResourceItems.emplace_back(item);
    UpdateCounters();
}

void PlayerUpgradeWindow::UpdateCounters() {
    // Counters and resources are paired by index, and the shorter list sets the end.
    for (std::size_t i = 0; i < needResourceItems.size() && i < UpgradeResources.size(); ++i) {
        const int id = UpgradeResources[i];
        if (auto* item = needResourceItems[i].get()) item->UpdateItem(id, Stock::GetCount(id), SpriteManager::GetEntitySprite(id));
    }
}

void PlayerUpgradeWindow::OpenWindow() {
    // Opening twice without a close would otherwise leave two handlers for each wallet event.
    Unsubscribe();
    Stock::OnAddResource().Add(this, [this](int id, int count) { OnUpdateStock(id, count); });
    Stock::OnTakeResource().Add(this, [this](int id, int count) { OnUpdateStock(id, count); });
    if (auto* c = content.get()) c->UpdateItems();
    UpdateCounters();
    // Must follow UpdateItems, which stops the glow on each row it refreshes.
    OpenWindowTutorial();
    Show();
    AdsManager::TryShowInterstitialAd();
}

void PlayerUpgradeWindow::CloseWindow() {
    Unsubscribe();
    Hide();
}

void PlayerUpgradeWindow::Unsubscribe() {
    Stock::OnAddResource().Remove(this);
    Stock::OnTakeResource().Remove(this);
}

void PlayerUpgradeWindow::OnUpdateStock(int id, int /*resCount*/) {
    // A row may be priced in a resource that has no counter, so prices are redrawn before the id
    // is filtered.
    if (auto* c = content.get()) c->UpdateCostItems();
    const auto it = std::find(UpgradeResources.begin(), UpgradeResources.end(), id);
    if (it == UpgradeResources.end()) return;
    UpdateCounters();
    // The position in UpgradeResources is also the counter's: with the default list, 430 has index
    // 1 and pumps the second counter.
    const auto index = static_cast<std::size_t>(it - UpgradeResources.begin());
    if (index < needResourceItems.size())
        if (auto* item = needResourceItems[index].get()) item->PlayPumpAnim();
}

bool PlayerUpgradeWindow::IsNeedShowTutorial(const QuestData* questData) {
    return questData && questData->QuestEvents.EventName == EventName;
}

void PlayerUpgradeWindow::OpenWindowTutorial() {
    const auto quest = QuestManager::GetCurrentQuestData();
    // A missing quest fails this test too, which makes the dereference below valid.
    if (!IsNeedShowTutorial(quest.get())) return;
    const auto& text = quest->QuestEvents.SecondName;
    int id = 0;
    // Not a decimal number: no row to point at.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Parsing stops at the first character that is not a digit, so "12a" yields 12 with text left
    // over; the end test rejects it. Empty text fails through ec.
    if (ec != std::errc() || end != text.data() + text.size()) id = 0;
    if (id != 0)
        if (auto* c = content.get()) c->GlowItem(id);
}

void PlayerUpgradeWindow::OnDestroy() {
    // Covers a window destroyed while still open, whose handlers capture this.
    Unsubscribe();
    WindowBase::OnDestroy();
}

}  // namespace qel
