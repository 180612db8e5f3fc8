/*
 * Holds the shop's rules and its saved record, and carries out purchases. InitDataManager indexes
 * the shop data by tab and notes which items still wait for a resource or a quest, and the hooks
 * on those systems announce them when they open. A purchase runs in layers: the Confirm and
 * Deliver methods refuse sold-out products, call a Purchase method that moves resources and starts
 * the icons, then record, save and report it. All state lives in one global object, and changes to
 * the record stay in memory until the save event writes them.
 */
#include "shop/ShopWindowManager.h"

#include "core/analytics/MyAnalytics.h"
#include "core/app/ApplicationLoader.h"
#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "inventory/InventoryManager.h"
#include "progression/QuestManager.h"
#include "shop/windows/ShopOfferWindow.h"
#include "shop/windows/ShopWindow.h"
#include "ui/widgets/FlyResourcesAnim.h"
#include "ui/widgets/WindowsNeedResourcePanel.h"
#include "ui/windows/WindowManager.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <cmath>

namespace qel {
namespace {

// Its address serves as the owner of the hooks below; the value is not used.
const int kHookTag = 0;

struct ShopState {
    ShopWindowSave save;
    std::shared_ptr<const ShopWindowDataManager> dataManager;
    // Tabs in the order the data lists them, each with its item ids without repeats. Lookups by id
    // return the first tab that has it.
    ShopWindowManager::TabIds cache;
    OrderedMap<int, float> sortedDefaultScales;
    std::vector<int> openByContainsInform;
    // Holds quest ids, unlike the list above, which holds item ids. One quest appears once for
    // each item waiting on it.
    std::vector<int> openByQuestsInform;
    bool isInitialization = false;
    // Flights to the shop's bag that have not reported back yet; the bag stays visible while this
    // is above zero.
    int animStartCount = 0;
    engine::Event<> onPurchaseUpdate;
    engine::Event<const std::string&> onPurchaseSuccess;
    engine::Event<> onShopInformNew;
    engine::Event<ShopWindowTabType> onShopInformNewTab;
    ShopWindowManager::ShownOfferQuery shownOffer;
};
ShopState& S() { return engine::Global<ShopState>(); }

template <class V, class T>
bool Holds(const std::vector<V>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Takes its own copy, so the source table keeps its order. The stable sort leaves entries of equal
// value in the order they had.
OrderedMap<int, float> SortedByValue(OrderedMap<int, float> table) {
    std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.Value < b.Value; });
    return table;
}

ShopWindow* Window() { return WindowManager::GetWindow<ShopWindow>(WindowType::ShopWindow); }

// An id with no entity simply counts as not being equipment, and the caller then treats it as a
// plain resource.
bool IsEquipment(int id) {
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(id);
    return entity && EntitiesDataManager::HasComponent<EquipmentTypeComponent>(entity);
}

}  // namespace

engine::Event<>& ShopWindowManager::OnPurchaseUpdate() { return S().onPurchaseUpdate; }
engine::Event<const std::string&>& ShopWindowManager::OnPurchaseSuccess() { return S().onPurchaseSuccess; }
engine::Event<>& ShopWindowManager::OnShopInformNew() { return S().onShopInformNew; }
engine::Event<ShopWindowTabType>& ShopWindowManager::OnShopInformNewTab() { return S().onShopInformNewTab; }

// ---------------------------------------------------------------- data and notices

