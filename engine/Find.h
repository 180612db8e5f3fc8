#pragma once
// Finding objects and components across the loaded scenes.
#include "engine/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Find {
public:
    // Loaded scenes in load order, then creation order; inactive ones only when asked.
    template <class T>
    static T* ObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachComponent(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) {
                found = t;
                return false;
            }
            return true;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> ObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachComponent(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
            return true;
        });
        return out;
    }
    static GameObject* ObjectByName(const std::string& name, bool includeInactive = false);
    static std::vector<GameObject*> AllObjects(bool includeInactive = true);
    // fn answers false to stop.
    static void ForEachComponent(bool includeInactive, const std::function<bool(Component*)>& fn);
};

}  // namespace engine
