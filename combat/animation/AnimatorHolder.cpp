/*
 * Gives a unit one access point to its animator and event handler, both looked up on demand and
 * then cached. Speeds go to the animator and into lastSavedParameters_, from which OnHandlerEnable
 * sets them again when the handler is enabled or a controller is set here. State waits share one
 * list and one polling routine, which ends when the list is empty. UpdateAnimator swaps animator
 * and handler together and then raises OnEventHandlerReset, so listeners can subscribe again.
 */
#include "combat/animation/AnimatorHolder.h"

#include "engine/Log.h"

#include <algorithm>

namespace qel {

engine::Animator* AnimatorHolder::Animator() {
    if (!animator_) animator_ = GetComponentInChildren<engine::Animator>(true);
    return animator_.get();
}

void AnimatorHolder::SetAnimator(engine::Animator* animator) { animator_ = animator; }

AnimationEventsHandler* AnimatorHolder::AnimationEventHandler() {
    // A handler found here is subscribed and given the saved speeds at once. If none is found, the
    // next call looks again.
    if (!animationEventHandler) {
        if (auto* a = Animator()) {
            if (auto* handler = a->GetComponent<AnimationEventsHandler>()) {
                animationEventHandler = handler;
                Subscribe(handler);
                OnHandlerEnable();
            }
        }
    }
    return animationEventHandler.get();
}

qel::AdditionalAnimations* AnimatorHolder::AdditionalAnimations() {
    if (!additionalAnimations) return nullptr;
    // Tied only once there is an animator, so an early call cannot leave it without one.
    if (auto* a = Animator()) additionalAnimations->Initialization(a);
    return &*additionalAnimations;
}

void AnimatorHolder::EnableAnimator() {
    if (auto* a = Animator()) a->setEnabled(true);
}

void AnimatorHolder::DisableAnimator() {
    if (auto* a = Animator()) a->setEnabled(false);
}

void AnimatorHolder::SetRemembered(const char* name, float value) {
    if (auto* a = Animator()) a->SetFloat(name, value);
    // Saved even without an animator, so a speed set early is applied by a later OnHandlerEnable.
    lastSavedParameters_[name] = value;
}

void AnimatorHolder::SetAttackSpeed(float value) { SetRemembered(ATTACK_SPEED_NAME, value); }

void AnimatorHolder::SetMoveSpeed(float value) { SetRemembered(MOVE_SPEED_NAME, value); }

void AnimatorHolder::OnHandlerEnable() {
    auto* a = Animator();
    if (!a) return;
    for (const auto& [name, value] : lastSavedParameters_) a->SetFloat(name, value);
}

void AnimatorHolder::SetTriggerWithReplaceMechanic(const std::string& parameterName,
                                                   const std::string& defaultParameterName,
                                                   const std::string& replaceToParameterName,
                                                   const std::string& replaceFromAnimationName,
                                                   const std::string& replaceToAnimationName) {
    auto* a = Animator();
    if (HasParameter(parameterName)) {
        a->SetTrigger(parameterName);
        return;
    }
    auto* extra = AdditionalAnimations();
    // The clip is swapped before the trigger fires, so the state it leads to already plays the new
    // clip. A missing clip or record falls through to the default trigger.
    if (extra && extra->ReplaceAnimation(replaceFromAnimationName, replaceToAnimationName)) {
        a->SetTrigger(replaceToParameterName);
        return;
    }
    if (a) a->SetTrigger(defaultParameterName);
}

bool AnimatorHolder::HasParameter(const std::string& parameterName) {
    auto* a = Animator();
    // Answers without filling the cache, so a call made before there is an animator does not fix
    // an empty parameter list.
    if (!a) return false;
    if (!cachedParameters_) {
        cachedParameters_.emplace();
        // A later parameter of one name replaces an earlier one.
        for (const auto& p : a->parameters()) (*cachedParameters_)[p.name] = p.kind;
    }
    return cachedParameters_->count(parameterName) > 0;
}

void AnimatorHolder::WaitForState(const std::string& animatorState, int layer, std::function<void()> onReady) {
    // The id lets PollStates find this very wait again after callbacks have changed the list, even
    // when two waits name the same state and layer.
    waitForStateList_.push_back(StateWait{++nextWaitId_, animatorState, layer, std::move(onReady)});
    // One poll for all waits. A poll the engine stopped (the object was deactivated) starts
    // again with the next wait, so waits left from before are answered too.
    if (!poll_.running() && gameObject()->activeInHierarchy()) poll_ = StartCoroutine(PollStates());
}

// A running poll is not stopped here; it ends at its next pass if the list is still empty then.
void AnimatorHolder::ClearWaitForStatesList() { waitForStateList_.clear(); }

engine::Routine AnimatorHolder::PollStates() {
    // The first look comes one interval after the poll starts. A wait that joins a running poll is
    // looked at on that poll's next pass, which can come sooner.
    co_await engine::WaitForSeconds(WAIT_POLL_SECONDS);
    while (true) {
        auto* a = Animator();
        for (int layer = 0; layer < 2; ++layer)
            currentStates_[static_cast<std::size_t>(layer)] =
                a ? a->GetCurrentAnimatorStateInfo(layer) : engine::AnimatorStateInfo{};
        // Copies, not iterators: a callback may add or clear waits, which would invalidate
        // anything pointing into the list.
        std::vector<StateWait> ready;
        for (const auto& w : waitForStateList_) {
            // A wait for another layer is never answered and keeps the poll running until the list
            // is cleared.
            if (w.layer < 0 || w.layer > 1) continue;  // only the two layers are looked at
            const auto& info = currentStates_[static_cast<std::size_t>(w.layer)];
            if (!info.name.empty() && info.IsName(w.state)) ready.push_back(w);
        }
        // Every wait found ready is answered, even when an earlier answer cleared the list.
        for (const auto& w : ready) {
            if (w.onReady) {
                // A callback that throws a standard exception is logged; its wait is still removed
                // and the remaining ones are still answered.
                try {
                    w.onReady();
                } catch (const std::exception& e) {
                    engine::Log::Exception(e);
                }
            }
            auto it = std::find_if(waitForStateList_.begin(), waitForStateList_.end(),
                                   [&](const StateWait& x) { return x.id == w.id; });
            if (it != waitForStateList_.end()) waitForStateList_.erase(it);
        }
        // Tested after the callbacks, so a wait added by one of them keeps this poll going;
        // WaitForState starts no second poll while this one runs.
        if (waitForStateList_.empty()) co_return;
        co_await engine::WaitForSeconds(WAIT_POLL_SECONDS);
    }
}

void AnimatorHolder::Subscribe(AnimationEventsHandler* handler) {
    if (!handler) return;
    // Removing the key first leaves a single subscription however often the same handler is passed
    // in.
    handler->OnEnableEvent.Remove(engine::HandlerKey(this));
    handler->OnEnableEvent.Add(engine::HandlerKey(this), [this] { OnHandlerEnable(); });
}

void AnimatorHolder::Unsubscribe(AnimationEventsHandler* handler) {
    if (handler) handler->OnEnableEvent.Remove(engine::HandlerKey(this));
}

void AnimatorHolder::UpdateAnimator(engine::Animator* newAnimator, AnimationEventsHandler* eventsHandler) {
    if (auto* old = animationEventHandler.get()) {
        Unsubscribe(old);
        // Drops every listener of the old handler's clip events, not just this holder's, so they
        // have to subscribe again on the reset event below.
        old->ClearInvocationList();
    }
    animator_ = newAnimator;
    animationEventHandler = eventsHandler;
    Subscribe(eventsHandler);
    if (lastAnimatorController_ && newAnimator) newAnimator->setRuntimeAnimatorController(lastAnimatorController_);
    // Raised last, when the new animator and handler are already in place for listeners that ask
    // for them.
    OnEventHandlerReset.Invoke();
}

void AnimatorHolder::SetAnimatorControllerController(std::shared_ptr<const engine::RuntimeAnimatorController> controller) {
    auto* a = Animator();
    // Without an animator the controller is not remembered either, so UpdateAnimator would not
    // pass it on later.
    if (!a) return;
    lastAnimatorController_ = controller;
    a->setRuntimeAnimatorController(std::move(controller));
    OnHandlerEnable();
}

void AnimatorHolder::CopyAnimatorParameters(engine::Animator* prevAnimator, engine::Animator* newAnimator) {
    if (!prevAnimator || !newAnimator) return;
    // Goes by the old animator's parameters and their kinds, so the new one is expected to have
    // parameters of the same names.
    for (const auto& p : prevAnimator->parameters()) {
        switch (p.kind) {
            case engine::AnimatorParameterKind::Float: newAnimator->SetFloat(p.name, prevAnimator->GetFloat(p.name)); break;
            case engine::AnimatorParameterKind::Int: newAnimator->SetInteger(p.name, prevAnimator->GetInteger(p.name)); break;
            case engine::AnimatorParameterKind::Bool: newAnimator->SetBool(p.name, prevAnimator->GetBool(p.name)); break;
            case engine::AnimatorParameterKind::Trigger: break;  // a fired trigger belongs to the old animator
        }
    }
}

// Only raises the event; unlike UpdateAnimator it neither swaps the handler nor drops its
// subscribers.
void AnimatorHolder::ResetEventHandler() { OnEventHandlerReset.Invoke(); }

void AnimatorHolder::ResetAnimatorParameters() {
    auto* a = Animator();
    if (!a) return;
    for (const auto& p : a->parameters()) a->SetBool(p.name, false);
}

void AnimatorHolder::Awake() {
    // A handler set in the template skips the lookup branch of AnimationEventHandler, so it is
    // subscribed here.
    if (auto* handler = animationEventHandler.get()) {
        Subscribe(handler);
        OnHandlerEnable();
    }
}

// The subscribed lambda captures this holder, so it must be gone before a handler that outlives
// the holder is enabled again.
void AnimatorHolder::OnDestroy() { Unsubscribe(animationEventHandler.get()); }

}  // namespace qel
