#include "core/pool/ObjectsPool.h"

#include "engine/Log.h"

namespace qel {

engine::Transform* ObjectsPool::hiddenTransform() {
    if (!hidden) {
        auto* go = engine::GameObject::Create("ObjectsPoolHiddenTransform");
        go->SetActive(false);
        go->DontDestroyOnLoad();
        hidden = go;
    }
    return hidden->transform();
}

PrefabComponent* ObjectsPool::Take(const PrefabRef& prefab) {
    auto it = pool.find(prefab.UniqueId);
    if (it == pool.end()) return nullptr;
    auto& stack = it->second;
    while (!stack.empty()) {
        auto instance = stack.back();
        stack.pop_back();
        // Something destroyed it while it was parked; handing it out would give a dead object.
        if (!instance || instance->destroyPending()) continue;
        if (!instance->InPoolNow) engine::Log::Error("AlreadyTaken");
        instance->InPoolNow = false;
        instance->transform()->SetParent(nullptr);
        return instance.get();
    }
    return nullptr;
}

void ObjectsPool::Add(PrefabComponent* instance) {
    auto& stack = pool[instance->UniqueId];
    if (instance->InPoolNow) return;
    // Marked first: moving under the switched-off parent switches it off, and the
    // switch-off release must not fire for an instance that is being parked.
    engine::Ref<PrefabComponent> ref(instance);
    instance->InPoolNow = true;
    instance->OnAddToPool();
    if (!ref || ref->destroyPending()) return;  // a handler destroyed it
    ref->transform()->SetParent(hiddenTransform());
    stack.push_back(ref);
}

}  // namespace qel
