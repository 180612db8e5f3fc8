/*
 * Checks how a dictionary travels through two parallel lists, one of keys and one of values.
 * Loading pairs the lists by index to fill the map, and storing rewrites the lists from the map,
 * so the map is what counts between the two. The tests drive this both through the serializer and
 * by calling the two hooks directly.
 */
#include "core/serialization/SerializedDictionary.h"

#include "core/serialization/EasySerializer.h"
#include "engine/Statics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qel {
namespace {

using Map = std::unordered_map<int, std::string>;

class SerializedDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetStatics(); }
};

TEST_F(SerializedDictionaryTest, LoadRebuildsFromTheLists) {
    struct Case {
        const char* what;
        const char* text;
        Map expected;
    };
    // Pairs are formed up to the end of the shorter list, and a later pair overwrites an earlier
    // one with the same key: keys 1,2,1 with a,b,c leave 1 as c. Absent or mistyped lists give an
    // empty map.
    const Case cases[] = {
        {"more keys than values", R"({"keyData":[1,2,3],"valueData":["a","b"]})", {{1, "a"}, {2, "b"}}},
        {"more values than keys", R"({"keyData":[1],"valueData":["a","b"]})", {{1, "a"}}},
        {"a key listed twice", R"({"keyData":[1,2,1],"valueData":["a","b","c"]})", {{1, "c"}, {2, "b"}}},
        {"no lists", "{}", {}},
        {"a list of the wrong kind", R"({"keyData":"x","valueData":["a"]})", {}},
    };
    for (const auto& c : cases) {
        auto d = EasyDeserializer::Deserialize<IntStringSerializableDictionary>(c.text);
        // The cast narrows the comparison to the map entries, leaving keyData and valueData out of
        // it.
        EXPECT_EQ(static_cast<const Map&>(d), c.expected) << c.what;
    }
}

TEST_F(SerializedDictionaryTest, KeyListedTwiceIsStoredOnceNextTime) {
    IntStringSerializableDictionary d;
    d.keyData = {1, 2, 1};
    d.valueData = {"a", "b", "c"};
    // The order matters: the first hook fills the map from the lists, the second refills the lists
    // from the map. Three listed pairs therefore come back as two.
    d.OnAfterDeserialize();
    d.OnBeforeSerialize();
    auto keys = d.keyData;
    // An unordered map promises no iteration order, so the keys are sorted in a copy. The lists
    // themselves stay untouched for the index check below.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<int>{1, 2}));
    ASSERT_EQ(d.valueData.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(d.at(d.keyData[i]), d.valueData[i]);
}

TEST_F(SerializedDictionaryTest, StoreThenLoadGivesAnEqualDictionary) {
    IntStringSerializableDictionary single;
    // One entry only, because with more the exact text would depend on hash order.
    single[5] = "five";
    EXPECT_EQ(EasySerializer::Serialize(single), R"({"keyData":[5],"valueData":["five"]})");

    IntStringSerializableDictionary d;
    d[1] = "one";
    // The quotes must survive escaping, and the empty text below must come back as an entry and
    // not vanish.
    d[-2] = "minus \"two\"";
    d[300] = "";
    d.keyData = {99};  // stale lists are rewritten from the dictionary on store
    auto back = EasyDeserializer::Deserialize<IntStringSerializableDictionary>(EasySerializer::Serialize(d));
    EXPECT_EQ(static_cast<const Map&>(back), static_cast<const Map&>(d));
}

}  // namespace
}  // namespace qel
