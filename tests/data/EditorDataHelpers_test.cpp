/*
 * Exercises the editor's helpers against small throw-away asset folders: choosing the next free
 * id, filling dropdown lists and cloning entity assets. The tests write files first and then call
 * the helpers, which read them through the current resource root. Expected lists show the order
 * and the empty entries that callers have to cope with.
 */
#include "core/data/EditorDataHelpers.h"

#include <gtest/gtest.h>

#include "core/data/EntityData.h"
#include "core/data/ComponentRecords.h"
#include "data/DataTestSupport.h"

namespace qel::test {
namespace {

class EditorDataHelpersTest : public DataTest {};

// The result is one more than the largest id inside the range, with 1000 as the base when none is
// found. For 25, 2500 and 999 all lie outside, giving 1001, while 2000 still counts and gives
// 2001.
TEST_F(EditorDataHelpersTest, NextEntityIdTakesTheLargestInRange) {
    struct Case {
        std::vector<int> ids;
        int next;
    } cases[] = {{{25, 1016, 1032}, 1033}, {{25, 2500, 999}, 1001}, {{}, 1001}, {{2000, 1500}, 2001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        // The reset drops data read for the previous case, and it must come before TempAssets,
        // whose constructor sets the new root.
        engine::ResetStatics();
        TempAssets assets;
        // These files lie outside Data/Entities and still count, as the 1033 of the first case
        // shows.
        for (int id : c.ids)
            assets.Write("Data/Any/" + std::to_string(id) + ".json", EntityJson(id, "Resource", "r"));
        // A manager asset holds no entity id and must not disturb the search.
        assets.Write("Data/Entities/m.json", ManagerJson(R"({"type":"SoundData"})"));
        EXPECT_EQ(CorvaneDataIdGenerator::GetNextEntityId(), c.next);
    }
}

TEST_F(EditorDataHelpersTest, NextComponentIdWithoutAttributesStartsAtTheRange) {
    engine::LogCapture log;
    EXPECT_EQ(CorvaneDataIdGenerator::GetNextComponentId(), 1001);
    // The logged number is one below the returned one: 1000 against 1001.
    EXPECT_TRUE(log.Contains("New ID : 1000"));
}

TEST_F(EditorDataHelpersTest, ListsStartEmptyAndLabelWithTheId) {
    TempAssets assets;
    assets.Write("Data/Entities/Resource/Gold.json", EntityJson(25, "Resource", "Gold"));
    assets.Write("Data/Entities/Resource/Gem.json", EntityJson(1016, "Resource", "Gem"));
    assets.Write("Data/Entities/Equipment/Helmet.json", EntityJson(1100, "Equipment", "Helmet"));

    auto resources = CorvaneDataHelper::GetAllResources();
    ASSERT_EQ(resources.size(), 3u);
    EXPECT_EQ(resources[0], (ValueDropdownItem<int>{"", 0}));
    EXPECT_EQ(resources[1], (ValueDropdownItem<int>{"Gem[1016]", 1016}));  // path order
    EXPECT_EQ(resources[2], (ValueDropdownItem<int>{"Gold[25]", 25}));

    // The two lists are joined as they are, each with its own empty entry: one plus Helmet, then
    // one plus Gem and Gold, five in all. An entry with value 0 can therefore stand in the middle.
    auto both = CorvaneDataHelper::GetEquipmentsAndResources();
    ASSERT_EQ(both.size(), 5u);
    EXPECT_EQ(both[0].Value, 0);
    EXPECT_EQ(both[1].Value, 1100);
    EXPECT_EQ(both[2], (ValueDropdownItem<int>{"", 0}));
    EXPECT_EQ(CorvaneDataHelper::GetAllGameNeeds().size(), 3u + 2u);  // one empty entry per part
    EXPECT_EQ(CorvaneDataHelper::GetAllQuests().size(), 1u);
}

TEST_F(EditorDataHelpersTest, SoundsListsClipNamesAfterAnEmptyEntry) {
    TempAssets assets;
    // Empty files are enough, as only names are listed. Subfolders are searched, the extension is
    // dropped and the .txt file is left out.
    assets.Write("Sounds/ui/Click.wav", "");
    assets.Write("Sounds/Boom.ogg", "");
    assets.Write("Sounds/readme.txt", "");
    auto sounds = CorvaneDataHelper::GetSounds();
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0].Value, "");
    EXPECT_EQ(sounds[1], (ValueDropdownItem<std::string>{"Boom", "Boom"}));
    EXPECT_EQ(sounds[2].Value, "Click");
}

TEST_F(EditorDataHelpersTest, AssetNameAndCloneKeepTheTargetsIdentity) {
    EntityAsset from, to;
    from.Entity.Id = 5;
    EXPECT_EQ(from.ItemName(), "5:");
    from.Entity.ItemNameShort = "Sword";
    from.Entity.Enabled = true;
    auto merge = std::make_shared<MergeDataComponent>();
    merge->MergeItemId = 7;
    from.Entity.Components.push_back(merge);
    to.Entity.Id = 9;
    to.Entity.Type = EntityType::Equipment;
    to.Entity.LocaleName = "Mine";

    // The target keeps its Id, Type and LocaleName, while the short name and the components come
    // from the source.
    EntityAsset::Clone(from, to);
    EXPECT_EQ(to.ItemName(), "9:Sword");
    EXPECT_EQ(to.Entity.Type, EntityType::Equipment);
    EXPECT_EQ(to.Entity.LocaleName, "Mine");
    EXPECT_TRUE(to.Entity.Enabled);
    ASSERT_EQ(to.Entity.Components.size(), 1u);
    // An edit of the copy stays in the copy.
    dynamic_cast<MergeDataComponent&>(*to.Entity.Components[0]).MergeItemId = 8;
    // Clearing the copy's list and finding one component left in the source proves the lists are
    // separate; the value 7 proves the record itself was duplicated, not shared by pointer.
    to.Entity.Components.clear();
    EXPECT_EQ(merge->MergeItemId, 7);
    EXPECT_EQ(from.Entity.Components.size(), 1u);
}

}  // namespace
}  // namespace qel::test