void ShopWindowManager::InitDataManager() {
    // The derived lists are cleared first, so a repeated call rebuilds them without duplicates.
    auto& s = S();
    s.dataManager = EntitiesDataManager::GetManagerData<ShopWindowDataManager>();
    s.cache.clear();
    s.openByContainsInform.clear();
    s.openByQuestsInform.clear();
    s.sortedDefaultScales.clear();
    if (!s.dataManager) {
        engine::Log::Error("ShopWindowManager => InitDataManager: no ShopWindowDataManager");
        return;
    }
    for (const auto& page : s.dataManager->ShopWindowDatas)
        for (const auto& tab : page.TabDatas) {
            // The same tab type may occur on several pages; its ids are then gathered under one
            // entry.
            auto it = std::find_if(s.cache.begin(), s.cache.end(), [&](const auto& e) { return e.first == tab.TabType; });
            if (it == s.cache.end()) {
                s.cache.push_back({tab.TabType, {}});
                it = std::prev(s.cache.end());
            }
            for (const auto& item : tab.TabItemDatas) {
                if (!Holds(it->second, item.Id)) it->second.push_back(item.Id);
                // Just the items with exactly one opening condition are put on a waiting list.
                // Items with both conditions or with none are not announced, and neither are those
                // whose condition is already met.
                if (item.OpenByContains && item.OpenByQuestComplete == 0) {
                    if (!Holds(s.openByContainsInform, item.Id) && !Stock::Contains(item.Id))
                        s.openByContainsInform.push_back(item.Id);
                } else if (item.OpenByQuestComplete != 0 && !item.OpenByContains) {
                    if (!QuestManager::IsCompleteQuest(item.OpenByQuestComplete))
                        s.openByQuestsInform.push_back(item.OpenByQuestComplete);
                }
            }
        }
    // Hooked once each, and only while something waits.
    Stock::OnAddResource().Remove(&kHookTag);
    if (!s.openByContainsInform.empty())
        Stock::OnAddResource().Add(&kHookTag, [](int id, int count) { OnAddResource(id, count); });
    QuestManager::OnCompleteQuest().Remove(&kHookTag);
    if (!s.openByQuestsInform.empty())
        QuestManager::OnCompleteQuest().Add(&kHookTag,
                                            [](const QuestData* q, int index) { OnCompleteQuest(q, index); });
    // Sorted once here, because GetScale depends on ascending values and is given this table
    // directly.
    s.sortedDefaultScales = SortedByValue(s.dataManager->DefaultScaleByQuest);
}

const ShopWindowDataManager* ShopWindowManager::dataManager() { return S().dataManager.get(); }

void ShopWindowManager::OnAddResource(int id, int /*count*/) {
    auto& list = S().openByContainsInform;
    // Walks backwards so that erasing an entry does not shift the ones still to be visited.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        if (list[static_cast<std::size_t>(i)] != id) continue;
        // The tab is announced while the item is still on the waiting list; the general notice
        // follows after its removal.
        OnShopInformNewTab().Invoke(GetTabTypeById(id));
        list.erase(list.begin() + i);
        OnShopInformNew().Invoke();
    }
}

void ShopWindowManager::OnCompleteQuest(const QuestData* questData, int /*questIndex*/) {
    if (!questData) return;
    auto& list = S().openByQuestsInform;
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        if (list[static_cast<std::size_t>(i)] != questData->QuestId) continue;
        // Removed before the notice, so listeners see the shortened list. If three items wait for
        // the same quest, its completion raises the notice three times.
        list.erase(list.begin() + i);
        OnShopInformNew().Invoke();
    }
}

const std::vector<int>& ShopWindowManager::OpenByContainsInform() { return S().openByContainsInform; }
const std::vector<int>& ShopWindowManager::OpenByQuestsInform() { return S().openByQuestsInform; }

// ---------------------------------------------------------------- record

void ShopWindowManager::LoadSave() {
    // An existing record replaces the one in memory as a whole; the defaults are used only when
    // none was stored.
    if (SaveLoadDataManager::Contains(ShopWindowSave::SaveKey))
        S().save = SaveLoadDataManager::Load<ShopWindowSave>(ShopWindowSave::SaveKey);
    else
        CreateDefaultSave();
}

// The keys listed here decide which resources have a free reward at all: a resource without an
// entry is refused by PurchaseFree. The new record is not written to storage by this call.
ShopWindowSave& ShopWindowManager::CreateDefaultSave() {
    ShopWindowSave save;
    save.ShopFreeDailyRewards = {{StaticIds::Gem, 0}, {StaticIds::Gold, 0}, {StaticIds::Wood, 0}, {StaticIds::Crystal, 0}};
    S().save = std::move(save);
    return S().save;
}

void ShopWindowManager::Save() { SaveLoadDataManager::Save(ShopWindowSave::SaveKey, S().save); }
ShopWindowSave& ShopWindowManager::GetSave() { return S().save; }

// Resets the free-reward counters alone; one-time purchases, used bonuses and the ad removal are
// kept.
void ShopWindowManager::OnRefreshTime() {
    S().save.ShopFreeDailyRewards = {
        {StaticIds::Gem, 0}, {StaticIds::Gold, 0}, {StaticIds::Wood, 0}, {StaticIds::Crystal, 0}};
}

void ShopWindowManager::SetInitialized() { S().isInitialization = true; }
bool ShopWindowManager::isInitialization() { return S().isInitialization; }

