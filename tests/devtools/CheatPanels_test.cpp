// The cheat panels: typed ids and counts, the count list, adding and taking by entity kind,
// the fast bundle and the text panel's opening gesture.
#include "core/analytics/ResourceAnalytic.h"
#include "devtools/panels/AddStockTestWindow.h"
#include "devtools/panels/DevPanel.h"
#include "devtools/panels/StockCheats.h"
#include "devtools/panels/TestPanel.h"
#include "engine/platform/Input.h"
#include "inventory/InventoryTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qel::test {
namespace {
using devtools::AddStockTestWindow;
using devtools::StockCheats;
using devtools::TestPanel;

// An empty parsed means the pair as a whole is refused, even when one of the two texts would be
// readable.
struct ParseRow {
    const char* id;
    const char* count;
    std::optional<std::pair<int, int>> parsed;
};

TEST(TextToIdAndCount, ReadsTheLeadingDigitsOrNothing) {
    // Digits are read from the first character up to the first other one, so "1009abc" gives 1009
    // and "12 34" gives 12. A leading space or minus leaves no digits at all. 2147483647 is the
    // largest int and still passes, while longer numbers are refused instead of wrapping.
    const ParseRow rows[] = {
        {"1009abc", "5", std::pair{1009, 5}},
        {"007", "12 34", std::pair{7, 12}},
        {"25", "2147483647", std::pair{25, 2147483647}},
        {"abc", "5", std::nullopt},
        {"", "5", std::nullopt},
        {" 12", "5", std::nullopt},
        {"-5", "5", std::nullopt},
        {"99999999999", "5", std::nullopt},
        {"25", "99999999999", std::nullopt},
        {"25", "", std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.id) + " / " + r.count);
        EXPECT_EQ(TestPanel::TextToIdAndCount(r.id, r.count), r.parsed);
    }
}

TEST(CountList, GivesItsFiveCountsAnd1000OffTheList) {
    // Index 5 is just past the list and -1 just before it. Both fall back to 1000, the same count
    // as index 2.
    const std::pair<int, int> rows[] = {{0, 1}, {1, 100}, {2, 1000}, {3, 10000}, {4, 100000}, {5, 1000}, {-1, 1000}};
    for (auto [index, count] : rows) EXPECT_EQ(AddStockTestWindow::CountForIndex(index), count) << index;
}

// Keys are split by when they go down, because the gesture wants P newly pressed while Right
// Control blocks it by being held.
struct GestureRow {
    const char* name;
    std::vector<engine::KeyCode> held;  // pressed a frame before
    std::vector<engine::KeyCode> pressed;  // pressed in this frame
    int touches;
    bool opens;
};

