#pragma once
// The menus with the inventory's windows beside them, unit entities that carry their own
// characteristics, and short ways to the unit, squad and formation cards.
#include "engine/World.h"
#include "inventory/scenes/InventoryUI.h"
#include "progression/squad/SquadFormation.h"
#include "progression/squad/SquadItem.h"
#include "progression/squad/SquadItemSelectToDeploy.h"
#include "progression/windows/SquadWindow.h"
#include "progression/windows/UnitUpgradeWindow.h"
#include "tests/progression/MenuTestSupport.h"
#include "tests/support/WindowsScene.h"
#include "ui/showable/ShowableComponent.h"

#include <string>
#include <vector>

namespace qel::test {

class SquadWindowsTest : public MenuTest {
protected:
    // Unit `id` with its two abilities (one for the short one) and these stats.
    void UnitStats(int id, const std::string& boosts) {
        std::string abilities = std::to_string(setup::BaseAbility(id));
        if (id != setup::kShortAbilities) abilities += "," + std::to_string(setup::SpecialAbility(id));
        assets().Write("Data/Entities/Personage/" + std::to_string(id) + ".json",
                       EntityJson(id, "Personage", "Unit" + std::to_string(id),
                                  R"([{"type":"PersonageComponentData","Abilities":[)" + abilities +
                                      R"(],"ResourceId":)" + std::to_string(setup::ResourceOf(id)) +
                                      R"(},{"type":"CharacteristicBoostList","Boosts":[)" + boosts + "]}]"));
    }
    static std::string Boost(int id, float value) {
        return R"({"CharacteristicID":)" + std::to_string(id) + R"(,"Value":)" + std::to_string(value) +
               R"(,"PercentValue":0})";
    }
    void BuildAll() {
        BuildWindowsScene([](const BaseSceneLayers& layers) {
            BuildProgressionUI(layers);
            BuildInventoryUI(layers);
        });
        WindowManager::CloseAllWindows();
        WindowManager::OpenWindow(WindowType::BattleWindow);
        engine::Engine::Frame();
    }
    static SquadWindow* Squad() { return Window<SquadWindow>(WindowType::SquadWindow); }
    static UnitUpgradeWindow* Unit() { return Window<UnitUpgradeWindow>(WindowType::UnitUpgradeWindow); }
    static SquadFormation* Formation() { return Squad()->squadFormation.get(); }
    // Opens the squad window over the battle window, as its tab does, and lets the cards pop in.
    static void OpenSquad() {
        WindowManager::OpenWindow(WindowType::SquadWindow);
        engine::Engine::RunSeconds(1);
    }
    static void OpenFormation() {
        Squad()->OnFormationButtonClick();
        engine::Engine::RunSeconds(1);
    }
    // The unit each shown card of a list of squad-window cards shows, in slot order.
    static std::vector<int> Shown(const std::vector<SquadItem*>& cards) {
        std::vector<int> ids;
        for (auto* card : cards)
            if (card->showable->IsShow()) ids.push_back(card->CurrID());
        return ids;
    }
};

}  // namespace qel::test
