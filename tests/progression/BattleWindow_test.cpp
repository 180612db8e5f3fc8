// The battle window's squad portraits, the current location's levels row and its picture.
#include "core/levels/LevelsManager.h"
#include "engine/Log.h"
#include "progression/windows/BattleWindow.h"
#include "progression/windows/BattleWindowLocationBackground.h"
#include "progression/windows/BattleWindowLocationLevels.h"
#include "progression/windows/BattleWindowSquad.h"
#include "tests/progression/MenuTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {
namespace {

// Locations in store order: 901 with levels 0..2, 902 with level 3 alone, 903 with levels
// 4..9, one more than the window's five icons.
constexpr int kThree = 901, kOne = 902, kSix = 903;

// Writes the three locations and a starting squad but leaves building the menus to each test, so
// that a test can still change the progress first.
class BattleWindowTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Location(kThree, 3, R"("Number":1,"EnemyImage":"Tank","EnemyPos":{"x":5,"y":40,"z":0},"BottomImage":"Mud",)"
                            R"("BgColor":{"r":255,"g":0,"b":0,"a":255})");
        Location(kOne, 1, R"("Number":2)");
        Location(kSix, 6, R"("Number":3,"AdditionalImage":"Flag","AdditionalPos":{"x":-7,"y":3,"z":0})");
        // The second list is the squad: one member here, replaced by the row's own squad in the
        // parameterised test.
        Progress({{168, 0}, {173, 0}, {176, 0}}, {168});
    }
    // The view text is spliced into an object that is already open, so it must be a list of JSON
    // members without outer braces or a trailing comma.
    void Location(int id, int levels, const std::string& view) {
        assets().Write("Data/Entities/Location/" + std::to_string(id) + ".json",
                       EntityJson(id, "Location", "Loc" + std::to_string(id),
                                  R"([{"type":"LocationLevelDataComponent","LevelCount":)" + std::to_string(levels) +
                                      R"(},{"type":"LocationViewDataComponent",)" + view + "}]"));
    }
    BattleWindow* Battle() { return Window<BattleWindow>(WindowType::BattleWindow); }
    // Opens the battle window again at a level, once its slider has arrived.
    void ShowAt(int level) {
        Level(level);
        WindowManager::OpenWindow(WindowType::BattleWindow);
        engine::Engine::RunSeconds(0.2);
    }
    static bool On(const engine::Ref<engine::Image>& image) { return image->gameObject()->activeSelf(); }
};

// Both vectors go by position. The shown flags are matched by index against the portraits and
// against their shadows, which must agree.
struct SquadRow {
    std::vector<int> squad;
    std::vector<bool> shown;  // left, centre, right
};

class BattleWindowSquadTest : public BattleWindowTest, public ::testing::WithParamInterface<SquadRow> {};

TEST_P(BattleWindowSquadTest, PortraitsStandWhereTheSquadSizeSays) {
    // Comes before the menus are built, so the window is created with the row's squad already in
    // place.
    Progress({{168, 0}, {173, 0}, {176, 0}}, GetParam().squad);
    BuildMenus();
    auto* squad = Battle()->squad.get();
    ASSERT_NE(squad, nullptr);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(On(squad->squadImages[i]), GetParam().shown[i]) << i;
        EXPECT_EQ(On(squad->shadowImages[i]), GetParam().shown[i]) << i;
    }
}

// One member stands in the centre, two take the sides and leave the centre empty, three fill the
// row.
INSTANTIATE_TEST_SUITE_P(Sizes, BattleWindowSquadTest,
                         ::testing::Values(SquadRow{{168}, {false, true, false}},
                                           SquadRow{{168, 173}, {true, false, true}},
                                           SquadRow{{168, 173, 176}, {true, true, true}}));

