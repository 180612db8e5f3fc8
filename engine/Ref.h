#pragma once
// The base every scene object and component shares, and the weak handles that answer none
// once it is destroyed, so nothing keeps a raw pointer across frames.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

class Object;
class GameObject;
class Component;
class Transform;
class ObjectStore;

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
    friend class ObjectStore;
    std::uint64_t id_;
    std::shared_ptr<ObjectHandle> handle_;
    bool destroyPending_ = false;
};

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

}  // namespace engine