// ---------------------------------------------------------------- queries

namespace {
// Returns a pointer into the saved record, or null for a resource without a free reward. The
// pointer must not be kept, since OnRefreshTime replaces the entries.
OrderedEntry<int, int>* FreeEntry(int resourceId) {
    auto& map = S().save.ShopFreeDailyRewards;
    auto it = std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.Key == resourceId; });
    return it == map.end() ? nullptr : &*it;
}
}  // namespace

bool ShopWindowManager::IsCorrectResourceId(int resourceId) { return FreeEntry(resourceId) != nullptr; }

bool ShopWindowManager::IsTakeFreeDailyReward(int resourceId) {
    const auto* e = FreeEntry(resourceId);
    return e && e->Value > 0;
}

// Gives 0 both for a reward not taken yet and for an unknown resource; IsCorrectResourceId tells
// the two apart.
int ShopWindowManager::GetWatchCountFreeDailyReward(int resourceId) {
    const auto* e = FreeEntry(resourceId);
    return e ? e->Value : 0;
}

bool ShopWindowManager::AlreadyPurchase(const std::string& productId) {
    return Holds(S().save.OnlyOnePurchases, productId);
}

bool ShopWindowManager::AlreadyGetX2Bonus(ShopWindowTabType tabType) {
    return Holds(S().save.FirstX2BonusPurchases, tabType);
}

const OrderedMap<int, float>& ShopWindowManager::GetSortedDefaultScales() { return S().sortedDefaultScales; }

// An unknown id is logged and answered with the starter pack tab, so callers always get a tab to
// open. Use IsShopContainsId to ask without the error.
ShopWindowTabType ShopWindowManager::GetTabTypeById(int id) {
    for (const auto& [tab, ids] : S().cache)
        if (Holds(ids, id)) return tab;
    engine::Log::Error("ShopWindowManager => GetTabTypeById: {0} not contains in cacheShopWindowResourcesIds", id);
    return ShopWindowTabType::StarterPack;
}

bool ShopWindowManager::IsShopContainsId(int id) {
    // Before the start-up is finished the answer is false, even if the index has already been
    // filled.
    if (!S().isInitialization) return false;
    for (const auto& entry : S().cache)
        if (Holds(entry.second, id)) return true;
    return false;
}

// True when the item is both listed in the shop and present in the stock.
bool ShopWindowManager::ContainsShopItemId(int id) { return IsShopContainsId(id) && Stock::Contains(id); }

bool ShopWindowManager::IsContainsShopCurrentTab(ShopWindowTabType tabType) {
    auto* window = Window();
    return window && window->IsCurrentTabTypeIsActive(tabType);
}

// Searches the index itself instead of calling GetTabTypeById, so an unknown id gives false and
// not the fallback tab.
bool ShopWindowManager::IsContainsShopCurrentTabById(int id) {
    for (const auto& [tab, ids] : S().cache)
        if (Holds(ids, id)) return IsContainsShopCurrentTab(tab);
    return false;
}

std::string ShopWindowManager::GetTabName(ShopWindowTabType tabType) {
    if (const auto* data = dataManager())
        for (const auto& page : data->ShopWindowDatas)
            for (const auto& tab : page.TabDatas)
                if (tab.TabType == tabType) return tab.Name;
    // Without a name in the data, the enum value's own name is used, and for a value outside the
    // described ones its number as text.
    const char* name = boost::describe::enum_to_string(tabType, nullptr);
    return name ? name : std::to_string(static_cast<int>(tabType));
}

// The result points into the loaded shop data and is valid only as long as that data is held. If
// several items share the product id, the first in page order is returned.
const ShopWindowTabItemData* ShopWindowManager::FindTabItemData(const std::string& productId) {
    if (const auto* data = dataManager())
        for (const auto& page : data->ShopWindowDatas)
            for (const auto& tab : page.TabDatas)
                for (const auto& item : tab.TabItemDatas)
                    if (item.ProductId == productId) return &item;
    return nullptr;
}

