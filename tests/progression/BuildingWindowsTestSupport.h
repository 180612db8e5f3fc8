/*
 * Adds the building data and five one-ability buildings to the menu fixture, and gives tests short
 * ways to reach the two windows and read their widgets as plain strings. Opening the tab and
 * clicking both end with a frame, so the interface has caught up before a test reads it.
 */
#pragma once
// The menus on the building data set: the buildings window, the building upgrades window
// and its slot panels, with taps on their buttons.
#include "engine/platform/Input.h"
#include "engine/ui/UI.h"
#include "progression/windows/BuildingUpgradesAbilityContent.h"
#include "progression/windows/BuildingUpgradesAbilityItem.h"
#include "progression/windows/BuildingUpgradesWindow.h"
#include "progression/windows/BuildingsWindow.h"
#include "tests/progression/BuildingsTestSupport.h"
#include "tests/progression/MenuTestSupport.h"
#include "ui/widgets/CostWidgets.h"

#include <string>
#include <vector>

namespace qel::test {

// Ids of the extra buildings that fill every card and one more.
inline constexpr int kExtraBuildings[] = {9011, 9012, 9013, 9014, 9015};

class BuildingWindowsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        buildings::WriteBuildings(assets());
        for (int id : kExtraBuildings) buildings::WriteBuilding(assets(), id, "Barrack", {buildings::AbilityOf(buildings::kTower, 0)});
    }
    void TearDown() override {
        // A key still held by a test, such as a pressed shift, must not stay down for the next
        // one.
        engine::Input::ReleaseAll();
        MenuTest::TearDown();
    }
    BuildingsWindow* Buildings() { return Window<BuildingsWindow>(WindowType::BuildingsWindow); }
    BuildingUpgradesWindow* Upgrades() { return Window<BuildingUpgradesWindow>(WindowType::BuildingUpgradesWindow); }
    BuildingUpgradesAbilityItem* Slot(int i) { return Upgrades()->abilityContent->items[i].get(); }
    // A missing text widget gives a readable mismatch instead of a crash.
    static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }
    // Skips switched-off cost entries, so a slot without a price gives an empty list.
    static std::vector<std::string> Price(BuildingUpgradesAbilityItem* slot) {
        std::vector<std::string> out;
        for (auto& c : slot->upgradeCost)
            if (c->gameObject()->activeSelf()) out.push_back(c->countText->text);
        return out;
    }
    void OpenBuildingsTab() {
        WindowManager::OpenWindow(WindowType::BuildingsWindow);
        engine::Engine::Frame();
    }
    void Click(engine::Button* b) {
        Tap(b);
        engine::Engine::Frame();
    }
};

}  // namespace qel::test
