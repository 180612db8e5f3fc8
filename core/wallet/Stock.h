#pragma once
// The player's wallet: one count per resource entity id, saved under "StockSave".
// Every price, reward and refund goes through Add, Take and IsEnough; windows listen to
// the change events. The wallet sets itself up on first use, so its own forwarding
// handlers always run before any window's.
#include "core/analytics/ResourceAnalytic.h"
#include "core/data/CostRecords.h"
#include "engine/Event.h"

#include <boost/describe.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class Stock {
public:
    struct StockSave {
        // Absent in a record that was never written with a wallet in it.
        std::optional<std::map<int, int>> Resources;
        BOOST_DESCRIBE_CLASS(StockSave, (), (Resources), (), ())
    };

    static constexpr const char* SaveKey = "StockSave";

    // (resource id, count), after the wallet changed.
    static engine::Event<int, int>& OnAddResource();
    static engine::Event<int, int>& OnTakeResource();
    // After every add or take event, before the handlers added by others.
    static engine::Event<>& OnUpdateStock();

    static void Initialization();

    static int GetCount(int resourceType);
    // An entry holding 0 counts as present.
    static bool Contains(int resourceType);

    // Adds without a sign check: a negative count lowers the entry, even below 0.
    static void Add(int resourceType, int count, AnalResType source, const std::string& ItemId = "",
                    bool needEvent = true);
    // Nothing at all when the resource has no entry; never leaves a count below 0.
    // Callers check IsEnough first.
    static void Take(int resourceType, int count, AnalResType source, const std::string& ItemId = "",
                     bool needEvent = true);

    // The list forms raise their events per cost themselves, so a Take of a Cost raises
    // OnTakeResource even when there was nothing to take. A null pointer does nothing.
    static void Add(const Cost* cost, AnalResType source, const std::string& ItemId = "", bool needEvent = true);
    static void Add(const Cost& cost, AnalResType source, const std::string& ItemId = "", bool needEvent = true);
    static void Take(const Cost* cost, AnalResType source, const std::string& ItemId = "", bool needEvent = true);
    static void Take(const Cost& cost, AnalResType source, const std::string& ItemId = "", bool needEvent = true);
    static void Add(const CostData* costData, AnalResType source, const std::string& ItemId = "",
                    bool needEvent = true);
    static void Add(const CostData& costData, AnalResType source, const std::string& ItemId = "",
                    bool needEvent = true);
    static void Take(const CostData* costData, AnalResType source, const std::string& ItemId = "",
                     bool needEvent = true);
    static void Take(const CostData& costData, AnalResType source, const std::string& ItemId = "",
                     bool needEvent = true);
    static void Take(const std::vector<Cost>* costList, AnalResType source, const std::string& ItemId = "",
                     bool needEvent = true);
    static void Take(const std::vector<Cost>& costList, AnalResType source, const std::string& ItemId = "",
                     bool needEvent = true);

    // Resource 0 is always enough.
    static bool IsEnough(int resourceType, int count);
    static bool IsEnough(const Cost* cost);
    static bool IsEnough(const Cost& cost);
    // Every cost enough; an empty list is, an absent one is not.
    static bool IsEnough(const std::vector<Cost>* costList);
    static bool IsEnough(const std::vector<Cost>& costList);
    static bool IsEnough(const CostData* costData);
    static bool IsEnough(const CostData& costData);

    static void Save();
    // The wallet as it is now.
    static const std::map<int, int>& Resources();

private:
    static void LoadSave();
};

}  // namespace qel