TEST_F(BattleWindowTest, TheLevelsRowFollowsTheCurrentLevel) {
    BuildMenus();
    auto* levels = Battle()->locationLevels.get();
    ASSERT_NE(levels, nullptr);
    // The six-level row below relies on this number: with six icons it would no longer test the
    // overflow.
    ASSERT_EQ(levels->levelIcons.size(), 5u);
    const std::string d = levels->defaultLevelIconSprite, c = levels->currentLevelIconSprite,
                      f = levels->finishedLevelIconSprite;
    struct Row {
        int level;
        std::string text;
        std::vector<std::string> icons;  // the active icons' sprites, in order
        std::vector<float> xs;           // their places in the row
        float slider;
    };
    // Levels are numbered across locations, texts within one. Level 5 is the second of 903, which
    // starts at 4, hence "Area 2/6". Icons spread over 600: three levels give gaps of 600 / 2 =
    // 300, six give 600 / 5 = 120. The slider's 0.25 is one of the four gaps between the five
    // shown icons.
    const Row rows[] = {
        {0, "Area 1/3", {c, d, d}, {0, 300, 600}, 0},
        {1, "Area 2/3", {f, c, d}, {0, 300, 600}, 0.5f},
        {2, "Area 3/3", {f, f, c}, {0, 300, 600}, 1},
        // One level: nothing to share a gap with, the icon at the start.
        {3, "Area 1/1", {c}, {0}, 0},
        // Six levels on five icons: the icons there are, laid out for six.
        {5, "Area 2/6", {f, c, d, d, d}, {0, 120, 240, 360, 480}, 0.25f},
        {0, "Area 1/3", {c, d, d}, {0, 300, 600}, 0},
    };
    // One window serves all rows, so each also checks that nothing stays from the row before.
    // Icons switched off for the single level must come back, and the last row repeats the first
    // after the gaps were 120.
    for (const auto& row : rows) {
        ShowAt(row.level);
        SCOPED_TRACE(row.level);
        EXPECT_EQ(levels->levelText->text, row.text);
        std::vector<std::string> icons;
        std::vector<float> xs;
        for (auto& icon : levels->levelIcons)
            if (On(icon)) {
                icons.push_back(icon->sprite);
                xs.push_back(icon->rectTransform()->anchoredPosition().x);
            }
        EXPECT_EQ(icons, row.icons);
        EXPECT_EQ(xs, row.xs);
        EXPECT_FLOAT_EQ(levels->levelSlider->value(), row.slider);
    }
}

TEST_F(BattleWindowTest, MoreLevelsThanIconsIsLogged) {
    BuildMenus();
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so it has to be removed before the test
    // ends.
    const int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    // Level 4 is the first of location 903, the one with more levels than icons.
    ShowAt(4);
    engine::Log::RemoveSink(sink);
    const bool logged = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        // Both texts must stand in the same line, so other output logged while the window opens
        // can't satisfy the check.
        return l.find("BattleWindowLocationLevels") != std::string::npos && l.find("6 levels for 5 icons") != std::string::npos;
    });
    EXPECT_TRUE(logged);
}

TEST_F(BattleWindowTest, TheBackgroundShowsTheLocation) {
    BuildMenus();
    auto* bg = Battle()->locationBackground.get();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->titleText->text, "1. Loc901");
    // The asset gives colour parts from 0 to 255, the engine from 0 to 1, so 255 arrives as 1.
    EXPECT_EQ(bg->bgColorImage->color, engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(bg->enemyImage->gameObject()->activeSelf());
    EXPECT_EQ(bg->enemyImage->sprite, "Tank");
    EXPECT_FLOAT_EQ(bg->enemyImage->transform()->localPosition().y, 40);
    EXPECT_FALSE(bg->additionalImage->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bg->bottomImage->color.a, 1);
    // Another level of the same location keeps the picture; a new location changes it.
    ShowAt(1);
    EXPECT_EQ(bg->titleText->text, "1. Loc901");
    // Level 6 falls in 903, whose levels run from 4 to 9. It names an additional image but no
    // enemy or bottom image, the reverse of 901.
    ShowAt(6);
    EXPECT_EQ(bg->titleText->text, "3. Loc903");
    EXPECT_FALSE(bg->enemyImage->gameObject()->activeSelf());
    EXPECT_TRUE(bg->additionalImage->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bg->additionalImage->transform()->localPosition().x, -7);
    // The bottom image is judged by its alpha and not by its active flag, unlike the other two: 1
    // when the location names one, 0 when it doesn't.
    EXPECT_FLOAT_EQ(bg->bottomImage->color.a, 0);
}

}  // namespace
}  // namespace qel::test
