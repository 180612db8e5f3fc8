/*
 * Loads the data assets once and answers lookups from three tables: ids by kind, entities by id
 * and manager records by type. Lookups that read these tables call Initialization first, directly
 * or through another lookup, so the first query can trigger the load and receive its errors. The
 * state sits in one global record that the load alone fills. Component lookups search the type
 * table inside the entity, built while the entity is added, and not its component list.
 */
#include "core/data/EntitiesDataManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/data/DataAssets.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace qel {
namespace {

struct EntitiesDataState {
    bool initialized = false;
    std::unordered_map<EntityType, std::vector<int>> entityTypeToIds;
    std::unordered_map<int, std::shared_ptr<EntityData>> idToEntityData;
    std::unordered_map<std::type_index, std::shared_ptr<IEManagerData>> managersData;
};

EntitiesDataState& S() { return engine::Global<EntitiesDataState>(); }

// Id 1200 loaded first as a Spell and then as a Quest ends up in both kind lists, while the id
// table keeps just the Quest, so asking for Spells also yields that Quest entity. The same id
// twice within one kind is listed once, at its first position.
void AddEntity(EntitiesDataState& s, const std::shared_ptr<EntityData>& entity) {
    if (!entity) return;
    auto& ids = s.entityTypeToIds[entity->Type];
    if (std::find(ids.begin(), ids.end(), entity->Id) == ids.end()) ids.push_back(entity->Id);
    // The last loaded entity of an id answers lookups; the earlier stays in its kind's list.
    s.idToEntityData[entity->Id] = entity;
    // Cleared first, or a record left from an earlier fill would make the emplace below fail and
    // be reported as a duplicate.
    entity->TypeToData.clear();
    for (auto& component : entity->Components) {
        // A null entry is logged and skipped but stays in Components, so code that walks the list
        // must test for null.
        if (!component) {
            engine::Log::Error("Entity {} has wrong component", entity->Id);
            continue;
        }
        const auto& data = *component;  // named first: typeid of a call reads as a side effect
        std::type_index type(typeid(data));
        // emplace fails when the type is already a key. An entity may hold one record per exact
        // type, since a lookup by type could not tell two apart.
        if (!entity->TypeToData.emplace(type, component).second) {
            std::string name = ComponentTypeName(*component);
            throw DataLoadError(fmt::format("Duplicate component {}", name.empty() ? type.name() : name));
        }
    }
}

}  // namespace

std::shared_ptr<const IEComponentData> EntityDataExtension::GetComponent(const EntityData* entity,
                                                                         std::type_index type) {
    // Matches the exact run-time type under which the record was stored; asking for a base type
    // finds nothing.
    if (!entity || entity->TypeToData.empty()) return nullptr;
    auto it = entity->TypeToData.find(type);
    return it == entity->TypeToData.end() ? nullptr : it->second;
}

bool EntityDataExtension::HasComponent(const EntityData* entity, std::type_index type) {
    return GetComponent(entity, type) != nullptr;
}

void EntitiesDataManager::Initialization() {
    auto& s = S();
    if (s.initialized) return;
    // Set before the load starts, so a further call returns at once, also one made during the
    // load.
    s.initialized = true;
    s.entityTypeToIds.clear();
    s.idToEntityData.clear();

    auto assets = LoadDataAssets(SCRIPTABLE_OBJECTS_PATH);
    for (auto& asset : assets) {
        if (asset.kind == DataAssetKind::NotJson || asset.kind == DataAssetKind::Unknown) {
            engine::Log::Error("[EntitiesDataManager] => Not a data asset: {}", asset.path);
            continue;
        }
        if (asset.kind != DataAssetKind::Entity) continue;
        try {
            AddEntity(s, asset.entity);
        } catch (const std::exception& e) {
            engine::Log::Error("{}: {}", asset.entity ? asset.entity->Id : 0, e.what());
            throw;
        }
        asset.tree = nullptr;  // the record stays, the source goes
    }

    // Managers are taken in a second pass, so the entity tables are complete before the first
    // manager record is stored.
    s.managersData.clear();
    for (auto& asset : assets) {
        if (asset.kind != DataAssetKind::Manager) continue;
        if (!asset.managerData) {
            engine::Log::Error("[EntitiesDataManager] => Manager data asset without a known record: {}", asset.path);
            continue;
        }
        const auto& data = *asset.managerData;
        std::type_index type(typeid(data));
        if (!s.managersData.emplace(type, asset.managerData).second)
            throw DataLoadError(fmt::format("Duplicate manager data {}", ManagerTypeName(*asset.managerData)));
    }
}

