// The developer shortcut on the building slots: Left Shift held buys without the price and
// unlocks a locked slot.
#include "core/wallet/Stock.h"
#include "progression/buildings/BuildingsUpgradeSaveManager.h"
#include "tests/progression/BuildingWindowsTestSupport.h"
#include "ui/showable/ShowableComponent.h"

#include <string>
#include <vector>

namespace qel {
namespace {

using namespace test::buildings;
using Mgr = BuildingsUpgradeSaveManager;
using test::BuildingWindowsTest;

TEST_F(BuildingWindowsTest, LeftShiftUnlocksALockedSlotWithItsEventAndPaysWhatThereIs) {
    Mgr::OpenBuilding(kTower);
    Stock::Add(kGold, 50, AnalResType::None);
    BuildMenus();
    Upgrades()->OpenWindowData(kTower);
    std::vector<std::string> seen;
    Mgr::OnUnlockLAbilityIndex().Add(this, [&](int id, int i) { seen.push_back(std::to_string(id) + " " + std::to_string(i)); });
    engine::Input::PressKey(engine::KeyCode::LeftShift);
    engine::Engine::Frame();
    Click(Slot(1)->upgradeButton.get());
    EXPECT_EQ(Mgr::GetLevels(kTower), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(seen, (std::vector<std::string>{"9001 1"}));
    EXPECT_FALSE(Slot(1)->lockShowable->IsShow());
    EXPECT_EQ(Text(Slot(1)->levelText), "Lv.1");
    // The wallet only falls to 0.
    EXPECT_EQ(Stock::GetCount(kGold), 0);
    engine::Input::ReleaseKey(engine::KeyCode::LeftShift);
    engine::Engine::Frame();
    Click(Slot(2)->upgradeButton.get());
    EXPECT_EQ(Mgr::GetLevel(kTower, 2), 0);
}

}  // namespace
}  // namespace qel
