#pragma once
// A behaviour added to a scene object. The engine calls its lifecycle in a fixed order:
// awake, on-enable, start, update / late update / fixed update, on-disable, on-destroy.
#include "engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class RoutineHandle;
class Routine;

// Which per-frame callbacks a component type overrides, so the update passes walk only
// the components that do something there.
enum FrameCallback : std::uint8_t { kCallsUpdate = 1, kCallsLateUpdate = 2, kCallsFixedUpdate = 4 };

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

    // After setEnabled changed the flag, whether or not the object is active.
    virtual void OnEnabledChanged() {}

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    std::uint64_t creationOrder() const { return order_; }

private:
    friend class GameObject;
    friend class ObjectStore;
    // Each runs its callback at most once per state change; a throw is logged.
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();
    // Awake and enable what the object now needs, once it is active in the hierarchy.
    void Activate();
    // Takes part in the frame's update passes.
    bool Live() const;

    GameObject* go_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool detach_ = false;        // its destroy ran; removed from its object in one pass
    bool objectActive_ = false;  // its object's activeInHierarchy, kept here for the update passes
    std::uint64_t order_ = 0;
};

}  // namespace engine
