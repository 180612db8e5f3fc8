/*
 * Checks the window that lists a unit's characteristics in rows, and the tip that a tap on a row
 * brings up. The fixture writes a unit and three characteristics as JSON data, and OpenDetails
 * then reaches the window by way of the inventory window. The tests change the unit through the
 * upgrade and equipment managers and read the outcome back from the row texts, so a wrong value
 * may come from the managers as well as from the window.
 */
#include "core/world/WorldManager.h"
#include "inventory/windows/CharacteristicItem.h"
#include "inventory/windows/InventoryWindow.h"
#include "inventory/windows/PersonageCharacteristicsContent.h"
#include "inventory/windows/PersonageCharacteristicsWindow.h"
#include "inventory/windows/PersonageItemPanel.h"
#include "inventory/windows/InventoryWindowsTestSupport.h"
#include "progression/UnitUpgradeManager.h"
#include "ui/dialogs/WindowTip.h"
#include "ui/showable/ShowableComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {
namespace {

class StatDetailsTest : public InventoryWindowsTest {
protected:
    void WriteData() override {
        InventoryTest::WriteData();
        WriteUnit(kUnitA, 10, 100);
        // The flag decides the form of the count: 50 is a percentage and reads "1%", while 1 reads
        // a plain "104". The "About" texts are what the tip shows after a tap.
        for (auto [id, percent] : {std::pair{1, false}, std::pair{3, false}, std::pair{50, true}})
            assets_->Write("Data/Entities/Characteristic/" + std::to_string(id) + ".json",
                           "{\"Entity\":{\"Id\":" + std::to_string(id) +
                               ",\"Type\":\"Characteristic\",\"ItemNameShort\":\"Stat" + std::to_string(id) +
                               "\",\"ItemDescrition\":\"About " + std::to_string(id) +
                               "\",\"Components\":[{\"type\":\"CharacteristicInfo\",\"IsPercent\":" +
                               (percent ? "true" : "false") + "}]}}");
    }

    PersonageCharacteristicsWindow* Details() {
        return WindowManager::GetWindow<PersonageCharacteristicsWindow>(WindowType::PersonageStatDetailsWindow);
    }
    PersonageCharacteristicsContent* Content() { return Details()->content.get(); }
    // Opened the way a player does: the unit's inventory, then its details button.
    void OpenDetails() {
        InventoryWindow::OpenWindowData(kUnitA);
        Settle();
        auto* inventory = WindowManager::GetWindow<InventoryWindow>(WindowType::InventoryWindow);
        Tap(inventory->personageItemPanel->characteristicDetailsButton.get());
        Settle();
    }
    std::string CountOf(int id) { return Content()->RowOf(id)->countText->text; }
};

TEST_F(StatDetailsTest, ElevenRowsInOrderWithTheUnitsLevelAndWornValues) {
    UnitUpgradeManager::OpenUnit(kUnitA);
    UnitUpgradeManager::UpgradeLevel(kUnitA);  // level 1: health and power +4
    int gloves = Give(item::Gloves);          // {50: 1}
    UnitInventoryEquipmentManager::EquipItem(kUnitA, gloves, EquipmentType::Gloves);
    OpenDetails();
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::PersonageStatDetailsWindow));

    std::vector<int> ids;
    // The expected order is not numeric (167 comes before 11), so items has to keep the order of
    // the list and can't become a container sorted by id.
    for (auto& [id, row] : Content()->items) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 4, 167, 11, 16, 119, 24, 2002, 50, 51}));
    // Six steps of row height plus 4 hold eleven rows at two to a line, the last line half full.
    const float rowHeight = Content()->itemViewPrefab->rect().height;
    EXPECT_FLOAT_EQ(engine::RectOf(Content()->gameObject())->sizeDelta().y, 6 * (rowHeight + 4));
    // 100 from WriteUnit plus the 4 of level 1.
    EXPECT_EQ(CountOf(1), "104");
    EXPECT_EQ(CountOf(50), "1%");
    EXPECT_EQ(CountOf(167), "0");  // the unit has no such stat
    EXPECT_EQ(Content()->RowOf(1)->nameText->text, "Stat1");

    // The next opening reads the values again.
    UnitInventoryEquipmentManager::DequipItem(kUnitA, gloves);
    WindowManager::CloseWindow(WindowType::PersonageStatDetailsWindow);
    WindowManager::OpenWindow(WindowType::PersonageStatDetailsWindow);
    EXPECT_EQ(CountOf(50), "0%");
    EXPECT_EQ(CountOf(1), "104");
}

TEST_F(StatDetailsTest, EveryWorldInitialisationLeavesElevenRows) {
    // A handler that added rows without dropping the earlier ones would leave a larger multiple of
    // eleven. The first count is taken before the details window has been opened.
    for (int i = 0; i < 3; ++i) WorldManager::OnInitialization().Invoke();
    EXPECT_EQ(Content()->items.size(), 11u);
    OpenDetails();
    EXPECT_EQ(Content()->items.size(), 11u);
    // Counted in the hierarchy too, inactive objects included, so row objects dropped from items
    // but left under the content are noticed.
    EXPECT_EQ(Content()->gameObject()->GetComponentsInChildren<CharacteristicItem>(true).size(), 11u);
}

TEST_F(StatDetailsTest, ASecondTapMovesTheTipAndRestartsItsThreeSeconds) {
    auto* tipGo = engine::GameObject::Create("Tip");
    engine::RectOf(tipGo);
    auto* group = tipGo->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    tipGo->AddComponent<ShowableComponent>();
    auto* tip = tipGo->AddComponent<WindowTip>();
    tip->tipText = engine::GameObject::Create("TipText", tipGo->transform())->AddComponent<engine::Text>();
    auto* back = engine::GameObject::Create("Back", tipGo->transform());
    tip->back = engine::RectOf(back);
    OpenDetails();
    Content()->windowTip = tip;

    Tap(Content()->RowOf(1));
    engine::Engine::RunSeconds(2);
    EXPECT_EQ(tip->tipText->text, "About 1");
    Tap(Content()->RowOf(50));
    engine::Engine::RunSeconds(2);
    EXPECT_EQ(tip->tipText->text, "About 50");
    EXPECT_FLOAT_EQ(group->alpha, 1);  // 4 s after the first tap, 2 s after the second
    // The tip has to have left row 1: its height is measured from the row tapped last.
    EXPECT_EQ(back->transform()->position().y,
              Content()->RowOf(50)->transform()->position().y + WindowTip::kRaise);
    // Now 3.5 s after the second tap, so the three seconds are over.
    engine::Engine::RunSeconds(1.5);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

}  // namespace
}  // namespace qel::test
