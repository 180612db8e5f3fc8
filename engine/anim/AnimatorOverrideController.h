#pragma once
// An override set: the state machine of its base (a controller or another set) with some
// clips replaced, keyed by the name of the clip they replace. A set over a set keeps the
// inner set's replacements unless it replaces the same name itself.
#include "engine/anim/RuntimeAnimatorController.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    AnimatorOverrideController(std::string name, std::shared_ptr<const RuntimeAnimatorController> base);

    const std::string& name() const override { return name_; }
    const AnimatorController& stateMachine() const override;
    std::shared_ptr<const AnimationClip> ResolveClip(const std::string& clipName) const override;

    const std::shared_ptr<const RuntimeAnimatorController>& base() const { return base_; }
    // A second replacement of one name overwrites the first; none puts the base's clip back.
    void Set(const std::string& originalClipName, std::shared_ptr<const AnimationClip> clip);
    // This set's own replacements, in the order first made.
    const std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>>& overrides() const {
        return overrides_;
    }

    using ControllerLookup = std::function<std::shared_ptr<const RuntimeAnimatorController>(const std::string&)>;
    using ClipLookup = std::function<std::shared_ptr<const AnimationClip>(const std::string&)>;
    // Reads {"Name", "Base", "Clips": {"original clip": "replacement clip"}}.
    static std::shared_ptr<AnimatorOverrideController> FromJson(const nlohmann::json& j, const ControllerLookup& controllers,
                                                                const ClipLookup& clips, std::vector<std::string>& problems);

private:
    std::string name_;
    std::shared_ptr<const RuntimeAnimatorController> base_;
    std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> overrides_;
};

}  // namespace engine
