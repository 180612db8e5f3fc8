#pragma once
// The item store's fixture with the inventory's windows built on a 540 x 960 screen, and
// taps at an element's screen centre through the event system.
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryTestSupport.h"
#include "inventory/scenes/InventoryUI.h"
#include "support/UiTap.h"
#include "support/WindowsScene.h"
#include "ui/scene/BaseSceneUI.h"
#include "ui/windows/WindowManager.h"

#include <string>

namespace qel::test {

class InventoryWindowsTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        BuildWindowsScene([this](const BaseSceneLayers& layers) { BuildUI(layers); });
    }

    virtual void BuildUI(const BaseSceneLayers& layers) { BuildInventoryUI(layers); }

    // Long enough for any fade to finish.
    static void Settle() { engine::Engine::RunSeconds(0.4); }
    // A unit entity with its own attack (3) and health (1).
    void WriteUnit(int unitId, float attack, float health) {
        assets_->Write("Data/Entities/Personage/" + std::to_string(unitId) + ".json",
                       EntityJson(unitId, "Personage", "Unit" + std::to_string(unitId),
                                  "[{\"type\":\"CharacteristicBoostList\",\"Boosts\":[" + Boost(3, attack) + "," +
                                      Boost(1, health) + "]}]"));
    }
    static void Gold(int count) { Stock::Add(StaticIds::Gold, count, AnalResType::None); }
};

}  // namespace qel::test
