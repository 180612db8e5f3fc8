#pragma once
// Scene objects, components, transforms and weak handles.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;
class GameObject;
class Component;
class Transform;
class World;
class Find;
class Engine;

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct ObjectHandle {
    Object* ptr = nullptr;
};

// Thrown when code goes through a handle whose object is gone.
struct NullReferenceError : std::logic_error {
    using std::logic_error::logic_error;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t instanceId() const { return id_; }
    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }
    // False once destroyed (after the end-of-frame destroy).
    bool alive() const { return handle_->ptr != nullptr; }
    bool destroyPending() const { return destroyPending_; }

protected:
    friend class World;
    std::uint64_t id_;
    std::shared_ptr<ObjectHandle> handle_;
    bool destroyPending_ = false;
};

// Euler angles in degrees, applied z, then x, then y (the original engine's order), and back
// (each angle in [0, 360)).
Quaternion QuaternionFromEuler(const Vector3& degrees);
Vector3 EulerFromQuaternion(const Quaternion& q);

// The handle of the object that owns a transform.
const std::shared_ptr<ObjectHandle>& TransformOwnerHandle(const Transform* t);

// A weak handle: equals none once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p) h_ = HandleOf(p);
    }
    // For interfaces that are not Objects: the owning object's handle plus the pointer.
    Ref(const std::shared_ptr<ObjectHandle>& h, T* p) : h_(p ? h : nullptr), p_(p) {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    Ref(const Ref<U>& o) : h_(o.rawHandle()), p_(o.rawPointer()) {}

    T* get() const { return (h_ && h_->ptr) ? p_ : nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw NullReferenceError("reference to a destroyed or missing object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        h_.reset();
        p_ = nullptr;
    }
    // Identity of the referenced slot, stable even after the object is gone (for map keys).
    const void* key() const { return h_.get(); }

    const std::shared_ptr<ObjectHandle>& rawHandle() const { return h_; }
    T* rawPointer() const { return p_; }

private:
    static std::shared_ptr<ObjectHandle> HandleOf(T* p) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<Object*>(p)->handle();
        } else if constexpr (std::is_same_v<std::remove_cv_t<T>, Transform>) {
            return TransformOwnerHandle(p);
        } else if constexpr (std::is_polymorphic_v<T>) {
            auto* o = dynamic_cast<Object*>(p);
            return o ? o->handle() : nullptr;
        } else {
            return nullptr;
        }
    }
    std::shared_ptr<ObjectHandle> h_;
    T* p_ = nullptr;
};

// Keys maps by the handle slot: stable even after the object dies, unlike ==.
struct RefHash {
    template <class T>
    std::size_t operator()(const Ref<T>& r) const {
        return std::hash<const void*>()(r.key());
    }
};
struct RefKeyEqual {
    template <class T>
    bool operator()(const Ref<T>& a, const Ref<T>& b) const {
        return a.key() == b.key();
    }
};

class RoutineHandle;
class Routine;

namespace detail {
// A small number per interface type, for the per-object receiver cache.
std::size_t NextInterfaceKey();
template <class I>
std::size_t InterfaceKey() {
    static const std::size_t key = NextInterfaceKey();
    return key;
}
struct ReceiverListBase {
    virtual ~ReceiverListBase() = default;
    std::size_t key = 0;
};
template <class I>
struct ReceiverList : ReceiverListBase {
    std::vector<I*> items;
};
// A dropped list lives on to the end of the frame: a caller may still be walking it.
void RetireReceiverLists(std::vector<std::unique_ptr<ReceiverListBase>>& lists);
}  // namespace detail

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return go_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    const std::string& name() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Routines run until they end or this component's object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& h);
    void StopAllCoroutines();

    // Calls fn after `seconds` of game time, unless this component is destroyed first.
    void Invoke(std::function<void()> fn, float seconds);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    std::uint64_t creationOrder() const { return order_; }

private:
    friend class GameObject;
    friend class World;
    friend class Find;
    friend class Engine;
    GameObject* go_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool detach_ = false;        // its destroy ran; removed from its object in one pass
    std::uint64_t order_ = 0;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : go_(owner) {}

    GameObject* gameObject() const { return go_; }
    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays (as the original engine's default).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Find(const std::string& childName) const;  // direct children, "a/b" paths
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& v) { localPosition_ = v; }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q) { localRotation_ = q; }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(const Vector3& v) { localScale_ = v; }
    // Degrees.
    Vector3 localEulerAngles() const;
    void setLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    void setPosition(const Vector3& v);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void setEulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));
    void Translate(const Vector3& delta) { setPosition(position() + delta); }

private:
    friend class GameObject;
    friend class World;
    friend class Find;
    friend class Engine;
    GameObject* go_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
};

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
    bool activeInHierarchy() const;
    void SetActive(bool on);

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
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
            if (r->key == key) return static_cast<const detail::ReceiverList<I>&>(*r).items;
        auto list = std::make_unique<detail::ReceiverList<I>>();
        list->key = key;
        for (auto& c : components_)
            if (!c->detach_ && !c->destroyPending())
                if (auto* t = dynamic_cast<I*>(c.get())) list->items.push_back(t);
        const auto& items = list->items;
        receivers_.push_back(std::move(list));
        return items;
    }

    // Kept for the whole run: moved out of its scene so level unloads never destroy it.
    void DontDestroyOnLoad();

private:
    friend class World;
    friend class Transform;
    friend class Find;
    friend class Engine;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    void InvalidateReceivers() const {
        if (!receivers_.empty()) detail::RetireReceiverLists(receivers_);
    }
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
    int scene_ = 0;
    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<std::unique_ptr<detail::ReceiverListBase>> receivers_;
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

// Destroy at the end of the frame (or after a delay of game time).
void Destroy(GameObject* go, float delay = 0);
void Destroy(Component* c, float delay = 0);
void DestroyImmediate(GameObject* go);

}  // namespace engine
