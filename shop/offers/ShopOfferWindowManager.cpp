/*
 * Decides when a timed offer is shown, resumed, hidden or held back. A completed quest creates the
 * product's save entry, and from then on the periodic check can show it again, subject to
 * HasCooldown and CanShow. ShowOfferItem joins the parts: it takes an icon from the attached
 * panel, counts the show, records the icon and tells the listeners. The state sits in one global
 * OffersState, where the save outlives scenes but the icon map lasts only as long as its panel.
 * Window-only offers bypass icons, counts and cooldowns.
 */
#include "shop/offers/ShopOfferWindowManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/flow/UnixTime.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Timers.h"
#include "progression/QuestManager.h"
#include "shop/ShopWindowManager.h"
#include "shop/offers/ShopOfferHUDItem.h"
#include "shop/offers/ShopOfferPanel.h"
#include "ui/windows/WindowBase.h"
#include "ui/windows/WindowManager.h"

#include <cstdint>
#include <map>
#include <optional>

namespace qel {
namespace {

constexpr double kCheckPeriod = 5;  // game seconds

struct OffersState {
    bool setUp = false;
    bool settingUp = false;
    std::optional<ShopOfferWindowSave> save;
    engine::Ref<ShopOfferPanel> panel;
    // Product id to its shown icon; key order, so walks never depend on addresses.
    std::map<std::string, engine::Ref<ShopOfferHUDItem>> offers;
    // A single slot: a later window-only offer replaces one that is still waiting.
    std::string offersOrderOnlyShowWindow;
    bool closeHooked = false;
    // 0 means no check is pending.
    std::uint64_t checkTimer = 0;
    engine::Event<const std::string&> onAddNewOffer;
};
OffersState& S() { return engine::Global<OffersState>(); }

// Plain functions, so that Remove can name the very handler that Add registered.
void SaveRecord() { ShopOfferWindowManager::Save(); }
void OnQuest(const QuestData* questData, int questIndex) { ShopOfferWindowManager::OnCompleteQuest(questData, questIndex); }
void OnPurchase(const std::string& productId) { ShopOfferWindowManager::OnPurchaseSuccess(productId); }
void OnClose(WindowType type) { ShopOfferWindowManager::OnCloseWindow(type); }

double Now() { return UnixTime::TimeSecondsUtc(); }

// Looks up without creating an entry. The pointer goes into the save's map and must not be kept
// across a load or CreateDefaultSave, which replace that map.
const ShopOfferWindowSaveData* Entry(const std::string& productId) {
    const auto& entries = ShopOfferWindowManager::GetSave().StartShopOffers;
    auto it = entries.find(productId);
    return it == entries.end() ? nullptr : &it->second;
}

// The battle window is the menu's ground: alone on the stack it counts as no window open,
// or a window-only offer would never find a moment to show in play.
bool NoWindowOpen() {
    for (auto* w : WindowManager::OpenWindows())
        if (w && w->windowType() != WindowType::BattleWindow) return false;
    return true;
}

// Also drops a record whose icon is gone, so it may erase from offers and must not be called while
// walking that map.
ShopOfferHUDItem* ShownIcon(const std::string& productId) {
    auto& offers = S().offers;
    auto it = offers.find(productId);
    if (it == offers.end()) return nullptr;
    if (auto* icon = it->second.get()) return icon;
    offers.erase(it);  // its panel went with its scene
    return nullptr;
}

void ScheduleCheck() {
    auto& s = S();
    s.checkTimer = engine::Timers::After(kCheckPeriod, [] {
        // The timer has fired, so its id is cleared before the check. The next one is armed only
        // after the check, which keeps a single chain running.
        S().checkTimer = 0;
        ShopOfferWindowManager::CheckShowOffersAfterCooldown();
        ScheduleCheck();
    });
}

}  // namespace

void ShopOfferWindowManager::SetUp() {
    auto& s = S();
    // settingUp covers calls that come back here during the set-up itself, for example through
    // GetSave while the record is still loading.
    if (s.setUp || s.settingUp) return;
    s.settingUp = true;
    LoadSave();
    ApplicationLoader::SaveEvent().Remove(&SaveRecord);
    ApplicationLoader::SaveEvent().Add(&SaveRecord);
    ShopWindowManager::OnPurchaseSuccess().Remove(&OnPurchase);
    ShopWindowManager::OnPurchaseSuccess().Add(&OnPurchase);
    QuestManager::OnCompleteQuest().Remove(&OnQuest);
    QuestManager::OnCompleteQuest().Add(&OnQuest);
    // The pack views show the discount while the offer's icon shows.
    ShopWindowManager::SetShownOfferQuery([](const std::string& productId) { return ShownDiscount(productId); });
    s.setUp = true;
    s.settingUp = false;
}

void ShopOfferWindowManager::Init() { SetUp(); }

void ShopOfferWindowManager::StartCheckOrderOffer() {
    SetUp();
    auto& s = S();
    // A repeated start replaces the pending timer; without the cancel, two chains would go on
    // checking side by side.
    if (s.checkTimer != 0) engine::Timers::Cancel(s.checkTimer);
    ScheduleCheck();
}

engine::Event<const std::string&>& ShopOfferWindowManager::OnAddNewOffer() { return S().onAddNewOffer; }

ShopOfferWindowSave& ShopOfferWindowManager::CreateDefaultSave() { return S().save.emplace(); }

ShopOfferWindowSave& ShopOfferWindowManager::GetSave() {
    auto& s = S();
    // The stored record gets its chance first; the default only fills in when there is still none,
    // as during a running set-up.
    if (!s.save) SetUp();
    if (!s.save) CreateDefaultSave();
    return *s.save;
}

void ShopOfferWindowManager::LoadSave() {
    if (!SaveLoadDataManager::Contains(ShopOfferWindowSave::SaveKey)) {
        CreateDefaultSave();
        return;
    }
    // An unreadable record reads as the default one.
    S().save = SaveLoadDataManager::Load<ShopOfferWindowSave>(ShopOfferWindowSave::SaveKey);
}

void ShopOfferWindowManager::Save() {
    // Before a record is loaded there is nothing to write, so the stored one isn't touched.
    if (auto& s = S(); s.save) SaveLoadDataManager::Save(ShopOfferWindowSave::SaveKey, *s.save);
}

// Changes the record in memory only; ShowOfferItem raises the save event afterwards. Clearing
// Purchased lets the new show run even if the previous one ended in a purchase.
void ShopOfferWindowManager::Save(const std::string& productId) {
    auto& entry = GetSave().StartShopOffers[productId];
    entry.StartTime = Now();
    entry.ShowCount += 1;
    entry.Purchased = false;
}

const std::string& ShopOfferWindowManager::offersOrderOnlyShowWindow() { return S().offersOrderOnlyShowWindow; }

bool ShopOfferWindowManager::HasOffer(const std::string& productId) {
    SetUp();
    return ShownIcon(productId) != nullptr;
}

const ShopOfferWindowData* ShopOfferWindowManager::GetOfferData(const std::string& productId) {
    const auto* data = ShopWindowManager::dataManager();
    if (!data) return nullptr;
    auto it = data->ShopOfferWindowDatas.find(productId);
    return it == data->ShopOfferWindowDatas.end() ? nullptr : &it->second;
}

double ShopOfferWindowManager::GetStartTimeOffer(const std::string& productId) {
    const auto* entry = Entry(productId);
    // The 0 for an unknown product reads as a start in 1970, so its show time counts as long over.
    return entry ? entry->StartTime : 0;
}

bool ShopOfferWindowManager::HasShowTime(const std::string& productId) {
    const auto* entry = Entry(productId);
    const auto* data = GetOfferData(productId);
    if (!entry || !data) return false;
    // With a ShowTime of 600 this is true at 599 s after the start and false at 600 s.
    return Now() - entry->StartTime - data->ShowTime < 0;
}

bool ShopOfferWindowManager::HasCooldown(const std::string& productId) {
    const auto* entry = Entry(productId);
    const auto* data = GetOfferData(productId);
    if (!entry || !data) return false;
    // A running show that wasn't bought is no cooldown, so its icon can be put back, for example
    // on a new panel. A purchase ends that exception at once.
    if (HasShowTime(productId) && !entry->Purchased) return false;
    // The cooldown runs from the show's start: the next show may begin Cooldown - ShowTime
    // after the previous one ended.
    return (Now() - entry->StartTime) + data->ShowTime - data->Cooldown < 0;
}

bool ShopOfferWindowManager::CanShow(const std::string& productId) {
    const auto* entry = Entry(productId);
    const auto* data = GetOfferData(productId);
    // A product without an entry can't be shown, so callers create the entry before they ask.
    if (!entry || !data) return false;
    if (ShopWindowManager::AlreadyPurchase(productId)) return false;
    // With a limit of 2, a count of 1 allows another show. A count of 2 allows only the return of
    // the second show while its time still runs and it wasn't bought.
    if (entry->ShowCount < data->ShowCount) return true;
    return entry->ShowCount == data->ShowCount && HasShowTime(productId) && !entry->Purchased;
}

std::optional<int> ShopOfferWindowManager::ShownDiscount(const std::string& productId) {
    if (!HasOffer(productId)) return std::nullopt;
    const auto* data = GetOfferData(productId);
    return data ? std::optional<int>(data->DiscountPercent) : std::nullopt;
}

bool ShopOfferWindowManager::ShowOfferItem(const std::string& productId, const ShopOfferWindowData& data) {
    SetUp();
    GetSave().StartShopOffers.try_emplace(productId);
    // A shown offer keeps its icon; a new one needs a free icon before it counts a show.
    auto* icon = ShownIcon(productId);
    if (!icon) {
        auto* panel = S().panel.get();
        icon = panel ? panel->GetFreeItem() : nullptr;
    }
    // Leaves before the show is counted, so a full panel doesn't use up one of the limited shows.
    if (!icon) return false;
    // Time left means an earlier show is being resumed: its start and count stay. Otherwise the
    // new start must be stored before UpdateItem below, which computes the time left from it; with
    // the old start the icon would open at 0.
    if (!HasShowTime(productId)) {
        Save(productId);
        // A started show counts even if the game closes before the next save.
        ApplicationLoader::CallSaveEvent();
    }
    icon->gameObject()->SetActive(true);
    icon->UpdateItem(productId, data.Sprite, data.BackColor, data.TextColor, data.ShowTime);
    // Recorded before the window opens and the events go out, since ShownDiscount answers from
    // this map.
    S().offers.try_emplace(productId, engine::Ref<ShopOfferHUDItem>(icon));
    if (!data.NotShowOfferWindow) ShopWindowManager::OpenShopOfferWindow(productId, data.ShowTime);
    OnAddNewOffer().Invoke(productId);
    ShopWindowManager::OnPurchaseUpdate().Invoke();  // the pack views take up the discount
    return true;
}

void ShopOfferWindowManager::HideOfferItem(const std::string& productId) {
    auto* icon = ShownIcon(productId);
    if (!icon) return;
    icon->Release();
    // Erased before the event, so that listeners asking ShownDiscount no longer get the discount.
    // productId may be the icon's own currProductId, as in OnSecondTick, so Release must leave
    // that string unchanged.
    S().offers.erase(productId);
    ShopWindowManager::OnPurchaseUpdate().Invoke();  // the pack views drop the discount
}

void ShopOfferWindowManager::OnPurchaseSuccess(const std::string& productId) {
    // Purchases of products without a shown icon leave the offer record alone.
    if (!HasOffer(productId)) return;
    HideOfferItem(productId);
    // From here HasCooldown applies even within the show time, and CanShow stops treating the show
    // as one to resume.
    GetSave().StartShopOffers[productId].Purchased = true;
}

void ShopOfferWindowManager::OnCompleteQuest(const QuestData* questData, int /*questIndex*/) {
    SetUp();
    const auto* shop = ShopWindowManager::dataManager();
    if (!questData || !shop) return;
    for (const auto& [productId, data] : shop->ShopOfferWindowDatas) {
        if (data.ShowAfterQuestId != questData->QuestId) continue;
        if (data.ShowOnlyWindow) {
            if (NoWindowOpen()) {
                ShopWindowManager::OpenShopOfferWindow(productId, 0);
                continue;
            }
            auto& s = S();
            s.offersOrderOnlyShowWindow = productId;
            // The close handler is added once, however many offers pass through the slot before
            // the windows close.
            if (!s.closeHooked) {
                WindowManager::OnCloseWindow().Add(&OnClose);
                s.closeHooked = true;
            }
            continue;
        }
        // HasCooldown and CanShow both answer false without an entry, so a first show would never
        // pass the test below. The entry also keeps the offer in the periodic check if no icon is
        // free now.
        GetSave().StartShopOffers.try_emplace(productId);
        if (!HasCooldown(productId) && CanShow(productId)) ShowOfferItem(productId, data);
    }
}

void ShopOfferWindowManager::OnCloseWindow(WindowType /*windowType*/) {
    // With several windows open, each close comes here and the offer goes on waiting until none
    // but the battle window is left.
    if (!NoWindowOpen()) return;
    auto& s = S();
    // The slot is emptied and the handler removed before the window opens, so the closing of that
    // window doesn't find the same offer again. The clear is needed because a moved-from string
    // has no guaranteed content.
    const std::string productId = std::move(s.offersOrderOnlyShowWindow);
    s.offersOrderOnlyShowWindow.clear();
    WindowManager::OnCloseWindow().Remove(&OnClose);
    s.closeHooked = false;
    if (!productId.empty()) ShopWindowManager::OpenShopOfferWindow(productId, 0);
}

void ShopOfferWindowManager::CheckShowOffersAfterCooldown() {
    SetUp();
    auto* panel = S().panel.get();
    // With no panel or no free icon nothing could be shown, so the copy and the walk are skipped.
    if (!panel || !panel->GetFreeItem()) return;
    // A copy: a show may add entries.
    const auto entries = GetSave().StartShopOffers;
    for (const auto& [productId, entry] : entries) {
        if (ShownIcon(productId)) continue;
        const auto* data = GetOfferData(productId);
        // A show still running passes both tests, which is how its icon returns after the menu was
        // rebuilt or the game restarted.
        if (!data || HasCooldown(productId) || !CanShow(productId)) continue;
        ShowOfferItem(productId, *data);
    }
}

void ShopOfferWindowManager::AttachPanel(ShopOfferPanel* panel) {
    // Only remembered: the scene is built before the saves are read.
    auto& s = S();
    s.panel = engine::Ref<ShopOfferPanel>(panel);
    s.offers.clear();
}

void ShopOfferWindowManager::DetachPanel(ShopOfferPanel* panel) {
    auto& s = S();
    // A new panel may attach before the old one is destroyed; the late detach must then leave the
    // new panel and its icons in place.
    if (s.panel.get() != panel) return;
    s.panel = {};
    s.offers.clear();
}

}  // namespace qel
