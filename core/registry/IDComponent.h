#pragma once
// Ties a scene object to the id of its entity in the entity data store.
#include "engine/Object.h"

namespace qel {

class IDComponent : public engine::Component {
public:
    int ID = 0;  // set on the template
};

class SceneObjectIDComponentExtension {
public:
    // The ID of the object's IDComponent; 0 for none or an object without one.
    static int GetID(const engine::GameObject* go);
};

}  // namespace qel
