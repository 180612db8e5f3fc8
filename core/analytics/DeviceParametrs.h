#pragma once
// Device figures for analytics, plus the receipt records of store purchases.
#include "engine/Object.h"

#include <boost/describe.hpp>

#include <string>

namespace qel {

class DeviceParametrs : public engine::Component {
public:
    // Battery in per cent: 100 off Android; -1 when Android does not report it.
    static float GetBatteryLevel();
};

// Placed in scenes for the analytics set-up; has no behaviour of its own.
class AnalyticsInit : public engine::Component {};

struct Receipt {
    std::string Store;
    std::string TransactionID;
    std::string Payload;
};
BOOST_DESCRIBE_STRUCT(Receipt, (), (Store, TransactionID, Payload))

struct PayloadAndroid {
    std::string json;
    std::string signature;
};
BOOST_DESCRIBE_STRUCT(PayloadAndroid, (), (json, signature))

}  // namespace qel
