#pragma once
// The older pool of overhead view objects, keyed by view type. Nothing places it in a
// scene any more; it is kept for the view classes that still derive from ViewPoolObject.
#include "core/pool/ViewPoolObject.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace qel {

class OldObjectPool : public engine::Component {
public:
    std::vector<std::string> prefabs;                // template ids of ViewPoolObject templates
    engine::Ref<engine::GameObject> hidedTransform;  // parking parent

    // A parked object of that type, or a fresh clone when none is parked (always with isEditor).
    static engine::GameObject* GetObject(ViewObjectType objectType, bool isEditor = false);
    // The template id for the type; empty when there is none.
    static std::string GetPrefab(ViewObjectType objectType);
    static void AddToPool(engine::GameObject* obj);

    static OldObjectPool* instance();

    void Awake() override;

private:
    static engine::GameObject* SpawnNewObject(ViewObjectType objectType);
};

}  // namespace qel
