#pragma once
// A text-keyed registry of objects placed in scenes, so data records can point at scene
// objects by a text id. Scene objects and components are held as weak handles; lists of
// scene objects and any other value are held as they are given.
#include "engine/Object.h"

#include <any>
#include <string>
#include <type_traits>

namespace qel {

class ObjectRegistry {
public:
    // A second object under an id is logged and replaces the first.
    static void AddObject(const std::string& id, std::any objectData);
    // Scene objects and components go in as handles, so a destroyed one answers none.
    static void AddObject(const std::string& id, engine::Object* objectData);
    static void RemoveObject(const std::string& id);

    // The stored object; none for an absent id or a scene object that has been destroyed.
    // The pointer is valid until the entry changes.
    static const std::any* GetObject(const std::string& id);

    // The stored object when it is a T, otherwise none. Scene objects and components are
    // matched by their dynamic type (so a component is found through its base class).
    template <class T>
    static T* GetObject(const std::string& id) {
        const std::any* stored = GetObject(id);
        if (!stored) return nullptr;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            auto* ref = std::any_cast<engine::Ref<engine::Object>>(stored);
            return ref ? dynamic_cast<T*>(ref->get()) : nullptr;
        } else {
            return const_cast<T*>(std::any_cast<T>(stored));
        }
    }

    // A scene object or component as the registry stores it.
    static std::any Wrap(engine::Object* objectData);
};

}  // namespace qel
