/*
 * Drives the upgrade window through its own widgets: taps, wallet changes and quest events go in,
 * and texts, sprites, sizes and stored levels are checked. A window test calls WriteWorld to lay
 * down the table, characteristics and quests, then BuildMenus, then opens the window. Levels,
 * wallet and quest progress are reached through static managers, so whether a test changes them
 * before or after opening decides if it checks the first fill or the live refresh. The two plain
 * TEST cases need no scene, as they call static helpers.
 */
#include "core/data/EntitiesDataManager.h"
#include "core/wallet/Stock.h"
#include "engine/World.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "progression/QuestManager.h"
#include "progression/UpgradesManager.h"
#include "progression/scenes/ProgressionUI.h"
#include "progression/upgrades/PlayerUpgradeContent.h"
#include "progression/upgrades/PlayerUpgradeItem.h"
#include "progression/upgrades/PlayerUpgradeWindow.h"
#include "tests/progression/QuestTestSupport.h"
#include "tests/progression/upgrades/UpgradeTestSupport.h"
#include "tests/support/TestAdProvider.h"
#include "tests/support/UiTap.h"
#include "tests/support/WindowsScene.h"
#include "shop/ads/AdsManager.h"
#include "ui/dialogs/WindowTip.h"
#include "ui/scene/BaseSceneUI.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/widgets/WindowsNeedResourcePanel.h"
#include "ui/windows/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// Must match the QuestId 112 in the JSON that WriteWorld writes; completing that quest reveals row
// 119.
constexpr int kGateQuest = 112;

class UpgradeWindowTest : public UpgradeTableTest {
protected:
    // The table's characteristics as entities: 3 a percent, 119 behind quest 112.
    void WriteWorld(const std::string& rows, const std::string& rule = "{}") {
        // Has to come first: WriteTable replaces the TempAssets object, and the writes below go
        // into the new one.
        WriteTable(rows, rule);
        const struct {
            int id;
            const char* name;
            bool percent;
        } chars[] = {{1, "MaxHealth", false}, {3, "Power", true}, {119, "LifeSteal", true}};
        for (const auto& c : chars)
            assets().Write("Data/Entities/Characteristic/" + std::to_string(c.id) + ".json",
                           R"({"Entity":{"Id":)" + std::to_string(c.id) + R"(,"Type":"Characteristic","ItemNameShort":")" +
                               c.name + R"(","ItemDescrition":"About )" + c.name +
                               R"(","Components":[{"type":"CharacteristicInfo","IsPercent":)" +
                               (c.percent ? "true" : "false") + "}]}}");
        // The chain: an upgrade of characteristic 3, then the quest that opens 119.
        assets().Write("Data/Entities/Quest/6001.json",
                       EntityJson(6001, "Quest", "Upgrade",
                                  R"([{"type":"QuestData","QuestId":111,"Count":1,"QuestEvents":)" +
                                      QuestChainTest::Events("PlayerUpgrade", "3", "Upgrade") + "}]"));
        // 6002 is the entity id and 112 the quest id. The holder below lists quests by entity id,
        // while IsCompleteQuest is asked with the quest id.
        assets().Write("Data/Entities/Quest/6002.json",
                       EntityJson(6002, "Quest", "Gate",
                                  R"([{"type":"QuestData","QuestId":112,"Count":1,"QuestEvents":)" +
                                      QuestChainTest::Events("Stock", "25", "Collect") + "}]"));
        assets().Write("Data/Entities/Managers/Quests.json",
                       ManagerJson(R"({"type":"QuestManagerData","QuestsHolders":[{"WorldId":0,"Quests":[6001,6002]}]})"));
    }

