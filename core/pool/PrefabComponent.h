#pragma once
// Marks an instance of an object template spawned by PrefabsManager: its template id and
// how it is pooled and released. Templates carry it on their root, so every instance does.
#include "core/delay/DelayCallManager.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <string>
#include <utility>

namespace qel {

// A template as data records and scene components point at it: by its template id.
// An empty id is no template.
struct PrefabRef {
    std::string UniqueId;

    PrefabRef() = default;
    explicit PrefabRef(std::string uniqueId) : UniqueId(std::move(uniqueId)) {}
    bool IsNone() const { return UniqueId.empty(); }
};

class PrefabComponent : public engine::Component {
public:
    std::string UniqueId;             // template id, shared by all instances of a template
    bool CanPool = false;             // a released instance is parked for reuse
    bool NotDisableDestroy = false;   // switching the object off does not release it
    bool DestroyOnLevelChange = false;
    bool InPoolNow = false;           // run-time state: parked

    // Raised each time the instance is parked.
    engine::Event<PrefabComponent*> OnAddToPoolEvent;

    bool AddToPoolOnLevelUnload() const { return addToPoolOnLevelUnload; }
    // Parks the instance when the level loader announces an unload.
    void SetAddToPoolOnLevelUnload(bool value);

    // Releases its own object now.
    void Destroy();
    // Releases itself now unless it is parked already.
    void AddToPool();
    // Called by the pool when the instance is parked.
    void OnAddToPool();
    // Editor operation: gives UniqueId the template id form.
    void SetUniqueId();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CancelDelayedAddToPool();

    bool addToPoolOnLevelUnload = false;
    DelayCallManager::DelayCallData delayedAddToPool;
};

}  // namespace qel
