#pragma once
// A state machine of layers, states and transitions over typed parameters, read from
// designer data. Names are resolved to indices when it is read, so the animator's frame
// compares numbers only; every name that does not resolve is reported as a problem.
#include "engine/anim/RuntimeAnimatorController.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterKind { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// Fires when every condition holds and, with an exit time, once the state's normalised
// time has reached it. A transition fired consumes the triggers its conditions name.
struct AnimatorTransition {
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    float offset = 0;                  // normalised time the target starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::string clip;    // original clip name; overrides replace it by this name
    float length = 1;    // used when no clip plays; a clip's own length wins
    bool loop = true;
    float speed = 1;
    int speedParameter = -1;  // a float or int parameter multiplying `speed`
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;  // looked at before the current state's own
};

class AnimatorController : public RuntimeAnimatorController,
                           public std::enable_shared_from_this<AnimatorController> {
public:
    using ClipLookup = std::function<std::shared_ptr<const AnimationClip>(const std::string&)>;

    const std::string& name() const override { return name_; }
    const AnimatorController& stateMachine() const override { return *this; }
    std::shared_ptr<const AnimationClip> ResolveClip(const std::string& clipName) const override;

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    // -1 when absent.
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

    // Reads {"Name", "Parameters": [{"Name", "Kind": "Float"|"Int"|"Bool"|"Trigger", "Default"}],
    // "Layers": [{"Name", "Default", "States": [{"Name", "Clip", "Length", "Loop", "Speed",
    // "SpeedParameter", "Transitions": [...]}], "AnyState": [...]}]}, a transition being
    // {"To", "Conditions": [{"Parameter", "Mode", "Threshold"}], "ExitTime", "Offset",
    // "CanTransitionToSelf"}. Clips are found through `clips`.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const ClipLookup& clips,
                                                        std::vector<std::string>& problems);

    // An empty controller (no parameters, no layers); FromJson fills one.
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
    std::map<std::string, int, std::less<>> parameterIndex_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
};

}  // namespace engine
