#include "core/registry/CacheComponents.h"

#include "engine/Statics.h"

#include <algorithm>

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
    std::size_t sweepAt = 64;  // the size at which entries of destroyed objects are dropped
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
    if (it == cache.end()) {
        // Objects die without telling the cache: sweep the dead each time it doubles, so it
        // stays proportional to the live objects at a constant cost per entry.
        auto& s = S();
        if (cache.size() >= s.sweepAt) {
            std::erase_if(cache, [](const auto& e) { return Gone(e.first); });
            s.sweepAt = std::max<std::size_t>(64, cache.size() * 2);
        }
        it = cache.emplace(object.get(), Entry{object, {}}).first;
    }
    it->second.components[type] = Slot{std::move(owner), found};
    return found;
}

std::size_t CacheComponents::EntryCount() { return S().components.size(); }

void CacheComponents::Forget(const std::shared_ptr<engine::ObjectHandle>& object, std::type_index type) {
    auto& cache = S().components;
    auto it = cache.find(object.get());
    if (it == cache.end()) return;
    it->second.components.erase(type);
}

}  // namespace qel
