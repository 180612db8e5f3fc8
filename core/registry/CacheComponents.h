#pragma once
// Remembers, per scene object and requested type, the component found there, so hot code
// (casting, projectiles, damage, units) does not search the object's components again.
#include "engine/Object.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace qel {

class CacheComponents {
public:
    // The object's component of type T, or none. A cached component that has been destroyed
    // since is dropped and looked up afresh, so a dead component is never answered.
    template <class T>
    static T* GetCachedComponent(const engine::GameObject* go) {
        if (!go) return nullptr;
        return static_cast<T*>(Lookup(go->handle(), std::type_index(typeid(T)), &Find<T>));
    }
    template <class T>
    static T* GetCachedComponent(const engine::Ref<engine::GameObject>& go) {
        return static_cast<T*>(Lookup(go.rawHandle(), std::type_index(typeid(T)), &Find<T>));
    }

    // Destroys the object's component of type T through the engine and forgets the entry.
    template <class T>
    static void RemoveCachedComponent(const engine::GameObject* go) {
        auto* c = dynamic_cast<engine::Component*>(GetCachedComponent<T>(go));
        if (go) Forget(go->handle(), std::type_index(typeid(T)));
        if (c) engine::Destroy(c);
    }

    // Objects with an entry, live or not yet swept.
    static std::size_t EntryCount();

private:
    // Answers the component as a T* (type-erased) and its owning component's handle.
    using Finder = void* (*)(const engine::GameObject* go, std::shared_ptr<engine::ObjectHandle>& owner);

    template <class T>
    static void* Find(const engine::GameObject* go, std::shared_ptr<engine::ObjectHandle>& owner) {
        T* t = go->GetComponent<T>();
        if (!t) return nullptr;
        owner = engine::Ref<T>(t).rawHandle();
        return t;
    }

    static void* Lookup(const std::shared_ptr<engine::ObjectHandle>& object, std::type_index type, Finder find);
    static void Forget(const std::shared_ptr<engine::ObjectHandle>& object, std::type_index type);
};

}  // namespace qel
