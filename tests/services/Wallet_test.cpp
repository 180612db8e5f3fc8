/*
 * Tests the resource wallet: adds and takes, the events and analytics they raise, the
 * affordability checks and the saved record. The table test runs each case from a saved starting
 * wallet through one action, then compares the counts, the order of the events and the analytics
 * flows. The other tests start without a record, with one that has no resources, or from what an
 * earlier run saved. The wallet is static, so a restart is played by resetting the statics and
 * pointing Storage at the same folder again.
 */
#include "core/analytics/ResourceAnalytic.h"
#include "core/app/ApplicationLoader.h"
#include "core/data/CostRecords.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "engine/Statics.h"
#include "engine/Storage.h"
#include "tests/support/Fresh.h"

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace qel {
namespace {

using test::Fresh;
constexpr int Gold = StaticIds::Gold;
constexpr int Gem = StaticIds::Gem;
constexpr auto Reason = AnalResType::QuestComplete;

// What a window subscribed after start-up sees, in order.
struct Listener {
    // The three kinds of event share one list, so a case also checks their order: "update" comes
    // before the "add" or "take" it belongs to. The handlers hold this object's address, so it
    // must stay alive and in place while stock events can fire.
    std::vector<std::string> seen;
    Listener() {
        Stock::OnAddResource().Add(this, [this](int id, int n) { seen.push_back(fmt::format("add {} {}", id, n)); });
        Stock::OnTakeResource().Add(this, [this](int id, int n) { seen.push_back(fmt::format("take {} {}", id, n)); });
        Stock::OnUpdateStock().Add(this, [this] { seen.push_back("update"); });
    }
};

// In the cases below an add has flowType 1 and a take 2. The amount is the requested one: taking
// 10 from a wallet of 4 gives {10, 2}.
struct Flow {
    int amount;
    int flowType;
    bool operator==(const Flow&) const = default;
};
std::vector<Flow> Flows() {
    std::vector<Flow> out;
    for (const auto& r : ResourceAnalytic::pending()) out.push_back({r.Amount, r.FlowType});
    return out;
}

// An empty before is saved as an empty wallet, which differs from having no record: no starter
// entries appear. The whole map is compared with after, so an entry of zero and a missing entry
// are different results.
struct WalletCase {
    const char* name;
    std::map<int, int> before;
    std::function<void()> act;
    std::map<int, int> after;
    std::vector<std::string> seen;
    std::vector<Flow> flows;
};

// In the event texts 25 is Gold and 1016 is Gem. The limit cases need sums wider than an int: 10
// minus -2147483648 is 2147483658, which is past the maximum of 2147483647 and so stops there.
const WalletCase kCases[] = {
    {"take by id leaves zero, reports the requested count",
     {{Gold, 4}},
     [] { Stock::Take(Gold, 10, Reason); },
     {{Gold, 0}},
     {"update", "take 25 10"},
     {{10, 2}}},
    {"take by id without an entry does nothing at all",
     {},
     [] { Stock::Take(Gold, 10, Reason); },
     {},
     {},
     {}},
    {"take of a Cost without an entry still raises its events",
     {},
     [] { Stock::Take(Cost(Gold, 10), Reason); },
     {},
     {"update", "take 25 10"},
     {}},
    {"a negative add goes below zero",
     {},
     [] { Stock::Add(Gold, -5, Reason); },
     {{Gold, -5}},
     {"update", "add 25 -5"},
     {{-5, 1}}},
    {"an add past the int maximum stops at it",
     {{Gold, std::numeric_limits<int>::max() - 5}},
     [] { Stock::Add(Gold, 100000, AnalResType::None); },
     {{Gold, std::numeric_limits<int>::max()}},
     {"update", "add 25 100000"},
     {}},
    {"a take of a negative count past the int maximum stops at it",
     {{Gold, 10}},
     [] { Stock::Take(Gold, std::numeric_limits<int>::min(), AnalResType::None); },
     {{Gold, std::numeric_limits<int>::max()}},
     {"update", "take 25 -2147483648"},
     {}},
    {"an add without a reason sends no analytics",
     {},
     [] { Stock::Add(Gold, 7, AnalResType::None); },
     {{Gold, 7}},
     {"update", "add 25 7"},
     {}},
    {"needEvent false raises nothing",
     {{Gold, 5}},
     [] {
         // 5 + 3 - 1 leaves 7: both calls change the wallet and reach the analytics, and only the
         // events are held back.
         Stock::Add(Gold, 3, Reason, "", false);
         Stock::Take(Cost(Gold, 1), Reason, "", false);
     },
     {{Gold, 7}},
     {},
     {{3, 1}, {1, 2}}},
    {"a CostData raises per cost, in list order",
     {},
     [] { Stock::Add(CostData{{Cost(Gold, 3), Cost(Gem, 2)}}, Reason); },
     {{Gold, 3}, {Gem, 2}},
     {"update", "add 25 3", "update", "add 1016 2"},
     {{3, 1}, {2, 1}}},
    {"taking a list stops each entry at zero",
     {{Gold, 2}, {Gem, 9}},
     [] { Stock::Take(std::vector<Cost>{Cost(Gold, 5), Cost(Gem, 4)}, AnalResType::None); },
     {{Gold, 0}, {Gem, 5}},
     {"update", "take 25 5", "update", "take 1016 4"},
     {}},
    {"absent lists do nothing",
     {{Gold, 2}},
     [] {
         // The casts choose the overload, as a bare nullptr would fit several of them.
         Stock::Take(static_cast<const CostData*>(nullptr), Reason);
         Stock::Add(static_cast<const Cost*>(nullptr), Reason);
         Stock::Take(static_cast<const std::vector<Cost>*>(nullptr), Reason);
     },
     {{Gold, 2}},
     {},
     {}},
};

class WalletTest : public Fresh {};

TEST_F(WalletTest, EdgeCases) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The order matters: the reset clears the previous case, the data folder is set again
        // after it, and the record has to be saved before Initialization loads it.
        engine::ResetStatics();
        engine::Storage::SetDataDir(dataDir());
        SaveLoadDataManager::Save(Stock::SaveKey, Stock::StockSave{c.before});
        Stock::Initialization();
        Listener listener;
        c.act();
        EXPECT_EQ(Stock::Resources(), c.after);
        EXPECT_EQ(listener.seen, c.seen);
        EXPECT_EQ(Flows(), c.flows);
    }
}