// Opens nothing unless the product has both an offer record and an item in some tab, because the
// window needs the two together.
void ShopWindowManager::OpenShopOfferWindow(const std::string& productId, float showTime) {
    const auto* data = dataManager();
    if (!data) return;
    auto offer = data->ShopOfferWindowDatas.find(productId);
    if (offer == data->ShopOfferWindowDatas.end()) return;
    for (const auto& page : data->ShopWindowDatas)
        for (const auto& tab : page.TabDatas)
            for (const auto& item : tab.TabItemDatas) {
                if (item.ProductId != productId) continue;
                auto* window = WindowManager::GetWindow<ShopOfferWindow>(WindowType::ShopOfferWindow);
                if (!window) {
                    engine::Log::Warning("ShopWindowManager => OpenShopOfferWindow: no offer window for {0}", productId);
                    return;
                }
                // A show time of 0 means the one from the offer record; another value overrides
                // it. The analytics event below is sent only when there was a window to open.
                window->OpenWindowData(item, offer->second, tab.TabType, showTime == 0 ? offer->second.ShowTime : showTime);
                MyAnalytics::CustomEvent("ShopOfferWindow", {{"ProductId", item.ProductId}});
                return;
            }
}

// Answers in three ways: true, false, or no value when the item has no rule that applies, which
// leaves the decision to the caller. The order of the checks sets their priority. A one-time
// product already bought is hidden whatever else holds. A bought prerequisite product then shows
// the item even if its resource or quest condition fails, and also skips the closing rule.
std::optional<bool> ShopWindowManager::CheckVisible(const ShopWindowTabItemData& data) {
    std::optional<bool> shown;
    const bool quest = data.OpenByQuestComplete != 0;
    if (data.OpenByContains && quest)
        shown = Stock::Contains(data.Id) && QuestManager::IsCompleteQuest(data.OpenByQuestComplete);
    else if (data.OpenByContains)
        shown = Stock::Contains(data.Id);
    else if (quest)
        shown = QuestManager::IsCompleteQuest(data.OpenByQuestComplete);
    if (data.OnlyOnePurchase && AlreadyPurchase(data.ProductId)) return false;
    if (!data.OpenIfProductPurchase.empty()) {
        if (AlreadyPurchase(data.OpenIfProductPurchase)) return true;
        // The required product is not bought, so a met resource or quest condition is not enough.
        shown = false;
    }
    if (!data.CloseIfProductPurchase.empty() && AlreadyPurchase(data.CloseIfProductPurchase)) shown = false;
    return shown;
}

void ShopWindowManager::SetShownOfferQuery(ShownOfferQuery query) { S().shownOffer = std::move(query); }

std::optional<int> ShopWindowManager::ShownOfferDiscount(const std::string& productId) {
    const auto& query = S().shownOffer;
    // With no query installed there is no discount to report.
    return query ? query(productId) : std::nullopt;
}

// The division drops the fraction in favour of the buyer: 99 with 15 percent off is 8415 / 100, so
// 84. A discount outside 0 to 100 is clamped. The multiplication comes first, so the cost times
// 100 has to fit in an int.
int ShopWindowManager::DiscountCost(int cost, int discountPercent) {
    const int p = std::clamp(discountPercent, 0, 100);
    return cost * (100 - p) / 100;
}

// Works back from the discounted price: 8.00 at 20 percent off gives 8.00 / 0.8 + 0.01 = 10.01. At
// 0 percent there is nothing to strike out, and 100 percent would divide by zero, so both return
// no value.
std::optional<double> ShopWindowManager::OldPrice(double storePrice, int discountPercent) {
    if (discountPercent <= 0 || discountPercent >= 100) return std::nullopt;
    return storePrice / ((100.0 - discountPercent) / 100.0) + 0.01;
}

// ---------------------------------------------------------------- scale and counts

float ShopWindowManager::GetScale(const std::optional<OrderedMap<int, float>>& itemTable) {
    // An item's own table takes the place of the default one even when it is empty, in which case
    // the scale is 0. It is sorted on each call, as the data keeps it in its own order.
    if (itemTable) return GetScale(SortedByValue(*itemTable));
    return GetScale(S().sortedDefaultScales);
}

// Expects ascending values, so the last completed quest in the loop has the highest scale. With 1,
// 1.5 and 2 tied to three quests of which the first two are done, the result is 1.5; with none
// done it is the smallest value, 1.
float ShopWindowManager::GetScale(const OrderedMap<int, float>& sorted) {
    if (sorted.empty()) return 0;
    float scale = 0;
    for (const auto& e : sorted)
        if (QuestManager::IsCompleteQuest(e.Key)) scale = e.Value;
    return scale == 0 ? sorted.front().Value : scale;
}

