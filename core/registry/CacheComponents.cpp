#include "core/registry/CacheComponents.h"

#include "engine/Statics.h"

namespace qel {
namespace {

struct Slot {
    std::shared_ptr<engine::ObjectHandle> owner;  // the component's handle
    void* component = nullptr;                    // the component as the requested type
};

struct Entry {
    // Held so the handle slot (the map key) cannot be reused while the entry exists.
    std::shared_ptr<engine::ObjectHandle> object;
    std::unordered_map<std::type_index, Slot> components;
};

struct CacheState {
    std::unordered_map<const engine::ObjectHandle*, Entry> components;
};
CacheState& S() { return engine::Global<CacheState>(); }

bool Gone(const engine::ObjectHandle* h) {
    return !h || !h->ptr || h->ptr->destroyPending();
}

}  // namespace

void* CacheComponents::Lookup(const std::shared_ptr<engine::ObjectHandle>& object, std::type_index type, Finder find) {
    auto& cache = S().components;
    if (Gone(object.get())) {
        if (object) cache.erase(object.get());
        return nullptr;
    }
    auto* go = static_cast<const engine::GameObject*>(object->ptr);
    auto it = cache.find(object.get());
    if (it != cache.end()) {
        auto& inner = it->second.components;
        auto slot = inner.find(type);
        if (slot != inner.end()) {
            if (!Gone(slot->second.owner.get())) return slot->second.component;
            inner.erase(slot);  // destroyed since it was cached
        }
    }
    std::shared_ptr<engine::ObjectHandle> owner;
    void* found = find(go, owner);
    if (!found) return nullptr;  // nothing cached, so a component added later is found
    if (it == cache.end()) it = cache.emplace(object.get(), Entry{object, {}}).first;
    it->second.components[type] = Slot{std::move(owner), found};
    return found;
}

void CacheComponents::Forget(const std::shared_ptr<engine::ObjectHandle>& object, std::type_index type) {
    auto& cache = S().components;
    auto it = cache.find(object.get());
    if (it == cache.end()) return;
    it->second.components.erase(type);
}

}  // namespace qel
