#pragma once
// A fresh game with a few building entities: two with three ability slots (maximum 3 and
// 5), one whose data lists a single ability and one that lists four; each pays in gold and
// its own main resource.
#include "tests/data/DataTestSupport.h"
#include "tests/progression/ProgressionTestSupport.h"

#include <string>
#include <vector>

namespace qel::test {

namespace buildings {
inline constexpr int kGold = 25;
inline constexpr int kGem = 1016;
inline constexpr int kTower = 9001;    // slots of maximum 3, resource 1300
inline constexpr int kBarrack = 9002;  // slots of maximum 5, resource 1301
inline constexpr int kShort = 9003;    // one slot only
inline constexpr int kLong = 9004;     // four abilities listed
inline int MainOf(int building) { return 1300 + (building - kTower); }
inline int AbilityOf(int building, int slot) { return (building - kTower + 91) * 100 + slot + 1; }

inline void WriteAbility(const TempAssets& a, int id, int maxLevel, const char* view) {
    a.Write("Data/Entities/Ability/" + std::to_string(id) + ".json",
            EntityJson(id, "Ability", "Ability" + std::to_string(id),
                       R"([{"type":"AbilityComponentData","Type":"UseSpell","MaxLevel":)" + std::to_string(maxLevel) +
                           R"(,"AbilityViewType":")" + view + R"("}])"));
}

inline void WriteBuilding(const TempAssets& a, int id, const char* role, const std::vector<int>& abilities,
                          float cooldown = 8) {
    std::string list;
    for (int ab : abilities) list += (list.empty() ? "" : ",") + std::to_string(ab);
    a.Write("Data/Entities/Building/" + std::to_string(id) + ".json",
            EntityJson(id, "Building", "Building" + std::to_string(id),
                       R"([{"type":"BuildingDataComponent","Cooldown":)" + std::to_string(cooldown) +
                           R"(,"MainResource":)" + std::to_string(MainOf(id)) + R"(,"Abilities":[)" + list +
                           R"(],"RoleType":")" + role + R"("}])"));
    a.Write("Data/Entities/Resource/" + std::to_string(MainOf(id)) + ".json",
            EntityJson(MainOf(id), "Resource", "Main" + std::to_string(id)));
}

inline void WriteBuildings(const TempAssets& a) {
    const char* views[] = {"Core", "Strong", "Ultimate"};
    for (int slot = 0; slot < 3; ++slot) {
        WriteAbility(a, AbilityOf(kTower, slot), 3, views[slot]);
        WriteAbility(a, AbilityOf(kBarrack, slot), 5, views[slot]);
    }
    WriteAbility(a, AbilityOf(kShort, 0), 3, "Core");
    WriteBuilding(a, kTower, "Tower", {AbilityOf(kTower, 0), AbilityOf(kTower, 1), AbilityOf(kTower, 2)});
    WriteBuilding(a, kBarrack, "Barrack",
                  {AbilityOf(kBarrack, 0), AbilityOf(kBarrack, 1), AbilityOf(kBarrack, 2)});
    WriteBuilding(a, kShort, "Barrack", {AbilityOf(kShort, 0)});
    WriteBuilding(a, kLong, "Tower",
                  {AbilityOf(kTower, 0), AbilityOf(kTower, 1), AbilityOf(kTower, 2), AbilityOf(kBarrack, 0)});
    a.Write("Data/Entities/Resource/Gold.json", EntityJson(kGold, "Resource", "Gold"));
    a.Write("Data/Entities/Resource/Gem.json", EntityJson(kGem, "Resource", "Gem"));
}
}  // namespace buildings

// On the progression data set, so a restart is at hand.
class BuildingsTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        buildings::WriteBuildings(assets());
    }
};

}  // namespace qel::test
