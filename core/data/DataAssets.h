#pragma once
// Reading the data asset files. Each JSON file under "Data/Entities" holds one asset:
//   an entity:        {"Entity": {"Id": 25, "Type": "Resource", ..., "Components": [{"type": "StockInventoryComponent"}]}}
//   a manager record: {"NameShort": "Sound", "ManagerData": {"type": "SoundData", "Volumes": {...}}}
// Polymorphic records name their record type in the "type" member.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/EntityData.h"

namespace qel {

enum class DataAssetKind { Entity, Manager, Unknown, NotJson };

struct DataAsset {
    std::string path;  // resource path, e.g. "Data/Entities/Resource/Gold.json"
    DataAssetKind kind = DataAssetKind::Unknown;
    std::shared_ptr<EntityData> entity;          // entity assets
    std::shared_ptr<IEManagerData> managerData;  // manager assets; empty when its type is unknown
    nlohmann::json tree;                         // the parsed file
    std::string error;                           // why a file is not JSON
};

// Every data asset file under the resource folder, subfolders included, in path order.
std::vector<DataAsset> LoadDataAssets(std::string_view resourcePath);
DataAsset ReadDataAsset(std::string path, std::string_view text);

}  // namespace qel
