#pragma once
// Scene components that put an object into ObjectRegistry under their ID while they live.
#include "engine/Object.h"

#include <any>
#include <string>
#include <vector>

namespace qel {

class ObjectRegistryBase : public engine::Component {
public:
    std::string ID;              // set in the scene or template
    bool registryOnCreate = true;
    std::string description;     // a note for whoever edits the scene

    virtual void Registry();
    // The object to register.
    virtual std::any GetObject() = 0;

    void Awake() override;
    void OnDestroy() override;

private:
    // Editor operation: gives ID the template id form.
    void SetId();
};

class SceneObjectsRegistry : public ObjectRegistryBase {
public:
    engine::Ref<engine::GameObject> component;
    std::vector<engine::Ref<engine::GameObject>> components;

    // `component` when it is set, otherwise the list `components`.
    std::any GetObject() override;
};

}  // namespace qel
