/*
 * Exercises arithmetic on lists of resource and count pairs: scaling, adding, merging, summing and
 * comparing with what is held. A resource may occur in more than one pair, and the tests pin down
 * which operations use the first pair and which sum them. Plain tests cover the pure list
 * functions, while the fixture adds a wallet, entity files and a small display component. Resource
 * id 0 is skipped when adding and when looking for shortages.
 */
#include "core/costs/CostExtensions.h"
#include "core/costs/ItemsList.h"
#include "core/costs/NeedFewResourceItem.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "engine/Log.h"
#include "tests/services/ServicesTestSupport.h"

#include <vector>

namespace qel {
namespace {

constexpr int Gold = StaticIds::Gold;
constexpr int Gem = StaticIds::Gem;
constexpr int Wood = StaticIds::Wood;

// Keeps just the counts, in list order, so expectations stay short where the resource is checked
// separately.
std::vector<int> Counts(const CostData& d) {
    std::vector<int> out;
    for (const auto& c : d.Cost) out.push_back(c.Count);
    return out;
}

struct MultiplyCase {
    float multiplier;
    std::vector<int> counts;
    std::vector<int> expected;
};

TEST(CostsMultiplyCount, RoundsHalvesToEven) {
    // Halves go to the even neighbour: 3 * 0.5 = 1.5 gives 2, 5 * 0.5 = 2.5 also gives 2, and 1.5
    // * 5 = 7.5 gives 8. Negative results follow the same rule, so -0.5 gives 0. The last row
    // shows that a multiplier of zero leaves the counts as they were instead of clearing them.
    const MultiplyCase cases[] = {
        {0.5f, {3, 5, 4}, {2, 2, 2}},
        {1.5f, {3, 5, 1}, {4, 8, 2}},
        {2.5f, {1, 3}, {2, 8}},
        {-0.5f, {3, 1}, {-2, 0}},
        {1.0f, {3, 5}, {3, 5}},
        {0.0f, {3, 5}, {3, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        CostData d;
        for (int n : c.counts) d.Cost.emplace_back(Gold, n);
        CostExtensions::MultiplyCount(d, c.multiplier);
        EXPECT_EQ(Counts(d), c.expected);
        for (const auto& cost : d.Cost) EXPECT_EQ(cost.ResourceType, Gold);
    }
}

TEST(CostsAddCount, ChangesTheFirstPairOfAResource) {
    // Two pairs of the same resource tell "first pair" apart from "sum": lookup returns the
    // address of the first, while the dictionary adds 3 and 4 to 7.
    CostData d{{Cost(Gold, 3), Cost(Gold, 4)}};
    ASSERT_NE(CostExtensions::GetCost(d, Gold), nullptr);
    EXPECT_EQ(CostExtensions::GetCost(d, Gold), &d.Cost[0]);
    EXPECT_EQ(CostExtensions::GetCost(d, Gem), nullptr);
    EXPECT_EQ(CostExtensions::ToDictionary(d), (OrderedMap<int, int>{{Gold, 7}}));

    // Resource 0 is ignored, so no pair is changed or appended.
    CostExtensions::AddCount(d, 0, 5);
    EXPECT_EQ(Counts(d), (std::vector<int>{3, 4}));
    // The first Gold pair goes from 3 to 4 and the second keeps its 4.
    CostExtensions::AddCount(d, Gold, 1);
    EXPECT_EQ(Counts(d), (std::vector<int>{4, 4}));
    // A resource not yet listed is appended at the end.
    CostExtensions::AddCount(d, Gem, 2);
    EXPECT_EQ(d.Cost.back(), Cost(Gem, 2));
}

TEST(CostsAddCount, MergesAnotherList) {
    CostData d{{Cost(Gold, 1)}};
    // Gold is raised in place, 1 + 3 = 4, and keeps its position; Gem is appended; the pair with
    // resource 0 is dropped.
    CostExtensions::AddCount(d, CostData{{Cost(Gem, 2), Cost(Gold, 3), Cost(0, 9)}});
    EXPECT_EQ(d.Cost, (std::vector<Cost>{Cost(Gold, 4), Cost(Gem, 2)}));
    // Source and target are the same list here. Each count must double exactly once, 4 to 8 and 2
    // to 4, even though the list is being changed while it is read.
    CostExtensions::AddCount(d, d);
    EXPECT_EQ(d.Cost, (std::vector<Cost>{Cost(Gold, 8), Cost(Gem, 4)}));

    engine::LogCapture log;
    // The cast selects the pointer overload. Null is reported in the log and leaves the list
    // unchanged.
    CostExtensions::AddCount(d, static_cast<const CostData*>(nullptr));
    EXPECT_TRUE(log.Contains("SomethingWrong"));
    EXPECT_EQ(d.Cost, (std::vector<Cost>{Cost(Gold, 8), Cost(Gem, 4)}));
}

TEST(CostsDictionaries, SumInOrderOfFirstAppearance) {
    // Gem is seen first and so leads, with 1 + 3 = 4, ahead of Gold.
    EXPECT_EQ(CostExtensions::ToDictionary(CostData{{Cost(Gem, 1), Cost(Gold, 2), Cost(Gem, 3)}}),
              (OrderedMap<int, int>{{Gem, 4}, {Gold, 2}}));
    EXPECT_TRUE(CostExtensions::ToDictionary(static_cast<const CostData*>(nullptr)).empty());
    EXPECT_TRUE(CostExtensions::ToDictionary(CostData{}).empty());

    ItemsList items;
    EXPECT_TRUE(items.ToDictionary().empty());
    // The same summing applies to item lists: Wood is 2 + 5 = 7 and stays first.
    items.Items = std::vector<ItemAndCount>{{Wood, 2}, {Gold, 1}, {Wood, 5}};
    EXPECT_EQ(items.ToDictionary(), (OrderedMap<int, int>{{Wood, 7}, {Gold, 1}}));
}

TEST(CostsIsEnoughResources, ComparesWithTheFirstHavePair) {
    // The second Gold pair is a decoy. Needing 6 Gold fails because just the first pair, 5, is
    // compared, although 50 more follow. Needing 0 Wood fails too, since there is no Wood pair to
    // compare with, while an empty need is met.
    const std::vector<Cost> have{Cost(Gold, 5), Cost(Gem, 1), Cost(Gold, 50)};
    EXPECT_TRUE(CostExtensions::IsEnoughResources({}, have));
    EXPECT_TRUE(CostExtensions::IsEnoughResources({Cost(Gold, 5), Cost(Gem, 1)}, have));
    EXPECT_FALSE(CostExtensions::IsEnoughResources({Cost(Gold, 6)}, have));
    EXPECT_FALSE(CostExtensions::IsEnoughResources({Cost(Wood, 0)}, have));
}

class CostsWithData : public test::ServicesTest {};

TEST_F(CostsWithData, NotEnoughCostListsWhatTheWalletLacks) {
    Stock::Add(Gold, 10, AnalResType::None);
    // Each pair is held against the wallet by itself, not against a running total: 10 Gold covers
    // the first pair but not the 11 in the last. The answer holds the whole price pair, so 11 and
    // not the missing 1.
    const CostData price{{Cost(Gold, 10), Cost(Gem, 1), Cost(0, 5), Cost(Gold, 11)}};
    EXPECT_EQ(CostExtensions::GetNotEnoughCost(price), (std::vector<Cost>{Cost(Gem, 1), Cost(Gold, 11)}));
}

TEST_F(CostsWithData, NamesComeFromTheResourceEntities) {
    assets().Write("Data/Entities/Resource/Gold.json", test::EntityJson(Gold, "Resource", "Gold"));
    assets().Write("Data/Entities/Resource/Gem.json", test::EntityJson(Gem, "Resource", "Gem"));
    EXPECT_EQ(CostExtensions::ResourceName(Cost(Gold, 1)), "Gold");
    EXPECT_EQ((ItemAndCount{Gem, 3}.ItemName()), "Gem");

    engine::LogCapture log;
    // No Wood entity was written, so the name is absent rather than empty, and the failed lookup
    // is logged.
    EXPECT_EQ(CostExtensions::ResourceName(Cost(Wood, 1)), std::nullopt);
    EXPECT_TRUE(log.Contains("Missing entity"));

    const auto list = CostExtensions::GetFilteredTypeList();
    ASSERT_EQ(list.size(), 2u);  // no empty first entry
    // Gem leads although Gold was written first, so the list does not follow the order of writing.
    EXPECT_EQ(list[0].Text, "Gem");
    EXPECT_EQ(list[0].Value, Gem);
    EXPECT_EQ(list[1].Text, "Gold");
}

TEST_F(CostsWithData, NeedFewResourceItemShowsHeldThenNeeded) {
    auto* go = engine::GameObject::Create("Need");
    auto* item = go->AddComponent<NeedFewResourceItem>();
    item->count = go->AddComponent<engine::TextMesh>();
    item->icon = go->AddComponent<engine::SpriteRenderer>();
    // The arguments are needed, then held, but the text reads held/needed. Thousands are shortened
    // to one decimal: 1200 becomes 1.2K and 2500 becomes 2.5K.
    item->UpdateValues(2500, 1200, Sprite{"Gold", "", 0, 0});
    EXPECT_EQ(item->count->text, "1.2K/2.5K");
    EXPECT_EQ(item->icon->sprite, "Gold");
    EXPECT_EQ(item->icon->size, engine::Vector2(1.5f, 1.5f));
    // 999 is still below the shortening limit and is written in full. Passing no sprite clears the
    // icon set by the previous call.
    item->UpdateValues(3, 999, std::nullopt);
    EXPECT_EQ(item->count->text, "999/3");
    EXPECT_EQ(item->icon->sprite, "");
}

}  // namespace
}  // namespace qel