TEST_F(WalletTest, FreshInstallHoldsTwoStarterEntries) {
    Stock::Initialization();
    EXPECT_EQ(Stock::Resources(), (std::map<int, int>{{1042, 1}, {1044, 1}}));
    EXPECT_EQ(Stock::GetCount(Gold), 0);
    // GetCount gives 0 for a missing entry too, so only Contains shows that there is none.
    EXPECT_FALSE(Stock::Contains(Gold));
    // Not written until the next save event.
    EXPECT_FALSE(SaveLoadDataManager::Contains(Stock::SaveKey));
}

TEST_F(WalletTest, RecordWithoutResourcesStartsANewWallet) {
    SaveLoadDataManager::Save(Stock::SaveKey, std::string("{}"));
    // The test makes no Initialization call of its own. A record that lacks its resources is
    // treated like a fresh install and gets the two starter entries.
    EXPECT_EQ(Stock::GetCount(1042), 1);
    EXPECT_EQ(Stock::GetCount(1044), 1);
}

TEST_F(WalletTest, SavedWalletComesBackAfterRestart) {
    Stock::Add(Gold, 120, AnalResType::None);
    // Adding zero still creates an entry, and that entry has to survive the save, as the Contains
    // check after the restart shows.
    Stock::Add(Gem, 0, AnalResType::None);
    Stock::Save();
    SaveLoadDataManager::SaveAll(true);

    engine::ResetStatics();
    engine::Storage::SetDataDir(dataDir());
    EXPECT_EQ(Stock::GetCount(Gold), 120);
    EXPECT_TRUE(Stock::Contains(Gem));
    EXPECT_EQ(Stock::GetCount(Gem), 0);
    EXPECT_EQ(Stock::GetCount(1042), 1);
}

TEST_F(WalletTest, IsEnough) {
    Stock::Add(Gold, 10, AnalResType::None);
    Stock::Add(Gem, 0, AnalResType::None);
    // Id 0 stands for no cost, so any count of it is affordable.
    EXPECT_TRUE(Stock::IsEnough(0, 1000000));
    EXPECT_TRUE(Stock::IsEnough(Gold, 10));
    EXPECT_FALSE(Stock::IsEnough(Gold, 11));
    EXPECT_TRUE(Stock::IsEnough(Gem, 0));
    EXPECT_FALSE(Stock::IsEnough(StaticIds::Wood, 0));  // no entry is never enough
    EXPECT_FALSE(Stock::IsEnough(static_cast<const Cost*>(nullptr)));
    EXPECT_TRUE(Stock::IsEnough(CostData{}));
    EXPECT_FALSE(Stock::IsEnough(static_cast<const CostData*>(nullptr)));
    EXPECT_FALSE(Stock::IsEnough(static_cast<const std::vector<Cost>*>(nullptr)));
    // Each cost is compared with the wallet by itself, not summed: 4 and 10 Gold make 14, yet a
    // wallet of 10 is enough.
    EXPECT_TRUE(Stock::IsEnough(CostData{{Cost(Gold, 4), Cost(0, 99), Cost(Gold, 10)}}));
    EXPECT_FALSE(Stock::IsEnough(CostData{{Cost(Gold, 4), Cost(Gem, 1)}}));
}

TEST_F(WalletTest, SaveEventWritesTheWallet) {
    Stock::Add(Gold, 3, AnalResType::None);
    // The test never calls Save, so the record can only come from the wallet's own handler on this
    // event.
    ApplicationLoader::SaveEvent().Invoke();
    auto saved = SaveLoadDataManager::Load<Stock::StockSave>(Stock::SaveKey);
    ASSERT_TRUE(saved.Resources);
    EXPECT_EQ(*saved.Resources, (std::map<int, int>{{Gold, 3}, {1042, 1}, {1044, 1}}));
}

}  // namespace
}  // namespace qel