int ShopWindowManager::FreeCount(float count, float scale) {
    // nearbyint rounds in the current mode, which is to nearest with halves to even.
    return static_cast<int>(std::nearbyint(count * scale));
}

// Rounds up where FreeCount rounds to the nearest: 5 at a scale of 0.5 is 2.5, which gives 3 here
// and 2 there.
int ShopWindowManager::CostCount(float count, float scale) { return static_cast<int>(std::ceil(count * scale)); }

// Gems are never scaled. At a scale of 1.5, a pack entry of 3 gems stays 3, while 3 gold become
// 4.5 and are rounded up to 5.
int ShopWindowManager::PackEntryCount(int id, int count, float scale) {
    if (id == StaticIds::Gem) return count;
    return static_cast<int>(std::ceil(static_cast<float>(count) * scale));
}

// ---------------------------------------------------------------- recorders

void ShopWindowManager::OnlyOnePurchase(const std::string& productId) {
    auto& list = S().save.OnlyOnePurchases;
    // Recording the same product again changes nothing, so the list keeps one entry for each.
    if (!Holds(list, productId)) list.push_back(productId);
}

void ShopWindowManager::FirstX2BonusPurchase(ShopWindowTabType tabType) {
    auto& list = S().save.FirstX2BonusPurchases;
    // The bonus is tracked by tab and not by product, so one bonus purchase uses it up for the
    // whole tab.
    if (!Holds(list, tabType)) list.push_back(tabType);
}

void ShopWindowManager::PurchaseNoAds() { S().save.NoAds = true; }

// ---------------------------------------------------------------- purchases

bool ShopWindowManager::PurchaseFree(int resourceId, int count) {
    // A resource without a free entry is refused before anything changes. The counter records how
    // often the reward was taken; this method sets no limit of its own, so the caller decides
    // whether a take is still allowed.
    auto* entry = FreeEntry(resourceId);
    if (!entry) return false;
    entry->Value += 1;
    Stock::Add(resourceId, count, AnalResType::InAppPurchase);
    PlayPurchaseAnimation(resourceId, count);
    OnPurchaseUpdate().Invoke();
    return true;
}

bool ShopWindowManager::PurchaseCost(ShopWindowTabType tabType, const std::string& /*productId*/, int resourceId,
                                     int count, int costResourceId, int costCount, bool firstX2Bonus) {
    // Nothing is sold for nothing, and nothing given that was not paid for.
    if (count <= 0 || !Stock::IsEnough(costResourceId, costCount)) return false;
    // The bonus has to be tested before it is recorded below, or it would never apply. The first
    // purchase of 50 on a tab gives 100, the next one 50.
    if (firstX2Bonus && !AlreadyGetX2Bonus(tabType)) count *= 2;
    Stock::Add(resourceId, count, AnalResType::InAppPurchase);
    Stock::Take(costResourceId, costCount, AnalResType::InAppPurchase);
    if (firstX2Bonus) FirstX2BonusPurchase(tabType);
    PlayPurchaseAnimation(resourceId, count);
    OnPurchaseUpdate().Invoke();
    return true;
}

// For purchases paid with real money: it takes nothing from the wallet and cannot refuse. The
// bonus works as in PurchaseCost.
void ShopWindowManager::PurchasePrice(ShopWindowTabType tabType, const std::string& /*productId*/, int resourceId,
                                      int count, bool firstX2Bonus) {
    if (firstX2Bonus && !AlreadyGetX2Bonus(tabType)) count *= 2;
    Stock::Add(resourceId, count, AnalResType::InAppPurchase);
    if (firstX2Bonus) FirstX2BonusPurchase(tabType);
    PlayPurchaseAnimation(resourceId, count);
    OnPurchaseUpdate().Invoke();
}

// Gives out the contents of a pack without asking for payment, so callers settle that first. A
// null pack does nothing and raises no event. With offerAnim set, this method starts no flights.
void ShopWindowManager::PurchaseBig(const OrderedMap<int, int>* itemsIdCount, float scaleCount, bool offerAnim) {
    if (!itemsIdCount) return;
    for (const auto& [id, count] : *itemsIdCount) {
        if (IsEquipment(id)) {
            // Equipment goes into the inventory piece by piece, and the count is rounded up: 1
            // piece at a scale of 1.5 becomes 2 separate items.
            const int n = static_cast<int>(std::ceil(static_cast<float>(count) * scaleCount));
            for (int i = 0; i < n; ++i) InventoryManager::Add(id, 0);
            if (!offerAnim) PlayPurchaseAnimation(id, n);
        } else {
            const int c = PackEntryCount(id, count, scaleCount);
            Stock::Add(id, c, AnalResType::InAppPurchase);
            if (!offerAnim) PlayPurchaseAnimation(id, c);
        }
    }
    OnPurchaseUpdate().Invoke();
}

