/*
 * Checks the lookups of colours and pictures in the styles record and the parser that turns
 * markers into colour tags. Each record test writes a Styles.json with only the fields it needs
 * through WriteStyles and then queries WindowViewManager or RichTextParser, which read from it.
 * The table test of the parser passes its markers in directly and needs no record.
 */
#include "data/DataTestSupport.h"
#include "ui/styles/RichTextParser.h"
#include "ui/styles/WindowViewManager.h"
#include "uiframework/UiFrameworkSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace qel::test {
namespace {

std::string ColorJson(int r, int g, int b) {
    return "{\"r\":" + std::to_string(r) + ",\"g\":" + std::to_string(g) + ",\"b\":" + std::to_string(b) +
           ",\"a\":255}";
}
// Only the red of Back varies, which is enough to tell which entry a lookup returned.
std::string StyleJson(int r) {
    return "{\"Back\":" + ColorJson(r, 0, 0) + ",\"Light\":" + ColorJson(0, 0, 0) + ",\"Border\":" + ColorJson(0, 0, 0) +
           ",\"Glow\":" + ColorJson(0, 0, 0) + "}";
}

class StylesTest : public Fresh {
protected:
    // The text is pasted right after the type field, so it must be empty or begin with a comma.
    void WriteStyles(const std::string& fields) {
        assets = std::make_unique<TempAssets>();
        assets->Write("Data/Entities/Managers/Styles.json",
                      ManagerJson("{\"type\":\"WindowsViewDataManager\"" + fields + "}"));
    }
    std::unique_ptr<TempAssets> assets;
};

TEST_F(StylesTest, LevelBadgeTakesThePictureBeforeTheBandItIsBelow) {
    WriteStyles(
        ",\"LevelsBack\":[{\"MinLevel\":1,\"MaxLevel\":10,\"Sprite\":\"A\"},"
        "{\"MinLevel\":11,\"MaxLevel\":20,\"Sprite\":\"B\"},{\"MinLevel\":21,\"MaxLevel\":30,\"Sprite\":\"C\"}]");
    const struct {
        int level;
        const char* sprite;
    } rows[] = {{0, "A"}, {9, "A"}, {10, "A"}, {19, "A"}, {20, "B"}, {29, "B"}, {30, "C"}, {100, "C"}};
    for (const auto& r : rows) EXPECT_EQ(WindowViewManager::GetUnitLevelBack(r.level), r.sprite) << r.level;
}

TEST_F(StylesTest, MissingEntriesGiveNothing) {
    WriteStyles(",\"RarityColors\":{\"Rare\":{\"Back\":" + ColorJson(1, 2, 3) + "}}");
    // Lookups that return a picture name give nullopt, those that return a style give a null
    // pointer; callers have to check for either.
    EXPECT_EQ(WindowViewManager::GetUnitLevelBack(5), std::nullopt);
    ASSERT_NE(WindowViewManager::GetUnitRarityColor(RarityType::Rare), nullptr);
    // The entry holds only Back, so a style with its other colours left out still loads.
    EXPECT_EQ(WindowViewManager::GetUnitRarityColor(RarityType::Rare)->Back.g, 2);
    EXPECT_EQ(WindowViewManager::GetUnitRarityColor(RarityType::Epic), nullptr);
    EXPECT_EQ(WindowViewManager::GetEquipmentRarityColor(RarityType::Rare), nullptr);
    EXPECT_EQ(WindowViewManager::GetInventoryItemRarityColor(RarityType::Common), nullptr);
    EXPECT_EQ(WindowViewManager::GetUnitRoleIconSprite(UnitRoleType::Doctor), std::nullopt);
    EXPECT_EQ(WindowViewManager::GetBuildingRoleIconSprite(BuildingRoleType::Tower), std::nullopt);
    EXPECT_EQ(WindowViewManager::GetEquipmentTypeIconSprite(EquipmentType::Boots), std::nullopt);
    EXPECT_EQ(WindowViewManager::GetResourceTypeStyleData(25), nullptr);
}

TEST_F(StylesTest, ResourceStyleIsTheFirstListHoldingTheIdElseTheLast) {
    WriteStyles(",\"ResourceTypeStyleDatas\":[{\"Key\":[1,2],\"Value\":" + StyleJson(10) + "},{\"Key\":[2,3],\"Value\":" +
                StyleJson(20) + "},{\"Key\":[4],\"Value\":" + StyleJson(30) + "}]");
    const struct {
        int id;
        int back;
    } rows[] = {{1, 10}, {2, 10}, {3, 20}, {4, 30}, {99, 30}};
    for (const auto& r : rows) {
        auto* style = WindowViewManager::GetResourceTypeStyleData(r.id);
        ASSERT_NE(style, nullptr) << r.id;
        EXPECT_EQ(style->Back.r, r.back) << r.id;
    }
}

TEST(RichTextParserTest, MarkersBecomeColourTags) {
    const std::map<std::string, Color32> markers{{"*", {255, 0, 0, 255}}, {"~", {0, 0, 255, 255}}};
    const struct {
        const char* input;
        const char* output;
    } rows[] = {
        {"plain", "plain"},
        {"a*b*c", "a<color=#FF0000>b</color>c"},
        {"a*b", "ab"},
        {"**", "<color=#FF0000></color>"},
        {"*x~y*", "<color=#FF0000>xy</color>"},
        {"~q~ *r*", "<color=#0000FF>q</color> <color=#FF0000>r</color>"},
        {"\xD0\x96*\xD0\x96*", "\xD0\x96<color=#FF0000>\xD0\x96</color>"},
    };
    for (const auto& r : rows) EXPECT_EQ(RichTextParser::ParseRichText(r.input, markers), r.output) << r.input;
    // Alpha is left out of the hex text: 78 is 4E, and the alpha of 0 does not show.
    EXPECT_EQ(RichTextParser::ColorToHex({255, 78, 78, 0}), "#FF4E4E");
}

TEST_F(StylesTest, ParserTakesItsMarkersFromTheRecord) {
    WriteStyles(",\"ParserColors\":{\"*\":" + ColorJson(0, 255, 0) + "}");
    // Without a marker table the parser uses ParserColors from the record.
    EXPECT_EQ(RichTextParser::ParseRichText("a*b*"), "a<color=#00FF00>b</color>");
}

}  // namespace
}  // namespace qel::test
