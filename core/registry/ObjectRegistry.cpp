/*
 * Holds one shared map from text id to value, with scene objects wrapped as handles so that a
 * destroyed one can be told from a live one.
 */
#include "core/registry/ObjectRegistry.h"

#include "engine/Log.h"
#include "engine/Statics.h"

#include <unordered_map>

namespace qel {
namespace {
struct RegistryState {
    std::unordered_map<std::string, std::any> objects;
};
RegistryState& S() { return engine::Global<RegistryState>(); }
}  // namespace

std::any ObjectRegistry::Wrap(engine::Object* objectData) {
    // Stored as a handle to the base type whatever the object is, because any_cast matches the
    // exact type.
    return std::any(engine::Ref<engine::Object>(objectData));
}

void ObjectRegistry::AddObject(const std::string& id, std::any objectData) {
    auto& objects = S().objects;
    if (objects.count(id)) engine::Log::Error("Id already exist:{}", id);
    objects[id] = std::move(objectData);
}

void ObjectRegistry::AddObject(const std::string& id, engine::Object* objectData) {
    AddObject(id, Wrap(objectData));
}

void ObjectRegistry::RemoveObject(const std::string& id) { S().objects.erase(id); }

const std::any* ObjectRegistry::GetObject(const std::string& id) {
    auto& objects = S().objects;
    auto it = objects.find(id);
    if (it == objects.end()) return nullptr;
    // A destroyed object's entry stays in the map until removed or replaced, but is answered as
    // absent; other stored types fail the cast and pass through.
    if (auto* ref = std::any_cast<engine::Ref<engine::Object>>(&it->second); ref && !ref->get()) return nullptr;
    return &it->second;
}

}  // namespace qel