bool ShopWindowManager::PurchaseBigCost(ShopWindowTabType tabType, const std::string& /*productId*/,
                                        const OrderedMap<int, int>& dataPackIdCount, int costResourceId,
                                        int costCount, float scaleCount, bool offerAnim) {
    // The whole pack is checked before payment. A single entry that would come to zero or less
    // refuses the purchase, so nobody pays for a pack with an empty entry.
    for (const auto& [id, count] : dataPackIdCount)
        if (PackEntryCount(id, count, scaleCount) <= 0) return false;
    // A negative price is treated as 0, both in this test and in the payment, so it can never add
    // to the wallet.
    if (!Stock::IsEnough(costResourceId, std::max(costCount, 0))) return false;
    // Paid before anything is given.
    Stock::Take(costResourceId, std::max(costCount, 0), AnalResType::InAppPurchase);
    PurchaseBig(&dataPackIdCount, scaleCount, offerAnim);
    FirstX2BonusPurchase(tabType);
    OnPurchaseUpdate().Invoke();
    return true;
}

void ShopWindowManager::PurchaseAdditional(AdditionalPurchaseType type, int id) {
    switch (type) {
        // Returns past the event at the end, since nothing was bought.
        case AdditionalPurchaseType::None:
            return;
        case AdditionalPurchaseType::NoAds:
            PurchaseNoAds();
            break;
        case AdditionalPurchaseType::OpenClass:
            PlayPurchaseAnimation(id, 1);
            break;
    }
    OnPurchaseUpdate().Invoke();
}

// Listeners hear of the product before the save event goes out, so what they change can still be
// part of that save. An empty product id skips the notice but not the save.
void ShopWindowManager::SaveGameAfterPurchase(const std::string& productId) {
    if (!productId.empty()) OnPurchaseSuccess().Invoke(productId);
    ApplicationLoader::CallSaveEvent();
}

// ---------------------------------------------------------------- whole flows

namespace {
void ApplyAdditional(const ShopWindowTabItemData& data) {
    for (const auto& [type, id] : data.AdditionalPurchaseId) ShopWindowManager::PurchaseAdditional(type, id);
}
// A once-only product bought already is never sold again, however the request came.
bool SoldOut(const ShopWindowTabItemData& data) {
    return data.OnlyOnePurchase && ShopWindowManager::AlreadyPurchase(data.ProductId);
}
}  // namespace

bool ShopWindowManager::ConfirmCostPurchase(ShopWindowTabType tabType, const ShopWindowTabItemData& data, int count,
                                            const std::string& window) {
    // Checked before the payment, so a repeated request costs the player nothing.
    if (SoldOut(data)) return false;
    if (!PurchaseCost(tabType, data.ProductId, data.Id, count, data.Cost.ResourceType, data.Cost.Count, data.NeedBonusX2))
        return false;
    // Reached only after a successful payment. The product is recorded before the save, so the
    // stored game holds the goods and the purchase mark together.
    ApplyAdditional(data);
    if (data.OnlyOnePurchase) OnlyOnePurchase(data.ProductId);
    SaveGameAfterPurchase(data.ProductId);
    SendPurchaseEvent(false, window, tabType, data);
    return true;
}

// The caller supplies the final price and scale; the price in the data is not consulted here, only
// its resource type. A refused payment leaves the record and the analytics untouched.
bool ShopWindowManager::ConfirmBigCostPurchase(ShopWindowTabType tabType, const ShopWindowTabItemData& data,
                                               int price, float scale, bool offerAnim, const std::string& window) {
    if (SoldOut(data)) return false;
    if (!PurchaseBigCost(tabType, data.ProductId, data.PackIdCount, data.Cost.ResourceType, price, scale, offerAnim))
        return false;
    if (data.OnlyOnePurchase) OnlyOnePurchase(data.ProductId);
    ApplyAdditional(data);
    SaveGameAfterPurchase(data.ProductId);
    SendPurchaseEvent(false, window, tabType, data);
    return true;
}

