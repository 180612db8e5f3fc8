/*
 * Reads an object's entity id, with 0 standing for no id.
 */
#include "core/registry/IDComponent.h"

namespace qel {

int SceneObjectIDComponentExtension::GetID(const engine::GameObject* go) {
    if (!go) return 0;
    auto* id = go->GetComponent<IDComponent>();
    return id ? id->ID : 0;
}

}  // namespace qel
