#pragma once
// The read-only store of all designer data: every entity and manager data asset under
// "Data/Entities", loaded once on first use and indexed by id, kind and record type.
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/data/EntityData.h"

namespace qel {

// A data set the game cannot run on (two records of one type in an entity, two manager
// records of one type). The load stops; the error reaches whoever started it.
class DataLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using EntityPtr = std::shared_ptr<const EntityData>;

// Value records are answered as copies (the empty record when absent), class records
// as the stored record itself (nothing when absent).
template <class T>
using ComponentResult = std::conditional_t<IsClassRecord<T>::value, std::shared_ptr<const T>, T>;

// Component lookups on an entity that is already at hand.
class EntityDataExtension {
public:
    static std::shared_ptr<const IEComponentData> GetComponent(const EntityData* entity, std::type_index type);
    static bool HasComponent(const EntityData* entity, std::type_index type);

    template <class T>
    static ComponentResult<T> GetComponent(const EntityData* entity) {
        static_assert(std::is_base_of_v<IEComponentData, T>);
        auto record = GetComponent(entity, std::type_index(typeid(T)));
        if constexpr (IsClassRecord<T>::value) {
            return std::static_pointer_cast<const T>(record);
        } else {
            if (!record) return T{};
            return static_cast<const T&>(*record);
        }
    }
    template <class T>
    static ComponentResult<T> GetComponent(const EntityPtr& entity) {
        return GetComponent<T>(entity.get());
    }
    template <class T>
    static bool HasComponent(const EntityData* entity) {
        return HasComponent(entity, std::type_index(typeid(T)));
    }
    template <class T>
    static bool HasComponent(const EntityPtr& entity) {
        return HasComponent<T>(entity.get());
    }
};

class EntitiesDataManager {
public:
    static constexpr const char* SCRIPTABLE_OBJECTS_PATH = "Data/Entities";

    // Loads everything once; later calls do nothing. Throws DataLoadError when the
    // data set is invalid (after logging, as the load rules say).
    static void Initialization();
    static bool Initialized();

    // Logs "Missing entity <id>" and answers nothing for an unknown id.
    static EntityPtr GetEntity(int id);
    static EntityPtr GetEntityIgnoreMissing(int id);
    // None for an unknown id, without a log.
    static EntityType GetEntityType(int id);
    // A new list in load order; nothing (not an empty list) when no entity has the kind.
    static std::optional<std::vector<EntityPtr>> GetEntitiesByType(EntityType entityType);
    // The stored list itself; null when no entity has the kind.
    static const std::vector<int>* GetEntitiesByTypeIds(EntityType entityType);
    // The entity's component list; null for an unknown id.
    static const std::vector<std::shared_ptr<IEComponentData>>* GetAllComponents(int entityId);

    static std::shared_ptr<const IEComponentData> GetComponent(const EntityData* entity, std::type_index type);
    static bool HasComponent(const EntityData* entity, std::type_index type);
    static bool HasComponent(int entityId, std::type_index type);

    template <class T>
    static ComponentResult<T> GetComponent(int entityId) {
        return EntityDataExtension::GetComponent<T>(GetEntity(entityId).get());
    }
    template <class T>
    static ComponentResult<T> GetComponent(const EntityData* entity) {
        Initialization();
        return EntityDataExtension::GetComponent<T>(entity);
    }
    template <class T>
    static ComponentResult<T> GetComponent(const EntityPtr& entity) {
        return GetComponent<T>(entity.get());
    }
    template <class T>
    static bool HasComponent(const EntityData* entity) {
        return HasComponent(entity, std::type_index(typeid(T)));
    }
    template <class T>
    static bool HasComponent(const EntityPtr& entity) {
        return HasComponent<T>(entity.get());
    }
    template <class T>
    static bool HasComponent(int entityId) {
        return HasComponent(entityId, std::type_index(typeid(T)));
    }

    // The one manager record of type T; nothing when no manager asset holds one.
    template <class T>
    static std::shared_ptr<const T> GetManagerData() {
        static_assert(std::is_base_of_v<IEManagerData, T>);
        return std::static_pointer_cast<const T>(GetManagerData(std::type_index(typeid(T))));
    }
    static std::shared_ptr<const IEManagerData> GetManagerData(std::type_index type);

    // A new list of the entity's present component records, in list order; nothing for an unknown id.
    static std::optional<std::vector<std::shared_ptr<const IEComponentData>>> GetAllComponentsToAdd(int entityId);
    static std::optional<std::vector<std::shared_ptr<const IEComponentData>>> GetAllComponentsToAdd(
        const EntityData* entity);
};

}  // namespace qel
