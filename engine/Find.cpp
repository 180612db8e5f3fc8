#include "engine/Find.h"

#include "engine/ObjectStore.h"
#include "engine/SceneManager.h"

namespace engine {

void Find::ForEachComponent(bool includeInactive, const std::function<bool(Component*)>& fn) {
    for (int scene : detail::SceneHandlesInLoadOrder()) {
        for (auto& [id, go] : ObjectStore::Objects()) {
            if (go->scene().handle != scene || go->destroyPending()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            for (auto& c : go->components()) {
                if (c->destroyPending()) continue;
                if (!fn(c.get())) return;
            }
        }
    }
}

GameObject* Find::ObjectByName(const std::string& name, bool includeInactive) {
    for (auto& [id, go] : ObjectStore::Objects())
        if (go->name() == name && !go->destroyPending() && (includeInactive || go->activeInHierarchy())) return go.get();
    return nullptr;
}

std::vector<GameObject*> Find::AllObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    for (auto& [id, go] : ObjectStore::Objects())
        if (!go->destroyPending() && (includeInactive || go->activeInHierarchy())) out.push_back(go.get());
    return out;
}

}  // namespace engine
