#pragma once
// Every run-time spawn and release of an object template goes through here. Poolable
// templates keep released instances parked per template id and hand them out again;
// releases may be delayed; instances bound to the level are released before it unloads.
#include "core/pool/PrefabComponent.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <string>

namespace qel {

struct PrefabsManagerData;

class PrefabsManager {
public:
    // The template's instance (reused or cloned), or none. A reused instance is attached
    // to `parent` keeping its world placement; it is not moved, reset or switched on.
    static PrefabComponent* Instantiate(const PrefabRef& prefabComponent, engine::Transform* parent = nullptr,
                                        bool addToPoolOnLevelUnload = false);
    // By template id through PrefabsManagerData; none, unlogged, for an id no template has.
    static PrefabComponent* Instantiate(const std::string& uniqueId, engine::Transform* parent = nullptr,
                                        bool addToPoolOnLevelUnload = false);

    // Releases an instance now (delay 0) or after `delay` seconds of game time. A second
    // release while a delayed one is pending releases at once.
    static void Destroy(engine::GameObject* obj, float delay = 0);
    // needAdToPool does not change the release: CanPool decides.
    static void Destroy(PrefabComponent* prefabComponent, float delay, bool needAdToPool = true);

    // Raised after every spawn, new or reused.
    static engine::Event<PrefabComponent*>& OnInstantiatePrefab();

    // Releases every instance bound to the level, in spawn order. Hooked on the level
    // loader's before-unload event when the service is first used.
    static void OnLevelChangeDestroy();
};

// The template list of PrefabsManagerData, indexed by template id on first use.
class PrefabsManagerDataExtension {
public:
    // Rebuilds cacheByID from Prefabs in list order; a failed addition is logged and
    // skipped, so the first template of an id wins.
    static void Cache(const PrefabsManagerData& data);
    static PrefabRef Get(const PrefabsManagerData& data, const std::string& uniqueId);
};

}  // namespace qel