    // The progression's windows as the base scene holds them, the battle window open.
    void BuildMenus() {
        // Closing everything after the build gives each test the same start, whatever the scene
        // opened by itself.
        BuildWindowsScene(BuildProgressionUI, true);
        WindowManager::CloseAllWindows();
        WindowManager::OpenWindow(WindowType::BattleWindow);
        engine::Engine::Frame();
    }
    // Runs one frame after opening, so the window has been through an update before a test reads
    // it.
    PlayerUpgradeWindow* Open() {
        WindowManager::OpenWindow(WindowType::PlayerUpgradeWindow);
        engine::Engine::Frame();
        return window();
    }
    static PlayerUpgradeWindow* window() {
        return WindowManager::GetWindow<PlayerUpgradeWindow>(WindowType::PlayerUpgradeWindow);
    }
    static PlayerUpgradeItem* RowOf(int id) { return window()->content->ItemOf(id); }
    // A missing text yields a marker, so the comparison fails with a message instead of
    // dereferencing null.
    static std::string Shown(const engine::Text* t) { return t ? t->text : "<none>"; }
    static bool Active(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    // Lit is read from the sprite alone: the button's image must show the one kept in
    // activeButtonSprite.
    static bool ButtonLit(const PlayerUpgradeItem* row) {
        auto* image = row->upgradeButton->GetComponent<engine::Image>();
        return image && image->sprite == row->upgradeButtonActive->activeButtonSprite;
    }
};

TEST_F(UpgradeWindowTest, MainMenuButtonOpensTheRowsInTableOrder) {
    WriteWorld(Row(3, 1, 10) + "," + Row(119, 0.5f, 10) + "," + Row(1, 5, 10));
    auto ads = std::make_shared<TestAdProvider>();
    // Counts the interstitials, of which opening through the menu button shows one. The provider
    // is taken out again below so that AdsManager does not keep it beyond this test.
    AdsManager::SetProvider(ads);
    BuildMenus();
    auto* button = engine::Find::ObjectByName("UpgradesButton");
    ASSERT_NE(button, nullptr);
    Tap(button->GetComponent<engine::Button>());
    engine::Engine::Frame();
    ASSERT_EQ(WindowManager::GetCurrentWindow(), window());
    EXPECT_EQ(ads->interstitials, 1);
    AdsManager::SetProvider(nullptr);
    // The table is not sorted by id, so the order 3, 119, 1 has to come from the table itself. Row
    // 119 is in the list although its quest is not complete: a gated row exists and is merely
    // hidden.
    std::vector<int> ids;
    for (const auto& e : window()->content->items) ids.push_back(e.Key);
    EXPECT_EQ(ids, (std::vector<int>{3, 119, 1}));
    EXPECT_EQ(Shown(RowOf(3)->nameText.get()), "Power");
    EXPECT_EQ(RowOf(1)->backImage->color, engine::Color(engine::Color32{255, 94, 88, 255}));
    EXPECT_EQ(RowOf(3)->backImage->color, engine::Color(engine::Color32{159, 88, 255, 255}));
}

TEST_F(UpgradeWindowTest, GatedRowShowsOnceItsQuestIsCompleteAndTheListSizesToShownRows) {
    WriteWorld(Row(3, 1, 10) + "," + Row(119, 0.5f, 10) + "," + Row(1, 5, 10));
    BuildMenus();
    Open();
    auto* content = window()->content.get();
    // Each shown row adds the prefab's height plus 18 to the list, and a hidden one adds nothing.
    const float row = content->itemViewPrefab->rect().height;
    EXPECT_FALSE(Active(RowOf(119)));
    EXPECT_FLOAT_EQ(content->contentTransform()->sizeDelta().y, (row + 18) * 2);

    WindowManager::CloseWindow(WindowType::PlayerUpgradeWindow, true);
    // The first event completes quest 111, the move makes 112 the current quest, and the Stock
    // event then completes that. Without the move, the Stock event would meet a quest that waits
    // for an upgrade.
    QuestManager::Event("PlayerUpgrade", "3", "Upgrade", 1, "");
    QuestManager::MoveToNextQuest();
    QuestManager::Event("Stock", "25", "Collect", 1, "");
    ASSERT_TRUE(QuestManager::IsCompleteQuest(kGateQuest));
    // The content pointer from before stays usable, because closing the window does not destroy
    // its list.
    Open();
    EXPECT_TRUE(Active(RowOf(119)));
    EXPECT_FLOAT_EQ(content->contentTransform()->sizeDelta().y, (row + 18) * 3);
}

TEST_F(UpgradeWindowTest, RowShowsLevelValuesRoundedToOneDecimalAndThePrice) {
    WriteWorld(Row(3, 1.25f, 10) + "," + Row(1, 0.5f, 10, 0, R"(,"Overrides":[{"FromLevel":10,"ValueByLevel":1,"CostByLevel":20}])"));
    // Raising through the manager takes nothing from the wallet, so the price text below can show
    // 140 needed with 0 held.
    for (int i = 0; i < 11; ++i) UpgradesManager::UpgradeToNextLevel(1);
    BuildMenus();
    Open();
    // The label names the level on offer, one above the stored 11. The values are those of levels
    // 11 and 12, and the price is the one for level 12.
    EXPECT_EQ(Shown(RowOf(1)->levelText.get()), "Lv.12");
    EXPECT_EQ(Shown(RowOf(1)->valueText.get()), "6 > <color=#0AA300>7</color>");
    EXPECT_EQ(Shown(RowOf(1)->costItem->countText.get()), CostItem::EnoughText(140, 0));
    // 1.25 per level: "1.2" (halves to even), then 2.5.
    EXPECT_EQ(Shown(RowOf(3)->valueText.get()), "0% > <color=#0AA300>1.2%</color>");
    // Raised while the window is open, so the row has to refresh its texts without being reopened.
    UpgradesManager::UpgradeToNextLevel(3);
    EXPECT_EQ(Shown(RowOf(3)->valueText.get()), "1.2% > <color=#0AA300>2.5%</color>");
    EXPECT_EQ(Shown(RowOf(3)->levelText.get()), "Lv.2");
}

TEST(PlayerUpgradeContent, RoundsToOneDecimalHalvesToEven) {
    // Times ten, the halves are 12.5, 13.5, 0.5 and 1.5, which go to the even neighbours 12, 14, 0
    // and 2. 1.26 is no half and goes to the nearest tenth, 1.3.
    const struct {
        float in, out;
    } rows[] = {{1.25f, 1.2f}, {1.35f, 1.4f}, {0.05f, 0.f}, {0.15f, 0.2f}, {2.5f, 2.5f}, {7.f, 7.f}, {1.26f, 1.3f}};
    for (const auto& r : rows) EXPECT_FLOAT_EQ(PlayerUpgradeContent::RoundToTenth(r.in), r.out) << r.in;
}

TEST_F(UpgradeWindowTest, PayingExactlyThePriceRaisesTheLevelAndEmptiesTheWallet) {
    WriteWorld(Row(1, 5, 10));
    // Level 1 costs exactly 10, the edge case where holding just the price must count as enough.
    Stock::Add(kPaid, 10, AnalResType::None);
    BuildMenus();
    Open();
    auto* row = RowOf(1);
    EXPECT_TRUE(ButtonLit(row));
    Tap(row->upgradeButton.get());
    EXPECT_EQ(UpgradesManager::GetLevel(1), 1);
    EXPECT_EQ(Stock::GetCount(kPaid), 0);
    EXPECT_FALSE(ButtonLit(row));
    EXPECT_EQ(Shown(row->levelText.get()), "Lv.2");
    // The row already asks for level 2, which costs 2 * 10 = 20, and the wallet is empty.
    EXPECT_EQ(Shown(row->costItem->countText.get()), CostItem::EnoughText(20, 0));
    // Short of the next price: nothing is taken and the level stays.
    Stock::Add(kPaid, 19, AnalResType::None);
    Tap(row->upgradeButton.get());
    EXPECT_EQ(UpgradesManager::GetLevel(1), 1);
    EXPECT_EQ(Stock::GetCount(kPaid), 19);
}

TEST_F(UpgradeWindowTest, ExtraResourceShowsAsASecondSmallerPrice) {
    WriteWorld(Row(1, 5, 10),
               R"({"StartFromLevel":5,"EveryLevelPeriodCostAdditional":5,"CostMultiplierPerPeriodInTier":2,"DefaultCostCount":3,"NeedResourceOnlevel":[{"x":0,"y":430},{"x":20,"y":431}]})");
    // At level 4 the next level is 5, the first one with an extra: 3 pieces of 430, of which the
    // wallet will hold 2. The 1000 of kPaid cover the main price, so the extra alone keeps the
    // button unlit.
    for (int i = 0; i < 4; ++i) UpgradesManager::UpgradeToNextLevel(1);
    Stock::Add(kPaid, 1000, AnalResType::None);
    Stock::Add(430, 2, AnalResType::None);
    BuildMenus();
    Open();
    auto* row = RowOf(1);
    ASSERT_TRUE(Active(row->additionalCostItem.get()));
    EXPECT_EQ(Shown(row->additionalCostItem->countText.get()), CostItem::EnoughText(3, 2));
    // With two prices on the button the gap narrows and the main price shrinks to 0.9; the end of
    // the test checks that both go back.
    EXPECT_FLOAT_EQ(row->costItemGroup->spacing, 2.77f);
    EXPECT_FLOAT_EQ(row->costItem->transform()->localScale().x, 0.9f);
    EXPECT_FALSE(ButtonLit(row));
    // The wallet change alone relights the button while the window is open.
    Stock::Add(430, 1, AnalResType::None);
    EXPECT_TRUE(ButtonLit(row));
    Tap(row->upgradeButton.get());
    // One tap takes both prices: the 3 pieces of 430, and 5 * 10 = 50 of the 1000.
    EXPECT_EQ(Stock::GetCount(430), 0);
    EXPECT_EQ(Stock::GetCount(kPaid), 950);
    // Level 6 has no extra: one price at full size.
    EXPECT_FALSE(Active(row->additionalCostItem.get()));
    EXPECT_FLOAT_EQ(row->costItemGroup->spacing, 9.f);
    EXPECT_FLOAT_EQ(row->costItem->transform()->localScale().x, 1.f);
}

TEST_F(UpgradeWindowTest, TopLevelShowsMaxTextNoPriceAndAnUnlitButton) {
    WriteWorld(Row(1, 5, 10, 3));
    Stock::Add(kPaid, 1000, AnalResType::None);
    BuildMenus();
    Open();
    auto* row = RowOf(1);
    // The three levels cost 10 + 20 + 30 = 60 of the 1000, so plenty is left and the level limit
    // alone stops the next tap.
    for (int i = 0; i < 3; ++i) Tap(row->upgradeButton.get());
    ASSERT_EQ(UpgradesManager::GetLevel(1), 3);
    EXPECT_TRUE(row->maxLevelText->activeSelf());
    EXPECT_FALSE(Active(row->costItem.get()));
    EXPECT_FALSE(Active(row->additionalCostItem.get()));
    EXPECT_FALSE(ButtonLit(row));
    const int left = Stock::GetCount(kPaid);
    Tap(row->upgradeButton.get());
    EXPECT_EQ(UpgradesManager::GetLevel(1), 3);
    EXPECT_EQ(Stock::GetCount(kPaid), left);
}

TEST_F(UpgradeWindowTest, CountersFollowTheWalletOnlyWhileOpen) {
    WriteWorld(Row(1, 5, 10));
    Stock::Add(431, 4, AnalResType::None);
    BuildMenus();
    Open();
    // The counters stand in the order 429, 430, 431, so index 0 is kPaid. The 4 pieces added
    // before opening show on the first fill.
    const auto& counters = window()->needResourceItems;
    ASSERT_EQ(counters.size(), 3u);
    EXPECT_EQ(counters[0]->currId(), 429);
    EXPECT_EQ(counters[2]->currId(), 431);
    EXPECT_EQ(Shown(counters[2]->countText.get()), "4");
    Stock::Add(430, 7, AnalResType::None);
    EXPECT_EQ(Shown(counters[1]->countText.get()), "7");
    // The tween marks the counter whose amount changed, and the one for 429 stays still.
    EXPECT_TRUE(engine::Tweens::IsTweening(counters[1]->transform()));
    EXPECT_FALSE(engine::Tweens::IsTweening(counters[0]->transform()));

    WindowManager::CloseWindow(WindowType::PlayerUpgradeWindow, true);
    // 10 is the price of level 1, so a window that still listened would show 10 and light the
    // button.
    Stock::Add(kPaid, 10, AnalResType::None);
    EXPECT_EQ(Shown(counters[0]->countText.get()), "0");
    EXPECT_FALSE(ButtonLit(RowOf(1)));
}

// The price check is skipped only by a developer build's shortcut.
TEST_F(UpgradeWindowTest, LeftShiftSkipsThePriceOnlyInADeveloperBuild) {
    WriteWorld(Row(1, 5, 10));
    Stock::Add(kPaid, 4, AnalResType::None);
    BuildMenus();
    Open();
    // Held down around the tap, because the shortcut depends on the key while the tap is handled.
    engine::Input::PressKey(engine::KeyCode::LeftShift);
    Tap(RowOf(1)->upgradeButton.get());
    engine::Input::ReleaseKey(engine::KeyCode::LeftShift);
#if QEL_DEVTOOLS
    // The price is 10 with 4 held: the level rises, and the wallet stops at 0 instead of going to
    // -6.
    EXPECT_EQ(UpgradesManager::GetLevel(1), 1);
    EXPECT_EQ(Stock::GetCount(kPaid), 0);
#else
    EXPECT_EQ(UpgradesManager::GetLevel(1), 0);
    EXPECT_EQ(Stock::GetCount(kPaid), 4);
#endif
}

TEST_F(UpgradeWindowTest, UpgradeQuestMakesItsRowGlowAndTheTipShowsTheDescription) {
    WriteWorld(Row(1, 5, 10) + "," + Row(3, 1, 10));
    BuildMenus();
    Open();
    // The glow builds up over time, and thirty frames are enough for it to pass 0.3. The current
    // quest asks for an upgrade of 3, so row 1 stays dark.
    for (int i = 0; i < 30; ++i) engine::Engine::Frame();
    EXPECT_GT(RowOf(3)->glowImage->alpha, 0.3f);
    EXPECT_EQ(RowOf(1)->glowImage->alpha, 0.f);

    Tap(RowOf(1)->tipButton.get());
    auto* tip = engine::Find::ObjectOfType<WindowTip>(true);
    ASSERT_NE(tip, nullptr);
    // The text comes from the ItemDescrition that WriteWorld gives the characteristic.
    EXPECT_EQ(Shown(tip->tipText.get()), "About MaxHealth");
}

TEST(PlayerUpgradeWindow, TutorialNeedsAnUpgradeQuest) {
    // Just EventName changes between the checks, so the event name decides; without a quest there
    // is no tutorial.
    QuestData quest;
    EXPECT_FALSE(PlayerUpgradeWindow::IsNeedShowTutorial(nullptr));
    quest.QuestEvents.EventName = "Collect";
    EXPECT_FALSE(PlayerUpgradeWindow::IsNeedShowTutorial(&quest));
    quest.QuestEvents.EventName = "Upgrade";
    EXPECT_TRUE(PlayerUpgradeWindow::IsNeedShowTutorial(&quest));
}

}  // namespace
}  // namespace qel::test
