/*
 * Searches the object store, passing over whatever is pending destruction and, unless asked
 * otherwise, inactive objects. ForEachComponent goes scene by scene and carries the typed lookups
 * of the header; the name and list lookups walk the store in its own order, whatever the scene.
 */
#include "engine/Find.h"

#include "engine/ObjectStore.h"
#include "engine/SceneManager.h"

namespace engine {

void Find::ForEachComponent(bool includeInactive, const std::function<bool(Component*)>& fn) {
    // One walk of the objects: the first scene's answer at once, the others' kept in
    // creation order and answered after it, scene by scene.
    const std::vector<int> scenes = detail::SceneHandlesInLoadOrder();
    if (scenes.empty()) return;
    auto visit = [&](GameObject* go) {
        if (go->destroyPending()) return true;
        if (!includeInactive && !go->activeInHierarchy()) return true;
        for (auto& c : go->components()) {
            if (c->destroyPending()) continue;
            // A false from fn passes through visit and ends the whole search, not just this
            // object.
            if (!fn(c.get())) return false;
        }
        return true;
    };
    std::vector<GameObject*> later;
    for (auto& [id, go] : ObjectStore::Objects()) {
        const int scene = go->scene().handle;
        if (scene == scenes[0]) {
            // Answering during the walk lets a search that ends in the first scene skip the
            // remaining objects.
            if (!visit(go.get())) return;
        } else if (scenes.size() > 1) {
            later.push_back(go.get());
        }
    }
    // With objects b1, c1, b2 of scenes B and C, loaded in that order, this visits b1, b2, then
    // c1.
    for (std::size_t s = 1; s < scenes.size(); ++s)
        for (GameObject* go : later)
            if (go->scene().handle == scenes[s] && !visit(go)) return;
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
