#pragma once
// One flow record per wallet change, merged and sent as resource events at every save.
#include <boost/describe.hpp>

#include <map>
#include <string>
#include <vector>

namespace qel {

enum class AnalCurrencyType { Coin = 0, rewardTicket = 1, Resource = 2, ad = 3, money = 4, levelPoint = 5, arenaPoint = 6 };
BOOST_DESCRIBE_ENUM(AnalCurrencyType, Coin, rewardTicket, Resource, ad, money, levelPoint, arenaPoint)

// The reason of a wallet change.
enum class AnalResType {
    None = 0, CollectResource = 1, EnemyDeath = 2, changeResources = 3, OpenTile = 4, PlayerUpgrade = 5,
    QuestComplete = 6, PlayerActivity = 7, InAppPurchase = 8, Building = 9, offlineResources = 10, Arena = 11,
    Dungeon = 12, RewardedAd = 13, DefensiveBuilding = 14, Lab = 15
};
BOOST_DESCRIBE_ENUM(AnalResType, None, CollectResource, EnemyDeath, changeResources, OpenTile, PlayerUpgrade,
                    QuestComplete, PlayerActivity, InAppPurchase, Building, offlineResources, Arena, Dungeon,
                    RewardedAd, DefensiveBuilding, Lab)

struct ResourceEventData {
    int FlowType = 1;  // 1 source, 2 sink
    AnalCurrencyType CurrencyType = AnalCurrencyType::Coin;
    int Amount = 0;
    AnalResType ResourceItemType = AnalResType::None;
    std::string ItemId;

    bool IsMatch(const ResourceEventData& o) const {
        return CurrencyType == o.CurrencyType && ResourceItemType == o.ResourceItemType && FlowType == o.FlowType &&
               ItemId == o.ItemId;
    }
    std::map<std::string, std::string> ToDictionary() const;
};
BOOST_DESCRIBE_STRUCT(ResourceEventData, (), (FlowType, CurrencyType, Amount, ResourceItemType, ItemId))

class ResourceAnalytic {
public:
    // Called by the wallet for every change whose reason is not None.
    static void AddEvent(int resourceType, int count, AnalResType source, const std::string& itemId, bool isSinkEvent);
    static void AddEvent(const ResourceEventData& eventData);
    // Merges the pending records and sends them; runs on every save event.
    static void SendData();
    static std::vector<ResourceEventData> Merge(const std::vector<ResourceEventData>& records);
    static void CheckData(const std::vector<ResourceEventData>& mergedData);
    static const std::vector<ResourceEventData>& pending();

private:
    static void EnsureSetUp();
};

}  // namespace qel
