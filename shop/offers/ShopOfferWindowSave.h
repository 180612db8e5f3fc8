#pragma once
// The player's record of the timed offers: per product, when its last show began, how many
// shows it had and whether the last one ended in a purchase.
#include <boost/describe.hpp>

#include <map>
#include <string>

namespace qel {

struct ShopOfferWindowSaveData {
    double StartTime = 0;  // UTC Unix seconds; 0 for an entry that never showed
    int ShowCount = 0;
    bool Purchased = false;
    bool operator==(const ShopOfferWindowSaveData&) const = default;
};
BOOST_DESCRIBE_STRUCT(ShopOfferWindowSaveData, (), (StartTime, ShowCount, Purchased))

struct ShopOfferWindowSave {
    static constexpr const char* SaveKey = "ShopOfferWindowSave";
    std::map<std::string, ShopOfferWindowSaveData> StartShopOffers;  // by product id, walked in key order
    bool operator==(const ShopOfferWindowSave&) const = default;
};
BOOST_DESCRIBE_STRUCT(ShopOfferWindowSave, (), (StartShopOffers))

}  // namespace qel
