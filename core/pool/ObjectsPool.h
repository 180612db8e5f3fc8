#pragma once
// Parked instances of poolable templates, one stack per template id: last parked, first
// reused. Parked instances hang under one switched-off object kept for the whole run.
#include "core/pool/PrefabComponent.h"
#include "engine/Object.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace qel {

class ObjectsPool {
public:
    // A parked instance of the template's id, detached and marked in use; none when none is parked.
    PrefabComponent* Take(const PrefabRef& prefab);
    // Parks an instance; one that is parked already is left alone.
    void Add(PrefabComponent* instance);

    // The parking object, created on first use.
    engine::Transform* hiddenTransform();

private:
    std::unordered_map<std::string, std::vector<engine::Ref<PrefabComponent>>> pool;
    engine::Ref<engine::GameObject> hidden;
};

}  // namespace qel
