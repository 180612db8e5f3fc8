#include "core/registry/ObjectRegistryBase.h"

#include "core/registry/EditorIds.h"
#include "core/registry/ObjectRegistry.h"

namespace qel {

void ObjectRegistryBase::Registry() { ObjectRegistry::AddObject(ID, GetObject()); }

void ObjectRegistryBase::Awake() {
    if (registryOnCreate) Registry();
}

// Whatever is stored under the id now goes, even if another component replaced it.
void ObjectRegistryBase::OnDestroy() { ObjectRegistry::RemoveObject(ID); }

void ObjectRegistryBase::SetId() { ID = MakeEditorUniqueId(); }

std::any SceneObjectsRegistry::GetObject() {
    if (component) return ObjectRegistry::Wrap(component.get());
    return components;
}

}  // namespace qel
