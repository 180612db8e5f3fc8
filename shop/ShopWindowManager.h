#pragma once
// The shop's rules: its designer data and caches, the player's shop record, which items show
// and how many units they give, every purchase flow with its bonuses, save and analytics
// line, the new-item notices and the flying icons. A static service; the window and the
// offers call into it. A purchase grants only after it was paid for, and reports whether it was.
#include "core/data/ManagerRecords.h"
#include "engine/Event.h"
#include "shop/data/ShopWindowSave.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qel {

class ShopWindowManager {
public:
    // After any purchase step.
    static engine::Event<>& OnPurchaseUpdate();
    // After a completed purchase with a product id.
    static engine::Event<const std::string&>& OnPurchaseSuccess();
    // Something new appeared, and in which section type.
    static engine::Event<>& OnShopInformNew();
    static engine::Event<ShopWindowTabType>& OnShopInformNewTab();

    // Builds the caches and the notice lists from the shop record.
    static void InitDataManager();
    static const ShopWindowDataManager* dataManager();

    static void LoadSave();
    static ShopWindowSave& CreateDefaultSave();
    static void Save();
    static ShopWindowSave& GetSave();
    // The daily reset of free takes.
    static void OnRefreshTime();
    // The last step of the start-up; until then the shop sells nothing to its askers.
    static void SetInitialized();
    static bool isInitialization();

    // Queries.
    static bool IsCorrectResourceId(int resourceId);
    static bool IsTakeFreeDailyReward(int resourceId);
    static int GetWatchCountFreeDailyReward(int resourceId);
    static bool AlreadyPurchase(const std::string& productId);
    static bool AlreadyGetX2Bonus(ShopWindowTabType tabType);
    static const OrderedMap<int, float>& GetSortedDefaultScales();
    // The first tab (in cache order) that sells id; StarterPack, with a log, when none does.
    static ShopWindowTabType GetTabTypeById(int id);
    static bool IsShopContainsId(int id);
    static bool ContainsShopItemId(int id);
    static bool IsContainsShopCurrentTab(ShopWindowTabType tabType);
    static bool IsContainsShopCurrentTabById(int id);
    // The first section's name of that type over all pages, else the enum name.
    static std::string GetTabName(ShopWindowTabType tabType);
    // The first item of any section with that product id, or none.
    static const ShopWindowTabItemData* FindTabItemData(const std::string& productId);

    // Opens the timed offer window on the first item selling the product; a showTime of 0
    // takes the offer's own. Nothing without an offer record or an item.
    static void OpenShopOfferWindow(const std::string& productId, float showTime);

    // The discount percent of the offer shown now for a product, none without one; the timed
    // offers answer it once they are set up.
    using ShownOfferQuery = std::function<std::optional<int>(const std::string& productId)>;
    static void SetShownOfferQuery(ShownOfferQuery query);
    static std::optional<int> ShownOfferDiscount(const std::string& productId);
    // A pack's price under a discount: whole units, the percent held to 0..100, so no
    // discount ever turns a price negative.
    static int DiscountCost(int cost, int discountPercent);
    // The struck-out price before a discount, only for 0 < p < 100.
    static std::optional<double> OldPrice(double storePrice, int discountPercent);

    // Visibility rule of an item: the new visibility, or none when no rule applies.
    static std::optional<bool> CheckVisible(const ShopWindowTabItemData& data);

    // Quest scale over the item's own table, or the default one when it has none.
    static float GetScale(const std::optional<OrderedMap<int, float>>& itemTable);
    static float GetScale(const OrderedMap<int, float>& table);
    // Counts from a scale: free items round halves to even, cost items take the ceiling,
    // pack entries the ceiling except gems, which are never scaled.
    static int FreeCount(float count, float scale);
    static int CostCount(float count, float scale);
    static int PackEntryCount(int id, int count, float scale);

    // Recorders.
    static void OnlyOnePurchase(const std::string& productId);
    static void FirstX2BonusPurchase(ShopWindowTabType tabType);
    static void PurchaseNoAds();

    // Purchases. The paying ones answer whether they paid; refused ones change nothing.
    static bool PurchaseFree(int resourceId, int count);
    static bool PurchaseCost(ShopWindowTabType tabType, const std::string& productId, int resourceId, int count,
                             int costResourceId, int costCount, bool firstX2Bonus);
    static void PurchasePrice(ShopWindowTabType tabType, const std::string& productId, int resourceId, int count,
                              bool firstX2Bonus);
    static void PurchaseBig(const OrderedMap<int, int>* itemsIdCount, float scaleCount, bool offerAnim);
    static bool PurchaseBigCost(ShopWindowTabType tabType, const std::string& productId,
                                const OrderedMap<int, int>& dataPackIdCount, int costResourceId, int costCount,
                                float scaleCount, bool offerAnim);
    static void PurchaseAdditional(AdditionalPurchaseType type, int id);
    static void SaveGameAfterPurchase(const std::string& productId);

    // Whole flows of one item, on data captured when the player pressed, so a refilled view
    // or a closed window changes nothing. `window` names the analytics line's window.
    static bool ConfirmCostPurchase(ShopWindowTabType tabType, const ShopWindowTabItemData& data, int count,
                                    const std::string& window);
    static bool ConfirmBigCostPurchase(ShopWindowTabType tabType, const ShopWindowTabItemData& data, int price,
                                       float scale, bool offerAnim, const std::string& window);
    static bool DeliverPricePurchase(ShopWindowTabType tabType, const ShopWindowTabItemData& data,
                                     const std::string& window);
    static bool DeliverBigPricePurchase(ShopWindowTabType tabType, const ShopWindowTabItemData& data, float scale,
                                        bool offerAnim, const std::string& window);
    // "ShopPurchase" with its four values.
    static void SendPurchaseEvent(bool real, const std::string& window, ShopWindowTabType tabType,
                                  const ShopWindowTabItemData& data);

    // Flying icons to the need-resource counter of id, else to the shop window's bag.
    static void PlayPurchaseAnimation(int id, int count);
    static int IconCount(int count);
    // Runs to the bag that have not landed yet.
    static int animStartCount();

    // Handlers of the notices.
    static void OnAddResource(int id, int count);
    static void OnCompleteQuest(const QuestData* questData, int questIndex);
    static const std::vector<int>& OpenByContainsInform();
    static const std::vector<int>& OpenByQuestsInform();

    using TabIds = std::vector<std::pair<ShopWindowTabType, std::vector<int>>>;
    static const TabIds& cacheShopWindowResourcesIds();
};

}  // namespace qel
