/*
 * Finds free ids and builds label and value pairs for picking entities or sounds. Entity lists and
 * entity ids come from LoadDataAssets, which parses the files again on each call, so keep a result
 * instead of asking in a loop. The getters for one category are GetFilteredTypeList with a fixed
 * folder, and the combined ones join several such lists.
 */
#include "core/data/EditorDataHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>

#include "core/data/DataAssets.h"
#include "core/data/EntitiesDataManager.h"
#include "core/data/RecordCodec.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace qel {
namespace {

// Keeps the folder order given. Each part brings its own leading empty entry, so value 0 occurs
// once per folder.
ValueDropdownList<int> Concat(std::initializer_list<std::string_view> folders) {
    ValueDropdownList<int> out;
    for (auto folder : folders) {
        auto part = CorvaneDataHelper::GetFilteredTypeList(folder);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

}  // namespace

// Answers one above the largest id in use, without filling gaps: ids ID_START + 3 and ID_START + 7
// give ID_START + 8. With no id in range the answer is ID_START + 1. Nothing is reserved, so a
// second call before the new asset is saved gives the same id.
int CorvaneDataIdGenerator::GetNextEntityId() {
    int largest = ID_START;
    for (auto& asset : LoadDataAssets("Data")) {
        // Both tests are needed: an Entity asset can have a null pointer, which the next line
        // would dereference.
        if (asset.kind != DataAssetKind::Entity || !asset.entity) continue;
        int id = asset.entity->Id;
        // Ids above ID_RANGE are left out, so an outlier does not push the sequence up.
        if (id > largest && id <= ID_RANGE) largest = id;
    }
    return largest + 1;
}

// Follows the same rule over the registered component types instead of the asset files, so an id
// counts only once its type is in the registry.
int CorvaneDataIdGenerator::GetNextComponentId() {
    int largest = ID_START;
    for (auto& info : ComponentRegistry::All())
        if (info.componentId > largest && info.componentId <= ID_RANGE) largest = info.componentId;
    engine::Log::Info("New ID : {}", largest);
    return largest + 1;
}

ValueDropdownList<int> CorvaneDataHelper::GetFilteredTypeList(std::string_view pathLastFolder) {
    // The empty choice with value 0 comes first, so the list has an entry even for a folder
    // without entities.
    ValueDropdownList<int> out{{"", 0}};
    std::string folder = std::string(EntitiesDataManager::SCRIPTABLE_OBJECTS_PATH) + "/" + std::string(pathLastFolder);
    for (auto& asset : LoadDataAssets(folder)) {
        if (asset.kind != DataAssetKind::Entity || !asset.entity) continue;
        // ItemNameShort "Gold" with Id 25 gives the label "Gold[25]" and the value 25; the id
        // tells apart entities that share a name.
        out.push_back({fmt::format("{}[{}]", asset.entity->ItemNameShort, asset.entity->Id), asset.entity->Id});
    }
    return out;
}

// The names in these getters are folders below SCRIPTABLE_OBJECTS_PATH, so moving a folder means
// changing its string here.
ValueDropdownList<int> CorvaneDataHelper::GetAllCharacteristics() { return GetFilteredTypeList("Characteristic"); }
ValueDropdownList<int> CorvaneDataHelper::GetAllResources() { return GetFilteredTypeList("Resource"); }
ValueDropdownList<int> CorvaneDataHelper::GetAllSpells() { return GetFilteredTypeList("Spell"); }
ValueDropdownList<int> CorvaneDataHelper::GetAllDropLoots() { return GetFilteredTypeList("DropLoot"); }
ValueDropdownList<int> CorvaneDataHelper::GetAllEquipments() { return GetFilteredTypeList("Equipment"); }
ValueDropdownList<int> CorvaneDataHelper::GetAllTestSaves() { return GetFilteredTypeList("Save"); }
ValueDropdownList<int> CorvaneDataHelper::GetAllTiles() { return GetFilteredTypeList("Tile"); }
ValueDropdownList<int> CorvaneDataHelper::GetAllQuests() { return GetFilteredTypeList("Quest"); }
ValueDropdownList<int> CorvaneDataHelper::GetAllDungeons() { return GetFilteredTypeList("Dungeon"); }
ValueDropdownList<int> CorvaneDataHelper::GetAllEvents() { return GetFilteredTypeList("Event"); }
ValueDropdownList<int> CorvaneDataHelper::GetAllDropContainers() { return GetFilteredTypeList("DropContainer"); }
ValueDropdownList<int> CorvaneDataHelper::GetAllBuildings() { return GetFilteredTypeList("Building"); }
ValueDropdownList<int> CorvaneDataHelper::GetAllAbilities() { return GetFilteredTypeList("Ability"); }
ValueDropdownList<int> CorvaneDataHelper::GetAllClasses() { return GetFilteredTypeList("PersonageClass"); }
ValueDropdownList<int> CorvaneDataHelper::GetAllEnemies() { return GetFilteredTypeList("Enemy"); }
ValueDropdownList<int> CorvaneDataHelper::GetAllPersonages() { return GetFilteredTypeList("Personage"); }
ValueDropdownList<int> CorvaneDataHelper::GetEquipmentsAndResources() { return Concat({"Equipment", "Resource"}); }
ValueDropdownList<int> CorvaneDataHelper::GetAllGameNeeds() { return Concat({"Building", "Resource", "Ability"}); }
ValueDropdownList<int> CorvaneDataHelper::GetItemsForShop() { return Concat({"Resource", "Equipment", "PersonageClass"}); }

ValueDropdownList<std::string> CorvaneDataHelper::GetSounds() {
    ValueDropdownList<std::string> out{{"", ""}};
    // The clip name is both label and value, matching records that hold sounds by name, where an
    // empty string means no sound.
    for (auto& clip : engine::Resources::List("Sounds", engine::Resources::AudioKind())) out.push_back({clip.name, clip.name});
    return out;
}

}  // namespace qel