TEST(TestPanelGesture, FourTouchesOrPThisFrameWithoutRightControl) {
    using engine::KeyCode;
    // The touch count must be exactly four, as three and five both fail. Left Control is there to
    // show that only the right one blocks P.
    const GestureRow rows[] = {
        {"P down this frame", {}, {KeyCode::P}, 0, true},
        {"P held from before", {KeyCode::P}, {}, 0, false},
        {"P with Right Control held", {KeyCode::RightControl}, {KeyCode::P}, 0, false},
        {"P with Left Control held", {KeyCode::LeftControl}, {KeyCode::P}, 0, true},
        {"three touches", {}, {}, 3, false},
        {"four touches", {}, {}, 4, true},
        {"five touches", {}, {}, 5, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Rows press keys without releasing them, so each row starts from a reset engine or the
        // last row's keys would carry over.
        engine::Engine::ResetAll();
        for (auto k : r.held) engine::Input::PressKey(k);
        // This frame ages the held keys: in the next one they are still down but no longer newly
        // pressed.
        engine::Engine::Frame();
        for (auto k : r.pressed) engine::Input::PressKey(k);
        engine::Input::SetTouchCount(r.touches);
        engine::Engine::Frame();
        EXPECT_EQ(TestPanel::IsOpenGesture(), r.opens);
    }
    // There is no fixture to tidy up after this test, so the last row's keys and touches are
    // dropped here.
    engine::Engine::ResetAll();
}

class CheatsTest : public InventoryTest {
protected:
    // Adds a spell to the inventory's data, an entity that exists but is neither a resource nor an
    // item, for the case where Add must change nothing.
    void WriteData() override {
        InventoryTest::WriteData();
        assets_->Write("Data/Entities/Spell/7.json", EntityJson(kSpell, "Spell", "Spark"));
    }
    static constexpr int kSpell = 7;

    // Counts the held items with this entity id, and on the way checks that each of them has level
    // 0.
    static int Held(int itemId) {
        int n = 0;
        for (const auto& [id, held] : InventoryManager::GetInventoryItems())
            if (held.Id == itemId) {
                EXPECT_EQ(held.Level, 0);
                ++n;
            }
        return n;
    }
};

TEST_F(CheatsTest, AddAndTakeFollowTheEntityKind) {
    StockCheats::Add(item::Resource, 40);
    EXPECT_EQ(Stock::GetCount(item::Resource), 40);
    StockCheats::Add(item::Helmet, 3);
    EXPECT_EQ(Held(item::Helmet), 3);
    StockCheats::Add(item::Pistol, 3);  // one weapon of a kind at most
    EXPECT_EQ(Held(item::Pistol), 1);

    // Both stores are copied here so that the four calls below, a spell, id 0, an unknown id and
    // taking an item, can be shown to change neither.
    const auto items = InventoryManager::GetInventoryItems().size();
    const auto wallet = Stock::Resources();
    StockCheats::Add(kSpell, 5);
    StockCheats::Add(0, 5);
    StockCheats::Add(12345, 5);  // no such entity
    StockCheats::Take(item::Helmet, 1);  // items are not taken by count
    EXPECT_EQ(InventoryManager::GetInventoryItems().size(), items);
    EXPECT_EQ(Stock::Resources(), wallet);

    // Taking 100 from the 40 held stops at 0 instead of going to -60.
    StockCheats::Take(item::Resource, 100);
    EXPECT_EQ(Stock::GetCount(item::Resource), 0);
    StockCheats::Take(StaticIds::Gold, 10);  // never held: no entry appears
    EXPECT_FALSE(Stock::Contains(StaticIds::Gold));
    EXPECT_TRUE(ResourceAnalytic::pending().empty());
}

TEST_F(CheatsTest, TheWindowAddsWhatIsChosenByNameAndNothingBeforeAChoice) {
    auto* window = engine::GameObject::Create("Window")->AddComponent<AddStockTestWindow>();
    engine::Engine::Frame();
    // The count starts at 1, which is also what index 0 of the count list gives.
    EXPECT_EQ(window->currCount, 1);
    window->OnAddButtonClick();  // nothing chosen yet: id 0
    EXPECT_EQ(Stock::GetCount(item::Resource), 0);

    // Resources first, then equipment; the lists' empty rows are left out.
    ASSERT_FALSE(window->dropdownOptions.empty());
    EXPECT_EQ(window->dropdownOptions.front().text, "Gold[25]");
    // -1 stands for not found. The two assertions after the loop catch it and also prove that the
    // resource is listed before the equipment.
    int scrap = -1, helmet = -1;
    for (int i = 0; i < static_cast<int>(window->dropdownOptions.size()); ++i) {
        if (window->dropdownOptions[i].text == "Scrap[98]") scrap = i;
        if (window->dropdownOptions[i].text == "Item20[20]") helmet = i;
    }
    ASSERT_GE(scrap, 0);
    ASSERT_GT(helmet, scrap);
    window->OnNameDropdownValueChanged(scrap);
    // Index 1 of the count list is 100, hence the 100 expected after the click.
    window->OnCountDropdownValueChanged(1);
    window->OnAddButtonClick();
    EXPECT_EQ(Stock::GetCount(item::Resource), 100);
    window->OnTakeButtonClick();
    EXPECT_EQ(Stock::GetCount(item::Resource), 0);
    window->OnNameDropdownValueChanged(helmet);
    window->OnCountDropdownValueChanged(0);
    window->OnAddButtonClick();
    EXPECT_EQ(Held(item::Helmet), 1);
}

TEST_F(CheatsTest, TheFastBundleAddsItsResourcesInTableOrderWithoutAnalytics) {
    std::vector<std::pair<int, int>> seen;
    // Subscribed before the click so that every addition is recorded in the order it happens.
    Stock::OnAddResource().Add(this, [&](int id, int n) { seen.emplace_back(id, n); });
    engine::GameObject::Create("Window")->AddComponent<AddStockTestWindow>()->OnFastButtonClick();
    // The ids are not sorted, for example 228 comes before 227, so the comparison checks the
    // bundle's own order and not just its content.
    const std::vector<std::pair<int, int>> expected = {{25, 5000},   {1009, 1000}, {180, 1000}, {202, 1000}, {228, 1000},
                                                       {227, 1000},  {286, 100},   {287, 100},  {288, 100},  {289, 100}};
    EXPECT_EQ(seen, expected);
    for (auto [id, n] : expected) EXPECT_EQ(Stock::GetCount(id), n) << id;
    EXPECT_TRUE(ResourceAnalytic::pending().empty());
}

TEST_F(CheatsTest, TheTextPanelActsOnTypedTextAndIgnoresWhatDoesNotParse) {
    auto* go = engine::GameObject::Create("Panel");
    auto* panel = go->AddComponent<TestPanel>();
    panel->iDInputField = engine::GameObject::Create("Id")->AddComponent<engine::InputField>();
    panel->countInputField = engine::GameObject::Create("Count")->AddComponent<engine::InputField>();
    // "98 scrap" is read as id 98 and "30x" as count 30, so one click adds 30.
    panel->iDInputField->setText("98 scrap");
    panel->countInputField->setText("30x");
    panel->OnAddButtonClick();
    EXPECT_EQ(Stock::GetCount(item::Resource), 30);
    // Too large for an int, so the text does not parse and neither button may change the stock.
    panel->countInputField->setText("99999999999");
    panel->OnAddButtonClick();
    panel->OnTakeButtonClick();
    EXPECT_EQ(Stock::GetCount(item::Resource), 30);
    panel->countInputField->setText("12");
    // 12 taken from 30 leaves 18.
    panel->OnTakeButtonClick();
    EXPECT_EQ(Stock::GetCount(item::Resource), 18);
}

TEST_F(CheatsTest, TheTextPanelShowsOnItsGestureAndHidesOnClose) {
    auto* go = engine::GameObject::Create("Panel");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* panel = go->AddComponent<TestPanel>();
    panel->canvasGroup = group;
    panel->closeButton = engine::GameObject::Create("Close")->AddComponent<engine::Button>();
    // Hidden first so that the panel starts from a known state; the frame after it shows that it
    // does not open without the gesture.
    panel->Hide();
    engine::Engine::Frame();
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    engine::Input::PressKey(engine::KeyCode::P);
    engine::Engine::Frame();
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts);
    // The panel is checked right after the click with no frame run, so closing has to take effect
    // at once.
    panel->closeButton->onClick.Invoke();
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable());
}

TEST_F(CheatsTest, TheDevPanelAddsAThousandWithoutAnalytics) {
    auto* panel = engine::GameObject::Create("DevPanel")->AddComponent<devtools::DevPanel>();
    // Called twice, so that 2000 shows each call adding its thousand and not just setting the
    // stock to it.
    panel->AddStock(item::Resource);
    panel->AddStock(item::Resource);
    EXPECT_EQ(Stock::GetCount(item::Resource), 2000);
    EXPECT_TRUE(ResourceAnalytic::pending().empty());
}

}  // namespace
}  // namespace qel::test
