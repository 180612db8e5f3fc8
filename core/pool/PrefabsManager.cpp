#include "core/pool/PrefabsManager.h"

#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "core/levels/LevelLoader.h"
#include "core/pool/ObjectsPool.h"
#include "core/frame/DelegateExtensions.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/World.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qel {
namespace {

struct Registration {
    engine::Ref<engine::GameObject> object;
    engine::Ref<PrefabComponent> prefab;
};

// Keyed by the object's instance id: unique for the run and still readable for the
// delayed calls of objects that are gone. The level list is ordered, so it is released
// in spawn order.
struct PoolState {
    std::unordered_map<std::uint64_t, Registration> instantiatedPrefabs;
    std::map<std::uint64_t, Registration> objectsToDestroyOnLevelChange;
    std::unordered_map<std::uint64_t, DelayCallManager::DelayCallData> delayedDestroy;
    ObjectsPool objectsPool;
    std::shared_ptr<const PrefabsManagerData> prefabsData;
    engine::Event<PrefabComponent*> onInstantiatePrefab;
    bool levelHooked = false;
};

const int kLevelChangeTag = 0;

// Hooked on first use rather than in the state's constructor: a test reset rebuilds the
// states one by one, and a hook made while rebuilding could land on a state about to go.
PoolState& S() {
    auto& s = engine::Global<PoolState>();
    if (!s.levelHooked) {
        s.levelHooked = true;
        auto& unload = LevelLoader::OnBeforeUnloadScene();
        engine::HandlerKey key(&kLevelChangeTag);
        unload.Remove(key);
        unload.Add(key, [] { PrefabsManager::OnLevelChangeDestroy(); });
    }
    return s;
}

}  // namespace

engine::Event<PrefabComponent*>& PrefabsManager::OnInstantiatePrefab() { return S().onInstantiatePrefab; }

PrefabComponent* PrefabsManager::Instantiate(const PrefabRef& prefabComponent, engine::Transform* parent,
                                             bool addToPoolOnLevelUnload) {
    if (prefabComponent.IsNone()) {
        engine::Log::Error("PrefabComponent is null");
        return nullptr;
    }
    auto& s = S();
    // Only instances of poolable templates are ever parked, so asking the pool is the
    // template's CanPool check.
    PrefabComponent* instance = s.objectsPool.Take(prefabComponent);
    if (instance) {
        // A release asked for in its previous use (e.g. a delayed one on the parked
        // instance) would take it from its new user.
        if (auto pending = s.delayedDestroy.find(instance->gameObject()->instanceId());
            pending != s.delayedDestroy.end()) {
            pending->second.Cancel();
            s.delayedDestroy.erase(pending);
        }
        instance->transform()->SetParent(parent, true);
    } else {
        auto* go = engine::Templates::Instantiate(prefabComponent.UniqueId, parent);
        if (!go) return nullptr;  // the engine has logged the unknown template
        instance = go->GetComponent<PrefabComponent>();
        if (!instance) {
            engine::Log::Error("PrefabComponent is null");
            engine::Destroy(go);
            return nullptr;
        }
        // The pool files instances under their template's id.
        instance->UniqueId = prefabComponent.UniqueId;
        Registration reg{engine::Ref<engine::GameObject>(go), engine::Ref<PrefabComponent>(instance)};
        s.instantiatedPrefabs[go->instanceId()] = reg;
        if (instance->DestroyOnLevelChange) s.objectsToDestroyOnLevelChange[go->instanceId()] = reg;
    }
    engine::Ref<PrefabComponent> ref(instance);
    instance->SetAddToPoolOnLevelUnload(addToPoolOnLevelUnload);
    s.onInstantiatePrefab.Invoke(instance);
    return ref.get();
}