// Hands over goods the store has already charged for, so there is no wallet check, and a sold-out
// product is the one reason to return false.
bool ShopWindowManager::DeliverPricePurchase(ShopWindowTabType tabType, const ShopWindowTabItemData& data,
                                             const std::string& window) {
    if (SoldOut(data)) return false;
    if (data.OnlyOnePurchase) OnlyOnePurchase(data.ProductId);
    // The count in the data may be fractional and is rounded up, so 2.5 is delivered as 3.
    PurchasePrice(tabType, data.ProductId, data.Id, static_cast<int>(std::ceil(data.Count)), data.NeedBonusX2);
    SaveGameAfterPurchase(data.ProductId);
    SendPurchaseEvent(true, window, tabType, data);
    return true;
}

bool ShopWindowManager::DeliverBigPricePurchase(ShopWindowTabType /*tabType*/, const ShopWindowTabItemData& data,
                                                float scale, bool offerAnim, const std::string& window) {
    if (SoldOut(data)) return false;
    if (data.OnlyOnePurchase) OnlyOnePurchase(data.ProductId);
    ApplyAdditional(data);
    // The pack's contents go out with the scale the caller passed; the mark and the extras are set
    // before, and the save comes after all of them.
    PurchaseBig(&data.PackIdCount, scale, offerAnim);
    SaveGameAfterPurchase(data.ProductId);
    // The tab given here does not show in the event, because a real purchase is identified by its
    // store id alone.
    SendPurchaseEvent(true, window, ShopWindowTabType::StarterPack, data);
    return true;
}

// Chooses the id that identifies the sale. Real purchases use the store id. Game-currency
// purchases on the resources tab use the number of the resource, and on other tabs the product id,
// or the title if that is empty.
void ShopWindowManager::SendPurchaseEvent(bool real, const std::string& window, ShopWindowTabType tabType,
                                          const ShopWindowTabItemData& data) {
    std::string id;
    if (real)
        id = data.AndroidProductId;
    else if (tabType == ShopWindowTabType::Resources)
        id = std::to_string(data.Id);
    else
        id = data.ProductId.empty() ? data.Title : data.ProductId;
    MyAnalytics::CustomEvent("ShopPurchase", {{"Currency", real ? "Real" : "Game"},
                                              {"Window", window},
                                              {"Id", id},
                                              {"QuestId", QuestManager::GetCurrentQuestId()}});
}

// ---------------------------------------------------------------- flying icons

int ShopWindowManager::IconCount(int count) { return FlyResourcesAnim::IconCount(count); }

int ShopWindowManager::animStartCount() { return S().animStartCount; }

// Chooses where the icons land. If the resource panel has a counter for this id, they fly there
// and the bag stays out of it; otherwise they go to the bag of the shop window. With neither
// present nothing flies, which does not affect the purchase itself.
void ShopWindowManager::PlayPurchaseAnimation(int id, int count) {
    // A count of 0 flies nothing and leaves the bag's counter alone, so the bag can hide.
    if (count <= 0) return;
    // Held as a reference and tested again on landing, because the panel may be gone by then.
    engine::Ref<NeedResourceItem> counter;
    if (auto* panel = WindowsNeedResourcePanel::Instance()) counter = panel->GetItem(id);
    if (auto* item = counter.get()) {
        FlyResourcesAnim::PlayFlyResourceAnim(id, count, item->transform(), item->transform()->position(), {},
                                              [counter] {
                                                  if (auto* c = counter.get()) c->PlayPumpAnim();
                                              });
        return;
    }
    auto* window = Window();
    if (!window) return;
    // Counted before the flight starts, so its callback always has a matching entry to take away.
    S().animStartCount += 1;
    window->ShowBag();
    engine::Ref<ShopWindow> shop(window);
    FlyResourcesAnim::PlayFlyResourceAnim(
        id, count, window->transform(), window->BagPosition(),
        [shop] {
            auto& s = S();
            // Lowered even if the window has been destroyed, so the count cannot get stuck. When a
            // pack sends two flights the count goes 2, 1, 0, and the bag is hidden only at the
            // last step.
            s.animStartCount -= 1;
            if (s.animStartCount <= 0)
                if (auto* w = shop.get()) w->HideBag();
        },
        [shop] {
            if (auto* w = shop.get()) w->PumpBag();
        });
}

const ShopWindowManager::TabIds& ShopWindowManager::cacheShopWindowResourcesIds() { return S().cache; }

}  // namespace qel
