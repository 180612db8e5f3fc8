/*
 * Writes entity files into a temporary asset folder and offers helpers that store saved progress,
 * set the current level and fill the inventory. The ids in the setup namespace feed both the files
 * and the tests' expectations, so the two cannot drift apart. A derived test normally calls
 * Progress before it builds or starts whatever loads the saved records, while Items works on the
 * live inventory and returns the ids needed for equipping.
 */
#pragma once
// A fresh game on a small data set for battle set-ups and rewards: six personages, each with
// a base and a special ability and its own level resource (one has only its base ability),
// a few equipment items of each slot type, and the player's progress written as an earlier
// run left it.
#include "core/levels/LevelsManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "inventory/InventoryManager.h"
#include "progression/data/SquadSave.h"
#include "progression/data/UnitUpgradeSave.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/Fresh.h"

#include <memory>
#include <string>
#include <vector>

namespace qel::test {

namespace setup {
// (personage id, its level resource). 184 lists only its base ability.
inline constexpr int kUnits[][2] = {{168, 1200}, {173, 1201}, {176, 1202}, {188, 1203}, {184, 1204}, {186, 1205}};
// SetUp leaves the special ability out of this unit's file. SpecialAbility(184) still returns
// 1841, but the unit does not list it.
inline constexpr int kShortAbilities = 184;
// Looks the unit up in kUnits, so 168 gives 1200. A unit that is not in the table gives 0, which
// is no resource of this data set.
inline int ResourceOf(int unit) {
    for (const auto& u : kUnits)
        if (u[0] == unit) return u[1];
    return 0;
}
// Ability ids are derived from the unit id: 168 has 1680 as its base ability and 1681 as its
// special one. The factor of ten keeps the pairs of different units apart.
inline int BaseAbility(int unit) { return unit * 10; }
inline int SpecialAbility(int unit) { return unit * 10 + 1; }

// Equipment entities: id, slot type, rarity.
inline constexpr int CommonHead = 301;    // stats {1: 10}
inline constexpr int RareHead = 302;
inline constexpr int MythicGloves = 303;
inline constexpr int UncommonChest = 304;
inline constexpr int LegendaryBoots = 305;
inline constexpr int EpicWeapon = 306;
// Its file still carries a type component, with the value None, and a rarity, so it stands for an
// item that fits no slot and not for one lacking the component.
inline constexpr int Untyped = 307;       // equipment of type None
inline constexpr int UncommonHead = 308;
inline constexpr int CommonGloves = 309;
inline constexpr int CommonChest = 310;
}  // namespace setup

class SetupTest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        assets_ = std::make_unique<TempAssets>();
        for (const auto& u : setup::kUnits) {
            const int id = u[0];
            std::string abilities = std::to_string(setup::BaseAbility(id));
            // The list is spliced into the JSON array below: unit 168 gets 1680,1681 and unit 184
            // gets just 1840.
            if (id != setup::kShortAbilities) abilities += "," + std::to_string(setup::SpecialAbility(id));
            assets_->Write("Data/Entities/Personage/" + std::to_string(id) + ".json",
                           EntityJson(id, "Personage", "Unit" + std::to_string(id),
                                      R"([{"type":"PersonageComponentData","Abilities":[)" + abilities +
                                          R"(],"ResourceId":)" + std::to_string(u[1]) + "}]"));
            assets_->Write("Data/Entities/Resource/" + std::to_string(u[1]) + ".json",
                           EntityJson(u[1], "Resource", "Res" + std::to_string(u[1])));
        }
        // These files are named after the resource, while the id sits inside: Gold.json holds id
        // 25. The units' own resources above are named by their id instead.
        for (auto [id, name] : {std::pair{25, "Gold"}, std::pair{1016, "Gem"}, std::pair{1032, "Rating"}})
            assets_->Write(std::string("Data/Entities/Resource/") + name + ".json", EntityJson(id, "Resource", name));
        Equipment(setup::CommonHead, "Head", "Common", R"({"CharacteristicID":1,"Value":10,"PercentValue":0})");
        Equipment(setup::RareHead, "Head", "Rare");
        Equipment(setup::MythicGloves, "Gloves", "Mythic");
        Equipment(setup::UncommonChest, "Chest", "Uncommon");
        Equipment(setup::LegendaryBoots, "Boots", "Legendary");
        // The weapon is the one item with an additional component, its weapon type. The text
        // begins with a comma because it is appended after the last standard component.
        Equipment(setup::EpicWeapon, "Weapon", "Epic", "",
                  R"(,{"type":"WeaponTypeDataComponent","WeaponType":"Pistol"})");
        Equipment(setup::Untyped, "None", "Mythic");
        Equipment(setup::UncommonHead, "Head", "Uncommon");
        Equipment(setup::CommonGloves, "Gloves", "Common");
        Equipment(setup::CommonChest, "Chest", "Common");
    }
    void TearDown() override {
        // The base shuts down while the files still exist, and they are removed afterwards.
        Fresh::TearDown();
        assets_.reset();
    }

    // The progress an earlier run saved: unit levels in opening order and the squad.
    static void Progress(const std::vector<std::pair<int, int>>& levels, const std::vector<int>& squad) {
        // Entries are joined with commas in the given order, which becomes the opening order.
        // {168, 0} and {173, 2} give [{"Key":168,"Value":0},{"Key":173,"Value":2}], and an empty
        // vector gives an empty list. Stored levels count from zero. Both records are overwritten
        // on each call, so units and squad have to be passed together.
        std::string units;
        for (auto [id, level] : levels)
            units += (units.empty() ? "" : ",") + std::string(R"({"Key":)") + std::to_string(id) +
                     R"(,"Value":)" + std::to_string(level) + "}";
        SaveLoadDataManager::Save(UnitUpgradeSave::SaveKey, R"({"UnitsLevel":[)" + units + "]}");
        std::string ids;
        for (int id : squad) ids += (ids.empty() ? "" : ",") + std::to_string(id);
        SaveLoadDataManager::Save(SquadSave::SaveKey, R"({"PersonageIds":[)" + ids + "]}");
    }
    static void Level(int level) { LevelsManager::setCurrentLevel(level); }
    // Unique ids of the added items, in order.
    static std::vector<int> Items(const std::vector<std::pair<int, int>>& itemLevels) {
        // The inventory is initialised before ids are drawn from it, and this happens on every
        // call. Each entry draws an id of its own, so listing the same item twice gives two
        // separate copies that two units can wear.
        InventoryManager::Initialization();
        std::vector<int> ids;
        for (auto [item, level] : itemLevels) {
            const int uniqueId = InventoryManager::GenerateUniqueItemId();
            InventoryManager::Add(uniqueId, item, level);
            ids.push_back(uniqueId);
        }
        return ids;
    }
    TempAssets& assets() { return *assets_; }

private:
    // The boosts are bare JSON objects separated by commas, without brackets, since the brackets
    // are added here. Any extra text has to start with a comma and hold whole components. With
    // both left out, the item has a type, a rarity and an empty boost list.
    void Equipment(int id, const std::string& type, const std::string& rarity, const std::string& boosts = "",
                   const std::string& extra = "") {
        assets_->Write("Data/Entities/Equipment/" + std::to_string(id) + ".json",
                       EntityJson(id, "Equipment", "Item" + std::to_string(id),
                                  R"([{"type":"EquipmentTypeComponent","Type":")" + type +
                                      R"("},{"type":"RarityTypeComponent","RarityType":")" + rarity +
                                      R"("},{"type":"CharacteristicBoostList","Boosts":[)" + boosts + "]}" + extra +
                                      "]"));
    }
    std::unique_ptr<TempAssets> assets_;
};

}  // namespace qel::test
