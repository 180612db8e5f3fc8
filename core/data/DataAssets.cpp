/*
 * Turns JSON files into classified DataAsset values. LoadDataAssets lists and reads the files and
 * hands each text to ReadDataAsset, which parses it, picks the kind by top-level key and builds
 * the typed record. Unreadable or malformed files become NotJson entries with an error text, so
 * one of them does not end the load.
 */
#include "core/data/DataAssets.h"

#include "engine/Resources.h"

namespace qel {

DataAsset ReadDataAsset(std::string path, std::string_view text) {
    DataAsset a;
    a.path = std::move(path);
    try {
        a.tree = json::Parse(text);
    } catch (const std::exception& e) {
        a.kind = DataAssetKind::NotJson;
        a.error = e.what();
        return a;
    }
    // Valid JSON that is no object, such as [1], keeps the default kind Unknown.
    if (!a.tree.is_object()) return a;
    // Tested first, so a file with both keys counts as an entity.
    if (a.tree.contains("Entity")) {
        a.kind = DataAssetKind::Entity;
        // The kind stays Entity with a null pointer; callers must test both.
        if (!a.tree["Entity"].is_object()) return a;  // an asset without an entity holds nothing
        EntityAsset asset;
        json::FromTree(a.tree, asset);
        a.entity = std::make_shared<EntityData>(std::move(asset.Entity));
    } else if (a.tree.contains("ManagerData")) {
        a.kind = DataAssetKind::Manager;
        ManagerDataAsset asset;
        json::FromTree(a.tree, asset);
        a.managerData = std::move(asset.ManagerData);
    }
    return a;
}

std::vector<DataAsset> LoadDataAssets(std::string_view resourcePath) {
    std::vector<DataAsset> out;
    for (auto& file : engine::Resources::List(resourcePath, engine::Resources::JsonKind())) {
        auto text = engine::Resources::ReadText(file.fullPath);
        if (!text) {
            DataAsset a;
            a.path = file.path;
            a.kind = DataAssetKind::NotJson;
            a.error = "cannot read the file";
            out.push_back(std::move(a));
            continue;
        }
        out.push_back(ReadDataAsset(file.path, *text));
    }
    return out;
}

}  // namespace qel
