#pragma once
// The animator of one object: plays a controller's layers on game time in the frame's
// animation phase, after the components' update, so parameters set in an update take effect
// in the same frame. Each frame, per layer: the first transition whose conditions hold
// fires (any-state ones first, then the current state's, in listed order), then the state's
// time advances and the clip events passed are sent to the object's
// IAnimationEventReceiver components; last, each layer's clip writes the local pose of the
// bones it keys (found by name below the animator, so a node inserted above a bone changes
// nothing), later layers over earlier ones.
//
// Parameters and states start from the controller's defaults, and go back to them when the
// object is deactivated, so a re-activated object starts afresh; switching only the
// component off and on keeps them.
#include "engine/Object.h"
#include "engine/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    std::string layerName;
    float normalizedTime = 0;  // goes on past 1: the whole part counts the loops
    float length = 0;          // seconds
    bool loop = false;
    // The state's own name, or "Layer.State".
    bool IsName(std::string_view n) const;
};

class Animator : public Component {
public:
    // A controller with another state machine starts from its defaults; an override set of
    // the one playing only changes which clips play, and states and values go on.
    void setRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller);
    const std::shared_ptr<const RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }

    // Empty without a controller. Setting or reading a parameter the controller lacks, or of
    // another kind, does nothing and answers the default of its type.
    const std::vector<AnimatorParameter>& parameters() const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // Bools and triggers.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    // A default (empty) info for a layer that does not exist.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Forgets the bones found, so the next pose searches them again.
    void Rebind();

    // One step of `deltaTime` seconds; the animation phase calls it for every active animator.
    void Advance(float deltaTime);
    // The animation phase: every enabled animator of an active object, in the order enabled.
    static void UpdateAll();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int state = 0;
        double time = 0;        // seconds in the state, not wrapped
        bool entered = true;    // the first step includes time 0 for events
        std::uint64_t entry = 0;  // counts state entries, so a sent event can tell the state was left
        std::shared_ptr<const AnimationClip> clip;
    };
    struct Binding {
        const AnimationClip* clip = nullptr;
        std::vector<Ref<Transform>> bones;  // per track; none when not found
    };

    const AnimatorController* machine() const;
    const AnimatorParameter* Param(std::string_view name, int& index) const;
    void ResetToDefaults();
    void ResolveClips();
    void Enter(LayerRun& run, const AnimatorLayer& layer, int state, float offset);
    float StateLength(const LayerRun& run, const AnimatorLayer& layer) const;
    const AnimatorTransition* FindTransition(const LayerRun& run, const AnimatorLayer& layer) const;
    bool Holds(const AnimatorTransition& t, const LayerRun& run, const AnimatorLayer& layer) const;
    // False when the animator stopped (disabled, deactivated, destroyed) or the state was left.
    bool SendEvents(std::size_t layerIndex, double from, double to, bool includeFrom);
    void ApplyPose();
    Binding& BindingFor(const AnimationClip& clip);
    Transform* FindBone(Transform* from, const std::string& name) const;

    std::shared_ptr<const RuntimeAnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<LayerRun> layers_;
    std::vector<Binding> bindings_;
    std::uint64_t generation_ = 0;  // changes when states start afresh
};

}  // namespace engine
