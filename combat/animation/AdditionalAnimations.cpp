/*
 * Swaps single clips of an animator by laying one override controller over the controller it runs.
 * Initialization must supply the animator first; the overload taking a clip name looks it up in
 * the table that AddClipSet can fill, then hands the clip to the other overload, which does the
 * swap.
 */
#include "combat/animation/AdditionalAnimations.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"

namespace qel {

void AdditionalAnimations::Initialization(engine::Animator* a) {
    if (initialized) return;
    animator = a;
    initialized = true;
}

bool AdditionalAnimations::ReplaceAnimation(const std::string& defaultAnimationName, const std::string& animationName) {
    if (!animator) return false;
    auto it = animations.find(animationName);
    // A name stored with a null clip counts as missing, so the caller can fall back.
    if (it == animations.end() || !it->second) return false;
    return ReplaceAnimation(defaultAnimationName, it->second);
}

bool AdditionalAnimations::ReplaceAnimation(const std::string& defaultAnimationName,
                                            std::shared_ptr<const engine::AnimationClip> clip) {
    if (!animator) return false;
    // Built on the first replacement and reused, so earlier replacements stay in place when
    // another clip is swapped.
    if (!newAnimatorOverrideController) {
        // On top of whatever plays now: an override set underneath keeps its replacements.
        const auto& current = animator->runtimeAnimatorController();
        newAnimatorOverrideController = std::make_shared<engine::AnimatorOverrideController>(
            (current ? current->name() : std::string()) + " (additional)", current);
    }
    newAnimatorOverrideController->Set(defaultAnimationName, std::move(clip));
    animator->setRuntimeAnimatorController(newAnimatorOverrideController);
    return true;
}

void AdditionalAnimations::AddClipSet(const std::string& clipSetName) {
    // An unknown set adds nothing; a clip whose name is already in the table replaces the old one.
    if (const auto* set = engine::AnimationLibrary::FindClipSet(clipSetName))
        for (const auto& [name, clip] : *set) animations.insert_or_assign(name, clip);
}

}  // namespace qel
