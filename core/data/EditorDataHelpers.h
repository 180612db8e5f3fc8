#pragma once
// Helpers of the designers' data tool: new ids and the inspector's drop-down lists.
// The game itself only uses the resource and equipment lists (the developer stock window).
//
// A component record type carries the tool's attributes as static members:
//   static constexpr int ComponentId = 1234;                 // ComponentIdAttribute
//   using SyncComponents = std::tuple<OtherRecord, ...>;     // ComponentSyncComponentsAttribute
#include <string>
#include <string_view>
#include <vector>

namespace qel {

template <class V>
struct ValueDropdownItem {
    std::string Text;
    V Value{};
    bool operator==(const ValueDropdownItem&) const = default;
};
template <class V>
using ValueDropdownList = std::vector<ValueDropdownItem<V>>;

class CorvaneDataIdGenerator {
public:
    static constexpr int ID_RANGE = 2000;  // the tool hands out ids from 1000 up to this
    static constexpr int ID_START = 1000;

    // Largest entity id in 1000..2000 under "Data" (1000 when there is none), plus one.
    static int GetNextEntityId();
    // Largest ComponentId in 1000..2000 among the record types (1000 when none), plus one.
    static int GetNextComponentId();
};

class CorvaneDataHelper {
public:
    // An empty entry (value 0), then "<ItemNameShort>[<id>]" for every entity asset under
    // "Data/Entities/<pathLastFolder>".
    static ValueDropdownList<int> GetFilteredTypeList(std::string_view pathLastFolder);

    static ValueDropdownList<int> GetAllCharacteristics();
    static ValueDropdownList<int> GetAllResources();
    static ValueDropdownList<int> GetAllSpells();
    static ValueDropdownList<int> GetAllDropLoots();
    static ValueDropdownList<int> GetAllEquipments();
    static ValueDropdownList<int> GetAllTestSaves();
    static ValueDropdownList<int> GetAllTiles();
    static ValueDropdownList<int> GetAllQuests();
    static ValueDropdownList<int> GetAllDungeons();
    static ValueDropdownList<int> GetAllEvents();
    static ValueDropdownList<int> GetAllDropContainers();
    static ValueDropdownList<int> GetAllBuildings();
    static ValueDropdownList<int> GetAllAbilities();
    static ValueDropdownList<int> GetAllClasses();
    static ValueDropdownList<int> GetAllEnemies();
    static ValueDropdownList<int> GetAllPersonages();
    static ValueDropdownList<int> GetEquipmentsAndResources();
    static ValueDropdownList<int> GetAllGameNeeds();
    static ValueDropdownList<int> GetItemsForShop();
    // "" first, then every audio clip name under "Sounds".
    static ValueDropdownList<std::string> GetSounds();
};

}  // namespace qel
