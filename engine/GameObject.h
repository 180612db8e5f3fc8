#pragma once
// A scene object: name, tag, layer, active flag, a transform and components. Created in the
// scene being built (else the active one); destroyed at the end of the frame.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
// Whether the type (or a base between it and Component) declares the callback; a name that
// is overloaded or not accessible counts as declared, so nothing is ever skipped wrongly.
template <class T>
constexpr bool DeclaresUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool DeclaresLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool DeclaresFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr std::uint8_t CallbackMask() {
    return static_cast<std::uint8_t>((DeclaresUpdate<T>() ? kCallsUpdate : 0) |
                                     (DeclaresLateUpdate<T>() ? kCallsLateUpdate : 0) |
                                     (DeclaresFixedUpdate<T>() ? kCallsFixedUpdate : 0));
}

// A small number per interface type, for the per-object receiver cache.
std::size_t NextInterfaceKey();
template <class I>
std::size_t InterfaceKey() {
    static const std::size_t key = NextInterfaceKey();
    return key;
}
struct ReceiverListBase {
    virtual ~ReceiverListBase() = default;
};
template <class I>
struct ReceiverList : ReceiverListBase {
    std::vector<I*> items;
};
// The key beside the list, so a look-up scans one small array instead of chasing each list.
struct ReceiverSlot {
    std::size_t key = 0;
    std::unique_ptr<ReceiverListBase> list;
};
// A dropped list lives on to the end of the frame: a caller may still be walking it.
void RetireReceiverLists(std::vector<ReceiverSlot>& slots);
// By interface key, a counter that moves whenever some object's cached list for that
// interface is dropped, so an answer built from such lists can tell when it may be stale.
// The vector stays in place until a reset, so a caller reading it per event may keep it.
const std::vector<std::uint64_t>& ReceiversEpochs();
inline std::uint64_t ReceiversEpoch(const std::vector<std::uint64_t>& epochs, std::size_t key) {
    return key < epochs.size() ? epochs[key] : 0;
}
inline std::uint64_t ReceiversEpoch(std::size_t key) { return ReceiversEpoch(ReceiversEpochs(), key); }
// Moves whenever some transform's parent changes.
std::uint64_t HierarchyEpoch();
void BumpHierarchyEpoch();
}  // namespace detail

// Scenes are numbered handles; the base scene stays loaded for the whole run.
struct Scene {
    int handle = 0;
    bool operator==(const Scene&) const = default;
    bool IsValid() const;
    std::string name() const;
    bool isLoaded() const;
};

class GameObject : public Object {
public:
    // Created in the scene being built, else the active scene.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }
    bool CompareTag(const std::string& t) const { return tag_ == t; }

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene scene() const { return Scene{scene_}; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c), detail::CallbackMask<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->detach_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->detach_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    // Depth first in child order, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : transform_.children_)
            if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            const GameObject* g = t->gameObject();
            if (!includeInactive && !g->activeInHierarchy()) continue;
            if (auto* c = g->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The live components implementing interface I, in creation order, for dispatching
    // contacts and animation events without a type walk per event. Cached until a component
    // is added or destroyed; the list stays readable to the end of the frame even then.
    template <class I>
    const std::vector<I*>& Receivers() const {
        const std::size_t key = detail::InterfaceKey<I>();
        for (auto& r : receivers_)
            if (r.key == key) return static_cast<const detail::ReceiverList<I>&>(*r.list).items;
        auto list = std::make_unique<detail::ReceiverList<I>>();
        for (auto& c : components_)
            if (!c->detach_ && !c->destroyPending())
                if (auto* t = dynamic_cast<I*>(c.get())) list->items.push_back(t);
        const auto& items = list->items;
        receivers_.push_back({key, std::move(list)});
        return items;
    }

    // Kept for the whole run: moved out of its scene so level unloads never destroy it.
    void DontDestroyOnLoad();

private:
    friend class Transform;
    friend class Component;
    friend class ObjectStore;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c, std::uint8_t callbacks);
    void InvalidateReceivers() const {
        if (!receivers_.empty()) detail::RetireReceiverLists(receivers_);
    }
    // Re-reads the effective active state of this subtree after its own flag or parent changed.
    void RefreshActive();
    // Runs the callbacks an activation change calls for, after RefreshActive.
    void ActivateTree();
    void DeactivateTree();
    void CollectTree(std::vector<GameObject*>& out);
    void SetSceneRecursive(int scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (!c->detach_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* ch : transform_.children_) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // kept up to date by RefreshActive
    int scene_ = 0;
    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<detail::ReceiverSlot> receivers_;
};

template <class T>
T* Component::GetComponent() const {
    return go_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return go_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return go_->GetComponentInParent<T>(includeInactive);
}

inline bool Component::Live() const {
    return enabled_ && awoken_ && !destroyPending_ && objectActive_;
}

// Destroy at the end of the frame (or after a delay of game time).
void Destroy(GameObject* go, float delay = 0);
void Destroy(Component* c, float delay = 0);
// Runs the destroy callbacks now; the memory stays until the end of the frame, so a routine
// or handler that destroyed its own object may still return through it.
void DestroyImmediate(GameObject* go);

}  // namespace engine