bool EntitiesDataManager::Initialized() { return S().initialized; }

EntityPtr EntitiesDataManager::GetEntity(int id) {
    Initialization();
    auto& m = S().idToEntityData;
    auto it = m.find(id);
    if (it == m.end()) {
        engine::Log::Error("Missing entity {}", id);
        return nullptr;
    }
    return it->second;
}

EntityPtr EntitiesDataManager::GetEntityIgnoreMissing(int id) {
    Initialization();
    auto& m = S().idToEntityData;
    auto it = m.find(id);
    return it == m.end() ? nullptr : it->second;
}

EntityType EntitiesDataManager::GetEntityType(int id) {
    auto e = GetEntityIgnoreMissing(id);
    return e ? e->Type : EntityType::None;
}

std::optional<std::vector<EntityPtr>> EntitiesDataManager::GetEntitiesByType(EntityType entityType) {
    const auto* ids = GetEntitiesByTypeIds(entityType);
    if (!ids) return std::nullopt;
    std::vector<EntityPtr> out;
    out.reserve(ids->size());
    // Each id in a kind list also has an entry in the id table, because AddEntity writes both, so
    // no null gets into the result.
    for (int id : *ids) out.push_back(GetEntity(id));
    return out;
}

const std::vector<int>* EntitiesDataManager::GetEntitiesByTypeIds(EntityType entityType) {
    Initialization();
    auto& m = S().entityTypeToIds;
    auto it = m.find(entityType);
    return it == m.end() ? nullptr : &it->second;
}

const std::vector<std::shared_ptr<IEComponentData>>* EntitiesDataManager::GetAllComponents(int entityId) {
    auto e = GetEntityIgnoreMissing(entityId);
    // The local pointer ends here, but the store still owns the entity, so the returned address
    // stays valid.
    return e ? &e->Components : nullptr;
}

std::shared_ptr<const IEComponentData> EntitiesDataManager::GetComponent(const EntityData* entity,
                                                                         std::type_index type) {
    Initialization();
    return EntityDataExtension::GetComponent(entity, type);
}

bool EntitiesDataManager::HasComponent(const EntityData* entity, std::type_index type) {
    Initialization();
    return EntityDataExtension::HasComponent(entity, type);
}

bool EntitiesDataManager::HasComponent(int entityId, std::type_index type) {
    // GetEntity logs an unknown id, and the null entity then gives false. The temporary it returns
    // lives until the full expression ends, which keeps the raw pointer valid during the call.
    return EntityDataExtension::HasComponent(GetEntity(entityId).get(), type);
}

std::shared_ptr<const IEManagerData> EntitiesDataManager::GetManagerData(std::type_index type) {
    Initialization();
    auto& m = S().managersData;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

std::optional<std::vector<std::shared_ptr<const IEComponentData>>> EntitiesDataManager::GetAllComponentsToAdd(
    int entityId) {
    return GetAllComponentsToAdd(GetEntity(entityId).get());
}

std::optional<std::vector<std::shared_ptr<const IEComponentData>>> EntitiesDataManager::GetAllComponentsToAdd(
    const EntityData* entity) {
    Initialization();
    if (!entity) return std::nullopt;
    std::vector<std::shared_ptr<const IEComponentData>> out;
    for (auto& c : entity->Components)
        if (c) out.push_back(c);
    return out;
}

}  // namespace qel
