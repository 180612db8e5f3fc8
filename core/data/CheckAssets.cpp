/*
 * Loads every data asset under the entities manager's path and writes one line per problem to the
 * stream, returning how many it wrote. Each asset first passes a check of its fields against the
 * described record, then a check for duplicates across files or within one entity. Files that
 * cannot be classified skip both.
 */
#include "core/data/CheckAssets.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <string>

#include "core/data/DataAssets.h"
#include "core/data/EntitiesDataManager.h"
#include "core/data/RecordCheck.h"

namespace qel {

int CheckAssets(std::ostream& out) {
    int problems = 0;
    // Every problem goes through here, which keeps the returned count equal to the lines written.
    auto report = [&](const std::string& file, const std::string& where, const std::string& text) {
        ++problems;
        out << file << ": " << (where.empty() ? "" : where + ": ") << text << '\n';
    };

    std::map<int, std::string> entityFiles;
    std::map<std::string, std::string> managerFiles;
    for (auto& asset : LoadDataAssets(EntitiesDataManager::SCRIPTABLE_OBJECTS_PATH)) {
        FieldProblems fields;
        switch (asset.kind) {
            case DataAssetKind::NotJson:
                report(asset.path, "", "file is not JSON (" + asset.error + ")");
                // Inside the switch, continue moves on to the next asset, whereas break goes on to
                // the field report and duplicate checks.
                continue;
            case DataAssetKind::Unknown:
                report(asset.path, "", "unknown asset: neither an \"Entity\" nor a \"ManagerData\" member");
                continue;
            case DataAssetKind::Entity:
                detail::CheckDescribed<EntityAsset>(asset.tree, "", fields, false);
                break;
            case DataAssetKind::Manager:
                detail::CheckDescribed<ManagerDataAsset>(asset.tree, "", fields, false);
                break;
        }
        for (auto& f : fields) report(asset.path, f.path, f.text);

        if (asset.kind == DataAssetKind::Entity) {
            if (!asset.entity) {
                report(asset.path, "Entity", "empty entry");
                continue;
            }
            const auto& e = *asset.entity;
            // emplace leaves an existing entry alone, so with three files of id 7 the second and
            // third are reported, both naming the first.
            auto [it, fresh] = entityFiles.emplace(e.Id, asset.path);
            if (!fresh) report(asset.path, "Entity.Id", fmt::format("duplicate entity id {} (also in {})", e.Id, it->second));
            std::set<std::type_index> seen;
            for (size_t i = 0; i < e.Components.size(); ++i) {
                const auto& c = e.Components[i];
                // An empty slot has no type to compare, and the dereference below needs a
                // component.
                if (!c) continue;
                const auto& component = *c;  // named first: typeid of a call reads as a side effect
                if (!seen.insert(std::type_index(typeid(component))).second)
                    report(asset.path, fmt::format("Entity.Components[{}]", i),
                           "duplicate component type " + ComponentTypeName(*c));
            }
        } else if (asset.managerData) {
            std::string type = ManagerTypeName(*asset.managerData);
            // Same first-file rule as for entity ids, keyed by the record's type name since a
            // manager record type may appear in one file only.
            auto [it, fresh] = managerFiles.emplace(type, asset.path);
            if (!fresh) report(asset.path, "ManagerData", fmt::format("duplicate manager record type {} (also in {})", type, it->second));
        }
    }
    return problems;
}

}  // namespace qel
