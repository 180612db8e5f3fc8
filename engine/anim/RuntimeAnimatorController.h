#pragma once
// What an animator plays: a state machine and the clips its states name. A controller
// answers its own clips; an override set answers replacements and asks its base for the rest.
#include <memory>
#include <string>

namespace engine {

class AnimationClip;
class AnimatorController;

class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;
    virtual const std::string& name() const = 0;
    // The state machine under every override.
    virtual const AnimatorController& stateMachine() const = 0;
    // The clip that plays where a state names `clipName`; none when nothing resolves.
    virtual std::shared_ptr<const AnimationClip> ResolveClip(const std::string& clipName) const = 0;
};

}  // namespace engine
