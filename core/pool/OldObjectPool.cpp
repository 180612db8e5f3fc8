/*
 * Hands out view objects by type, reusing the last one parked before cloning a template. Awake
 * probes each listed template for its type and builds the type-to-template map that spawning
 * reads. AddToPool resets an object and stacks it under its own type, where GetObject finds it.
 * The stacks and the map live in global state, so the static methods also run when no pool
 * component has awoken.
 */
#include "core/pool/OldObjectPool.h"

#include "core/registry/CacheComponents.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/World.h"

#include <map>

namespace qel {
namespace {

struct OldPoolState {
    engine::Ref<OldObjectPool> instance;
    std::map<ViewObjectType, std::vector<engine::Ref<engine::GameObject>>> pool;
    std::map<ViewObjectType, std::string> objectsTypeToPrefab;
};
OldPoolState& S() { return engine::Global<OldPoolState>(); }

// A template's view type is set by its builder, so build it once, switched off (no awake,
// no enable), read the type and throw the tree away.
ViewObjectType TemplateType(const std::string& templateId) {
    auto* holder = engine::GameObject::Create("OldObjectPoolProbe");
    holder->SetActive(false);
    ViewObjectType type = ViewObjectType::None;
    if (auto* go = engine::Templates::Instantiate(templateId, holder->transform())) {
        if (auto* view = go->GetComponent<ViewPoolObject>()) type = view->type;
        // A tree that has left the holder would survive the holder's destruction, so it is
        // destroyed separately.
        if (go->transform()->root() != holder->transform()) engine::DestroyImmediate(go);
    }
    engine::DestroyImmediate(holder);
    return type;
}

}  // namespace

OldObjectPool* OldObjectPool::instance() { return S().instance.get(); }

void OldObjectPool::Awake() {
    auto& s = S();
    s.instance = this;
    // A newly awakened pool starts empty: references parked under an earlier one are dropped, not
    // destroyed.
    s.pool.clear();
    s.objectsTypeToPrefab.clear();
    // When two templates share a type, the later one in the list wins. A template without a
    // ViewPoolObject is filed under None.
    for (auto& id : prefabs) s.objectsTypeToPrefab[TemplateType(id)] = id;
}

engine::GameObject* OldObjectPool::GetObject(ViewObjectType objectType, bool isEditor) {
    auto& stack = S().pool[objectType];
    // With isEditor the stack is left untouched and a clone is made even if objects are parked.
    while (!isEditor && !stack.empty()) {
        auto obj = stack.back();
        stack.pop_back();
        if (!obj) continue;  // destroyed while parked
        obj->transform()->SetParent(nullptr);
        return obj.get();
    }
    return SpawnNewObject(objectType);
}

engine::GameObject* OldObjectPool::SpawnNewObject(ViewObjectType objectType) {
    auto id = GetPrefab(objectType);
    if (id.empty()) return nullptr;
    return engine::Templates::Instantiate(id);
}

std::string OldObjectPool::GetPrefab(ViewObjectType objectType) {
    auto& s = S();
    if (s.instance) {
        auto it = s.objectsTypeToPrefab.find(objectType);
        return it == s.objectsTypeToPrefab.end() ? std::string() : it->second;
    }
    // Before any Awake there is no map, so the templates are probed in list order and the first
    // match is returned. Each probe builds and destroys a whole template tree, and nothing is
    // remembered for the next call.
    auto* pool = engine::Find::ObjectOfType<OldObjectPool>();
    if (!pool) return {};
    for (auto& id : pool->prefabs)
        if (TemplateType(id) == objectType) return id;
    return {};
}

void OldObjectPool::AddToPool(engine::GameObject* obj) {
    if (!obj) return;
    auto* view = CacheComponents::GetCachedComponent<ViewPoolObject>(obj);
    if (!view) {
        engine::Log::Error("[OldObjectPool] => AddToPool: {} has no ViewPoolObject", obj->name());
        return;
    }
    auto& s = S();
    auto& stack = s.pool[view->ViewObjectType()];
    view->ResetComponent();
    stack.push_back(engine::Ref<engine::GameObject>(obj));
    // Without a live pool or parking parent the object goes to no parent, but it is still stacked
    // and can be reused.
    auto* parking = s.instance ? s.instance->hidedTransform.get() : nullptr;
    obj->transform()->SetParent(parking ? parking->transform() : nullptr);
}

}  // namespace qel
