/*
 * Answers clip lookups from a list of replacements first and from the base after that, while the
 * state machine is the base's own. Calls pass down a chain of sets until they reach a controller.
 * FromJson finds the base, checks each replaced name against the clips the machine's states play,
 * and fills the list through Set.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

namespace engine {

// A null base is allowed: the set then shows an empty state machine and resolves its own
// replacements only.
AnimatorOverrideController::AnimatorOverrideController(std::string name,
                                                       std::shared_ptr<const RuntimeAnimatorController> base)
    : name_(std::move(name)), base_(std::move(base)) {}

const AnimatorController& AnimatorOverrideController::stateMachine() const {
    // Static because a reference is returned and must outlive the call. No shared_ptr owns it, so
    // shared_from_this on it would throw.
    static const AnimatorController empty("");
    return base_ ? base_->stateMachine() : empty;
}

// The replacement is not looked up again under its own name. If the base turns "Run" into clip B
// and this set has no entry for "Run", or a null one, the answer is B.
std::shared_ptr<const AnimationClip> AnimatorOverrideController::ResolveClip(const std::string& clipName) const {
    for (const auto& [original, clip] : overrides_)
        if (original == clipName) return clip ? clip : (base_ ? base_->ResolveClip(clipName) : nullptr);
    return base_ ? base_->ResolveClip(clipName) : nullptr;
}

void AnimatorOverrideController::Set(const std::string& originalClipName, std::shared_ptr<const AnimationClip> clip) {
    // An existing entry is changed in place, which keeps its position and leaves one entry per
    // name. A null clip keeps the entry too.
    for (auto& [original, current] : overrides_) {
        if (original == originalClipName) {
            current = std::move(clip);
            return;
        }
    }
    overrides_.emplace_back(originalClipName, std::move(clip));
}

std::shared_ptr<AnimatorOverrideController> AnimatorOverrideController::FromJson(const nlohmann::json& j,
                                                                                 const ControllerLookup& controllers,
                                                                                 const ClipLookup& clips,
                                                                                 std::vector<std::string>& problems) {
    std::string name = j.is_object() ? j.value("Name", std::string()) : std::string();
    if (name.empty()) {
        problems.push_back("override set without a Name");
        return nullptr;
    }
    const std::string where = "override set \"" + name + "\"";
    std::string baseName = j.value("Base", std::string());
    auto base = controllers(baseName);
    if (!base) {
        problems.push_back(where + ": base \"" + baseName + "\" not found");
        return nullptr;
    }
    // The set shares ownership of the base, so the base lives at least as long as the set.
    auto set = std::make_shared<AnimatorOverrideController>(name, base);
    // Names the state machine's states play, so a replacement of a clip nothing plays is caught.
    auto played = [&](const std::string& clipName) {
        for (const auto& layer : base->stateMachine().layers())
            for (const auto& st : layer.states)
                if (st.clip == clipName) return true;
        return false;
    };
    // Kept in a named value because items() only refers to the object it walks; calling it on the
    // temporary from value() could leave the loop reading a destroyed object.
    const nlohmann::json entries = j.value("Clips", nlohmann::json::object());
    for (const auto& [original, replacement] : entries.items()) {
        if (!replacement.is_string()) {
            problems.push_back(where + ": replacement of \"" + original + "\" is not a clip name");
            continue;
        }
        // Only a report: the replacement is still made. The names checked are those of the root
        // machine, so if the base set turns "Run" into "Sprint", this set must still list "Run".
        if (!played(original)) problems.push_back(where + ": no state of \"" + baseName + "\" plays clip \"" + original + "\"");
        auto clip = clips(replacement.get<std::string>());
        // A replacement not found adds no entry, so the base's clip goes on playing.
        if (!clip) {
            problems.push_back(where + ": clip \"" + replacement.get<std::string>() + "\" not found");
            continue;
        }
        set->Set(original, clip);
    }
    return set;
}

}  // namespace engine
