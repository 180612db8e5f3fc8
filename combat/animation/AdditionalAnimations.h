#pragma once
// Extra clips of one unit by name, put in place of a controller's clip at run time: the
// spell caster plays a spell's own clip where the controller has "DefaultSkillAnimation".
// A plain record held by the animator holder; the object template fills `animations`.
#include "core/serialization/SerializedDictionary.h"
#include "engine/Object.h"
#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>

namespace engine {
class Animator;
class AnimatorOverrideController;
}  // namespace engine

namespace qel {

using StringClipSerializableDictionary = SerializedDictionary<std::string, std::shared_ptr<const engine::AnimationClip>>;

class AdditionalAnimations {
public:
    engine::Ref<engine::Animator> animator;
    std::shared_ptr<engine::AnimatorOverrideController> newAnimatorOverrideController;
    bool initialized = false;
    StringClipSerializableDictionary animations;

    // The first call keeps the animator; later calls do nothing.
    void Initialization(engine::Animator* animator);
    // False without an animator or without a clip under `animationName`.
    bool ReplaceAnimation(const std::string& defaultAnimationName, const std::string& animationName);
    // The clip named `defaultAnimationName` plays `clip` from now on; false without an animator.
    bool ReplaceAnimation(const std::string& defaultAnimationName, std::shared_ptr<const engine::AnimationClip> clip);

    // Template helper: every clip of a designer clip set under its name there.
    void AddClipSet(const std::string& clipSetName);
};

}  // namespace qel