PrefabComponent* PrefabsManager::Instantiate(const std::string& uniqueId, engine::Transform* parent,
                                             bool addToPoolOnLevelUnload) {
    auto& s = S();
    if (!s.prefabsData) {
        s.prefabsData = EntitiesDataManager::GetManagerData<PrefabsManagerData>();
        if (!s.prefabsData) {
            engine::Log::Error("[PrefabsManager] => Instantiate {}: there is no PrefabsManagerData", uniqueId);
            return nullptr;
        }
        PrefabsManagerDataExtension::Cache(*s.prefabsData);
    }
    auto prefab = PrefabsManagerDataExtension::Get(*s.prefabsData, uniqueId);
    if (prefab.IsNone()) return nullptr;
    return Instantiate(prefab, parent, addToPoolOnLevelUnload);
}

void PrefabsManager::Destroy(PrefabComponent* prefabComponent, float delay, bool /*needAdToPool*/) {
    if (!prefabComponent) return;
    Destroy(prefabComponent->gameObject(), delay);
}

void PrefabsManager::Destroy(engine::GameObject* obj, float delay) {
    if (!obj || !obj->alive() || obj->destroyPending()) return;
    auto& s = S();
    const auto id = obj->instanceId();
    auto it = s.instantiatedPrefabs.find(id);
    if (it == s.instantiatedPrefabs.end() || !it->second.prefab) {
        engine::Log::Error("Something Wrong: {}", obj->name());
        engine::Destroy(obj, delay);
        return;
    }

    auto pending = s.delayedDestroy.find(id);
    if (delay == 0 || pending != s.delayedDestroy.end()) {
        if (pending != s.delayedDestroy.end()) {
            pending->second.Cancel();
            s.delayedDestroy.erase(pending);
        }
        PrefabComponent* prefab = it->second.prefab.get();
        if (prefab->CanPool) {
            s.objectsPool.Add(prefab);  // its registrations stay
        } else {
            s.instantiatedPrefabs.erase(it);
            s.objectsToDestroyOnLevelChange.erase(id);
            engine::Destroy(obj);
        }
        return;
    }

    engine::Ref<engine::GameObject> ref(obj);
    s.delayedDestroy[id] = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
        [ref, id] {
            S().delayedDestroy.erase(id);  // ran: no longer pending
            PrefabsManager::Destroy(ref.get(), 0);
        },
        delay, true));
}

void PrefabsManager::OnLevelChangeDestroy() {
    auto& s = S();
    std::vector<engine::Ref<engine::GameObject>> snapshot;
    snapshot.reserve(s.objectsToDestroyOnLevelChange.size());
    for (auto it = s.objectsToDestroyOnLevelChange.begin(); it != s.objectsToDestroyOnLevelChange.end();) {
        if (!it->second.object) {
            it = s.objectsToDestroyOnLevelChange.erase(it);  // destroyed elsewhere: inert
            continue;
        }
        snapshot.push_back(it->second.object);
        ++it;
    }
    std::erase_if(s.instantiatedPrefabs, [](const auto& e) { return !e.second.object; });
    for (auto& obj : snapshot) Destroy(obj.get(), 0);
}

void PrefabsManagerDataExtension::Cache(const PrefabsManagerData& data) {
    auto& cache = data.cacheByID;
    cache.clear();
    for (const auto& id : data.Prefabs) {
        if (id.empty()) {
            engine::Log::Error("[PrefabsManagerData] => Cache: a template without id is skipped");
            continue;
        }
        if (!engine::Templates::IsRegistered(id)) {
            engine::Log::Error("[PrefabsManagerData] => Cache: no template {}", id);
            continue;
        }
        if (!cache.emplace(id, id).second)
            engine::Log::Error("[PrefabsManagerData] => Cache: template id {} is listed twice", id);
    }
}

PrefabRef PrefabsManagerDataExtension::Get(const PrefabsManagerData& data, const std::string& uniqueId) {
    auto it = data.cacheByID.find(uniqueId);
    return it == data.cacheByID.end() ? PrefabRef() : PrefabRef(it->second);
}

}  // namespace qel
