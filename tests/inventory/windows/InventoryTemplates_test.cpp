/*
 * Builds the inventory templates through their asset check and expects no failure, then swaps one
 * tile's factory for a bare object and expects the check to count it and name it in its report.
 */
#include "engine/Templates.h"
#include "engine/ui/UI.h"
#include "inventory/scenes/InventoryTemplates.h"
#include "inventory/windows/InventoryItem.h"
#include "inventory/windows/InventoryWindowsTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qel::test {
namespace {

class InventoryTemplatesTest : public InventoryWindowsTest {
protected:
    void TearDown() override {
        InventoryTemplates::Register();  // the real tile again for the tests after this one
        InventoryWindowsTest::TearDown();
    }
};

TEST_F(InventoryTemplatesTest, TheAssetCheckBuildsEveryTileAndNamesABrokenOne) {
    std::ostringstream clean;
    EXPECT_EQ(InventoryTemplates::Check(clean), 0) << clean.str();

    // Takes the real tile's id, so the check now builds an object whose root lacks InventoryItem:
    // one failure, one report line.
    engine::Templates::Register(InventoryItem::kTemplateId,
                                [](engine::Transform* parent) { return engine::GameObject::Create("Bare", parent); });
    std::ostringstream broken;
    EXPECT_EQ(InventoryTemplates::CheckRegistered(broken), 1);
    EXPECT_EQ(broken.str(), "inventory template InventoryItem: no InventoryItem on its root\n");
}

}  // namespace
}  // namespace qel::test
