/*
 * Runs the animators' state machines and writes the resulting poses to the bones. Once per
 * animation phase UpdateAll steps the active animators; Advance takes at most one transition per
 * layer, moves the state's time on, sends the clip events passed, and applies the pose after the
 * last layer. The controller is shared and read-only, while parameter values and layer runs belong
 * to the animator and match the machine by index. Event receivers run in the middle of a step and
 * may change the animator, so `generation_` and each run's `entry` count tell the step when to
 * stop.
 */
#include "engine/anim/Animator.h"

#include "engine/FramePhases.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/IAnimationEventReceiver.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct AnimatorSystem {
    FramePhases::Handle phase = 0;
    std::vector<Ref<Animator>> live;  // in the order enabled
};

AnimatorSystem& Sys() { return Global<AnimatorSystem>(); }

// A clip shorter than this is treated as a still pose for events, so a pass count cannot run away.
constexpr double kShortestLoop = 1e-4;

}  // namespace

// Accepts the bare state name or "layer.state" without building a string. For layer "Base" and
// state "Run", "Base.Run" has 4 + 1 + 3 = 8 characters with the dot at index 4.
bool AnimatorStateInfo::IsName(std::string_view n) const {
    if (n == name) return true;
    return n.size() == layerName.size() + 1 + name.size() && n.substr(0, layerName.size()) == layerName &&
           n[layerName.size()] == '.' && n.substr(layerName.size() + 1) == name;
}

const AnimatorController* Animator::machine() const { return controller_ ? &controller_->stateMachine() : nullptr; }

const std::vector<AnimatorParameter>& Animator::parameters() const {
    // Gives the reference something to point to when there is no controller.
    static const std::vector<AnimatorParameter> none;
    return controller_ ? machine()->parameters() : none;
}

// The index found also fits `values_`, which ResetToDefaults fills in parameter order. It is -1
// for an unknown name or without a controller.
const AnimatorParameter* Animator::Param(std::string_view name, int& index) const {
    index = controller_ ? machine()->FindParameter(name) : -1;
    return index < 0 ? nullptr : &machine()->parameters()[static_cast<std::size_t>(index)];
}

// Like the other setters, ignores an unknown name or a parameter of another kind without a
// message; the getters answer zero or false.
void Animator::SetFloat(std::string_view name, float value) {
    int i;
    if (auto* p = Param(name, i); p && p->kind == AnimatorParameterKind::Float) values_[static_cast<std::size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i;
    auto* p = Param(name, i);
    return p && p->kind == AnimatorParameterKind::Float ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    int i;
    if (auto* p = Param(name, i); p && p->kind == AnimatorParameterKind::Int) values_[static_cast<std::size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    int i;
    auto* p = Param(name, i);
    return p && p->kind == AnimatorParameterKind::Int ? values_[static_cast<std::size_t>(i)].i : 0;
}
// Triggers are accepted as well, since both kinds keep their state in `b`.
void Animator::SetBool(std::string_view name, bool value) {
    int i;
    if (auto* p = Param(name, i);
        p && (p->kind == AnimatorParameterKind::Bool || p->kind == AnimatorParameterKind::Trigger))
        values_[static_cast<std::size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    int i;
    auto* p = Param(name, i);
    return p && (p->kind == AnimatorParameterKind::Bool || p->kind == AnimatorParameterKind::Trigger) &&
           values_[static_cast<std::size_t>(i)].b;
}
// Stays set across frames until a transition with this trigger among its conditions is taken, or
// until it is cleared by name.
void Animator::SetTrigger(std::string_view name) {
    int i;
    if (auto* p = Param(name, i); p && p->kind == AnimatorParameterKind::Trigger) values_[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    int i;
    if (auto* p = Param(name, i); p && p->kind == AnimatorParameterKind::Trigger) values_[static_cast<std::size_t>(i)].b = false;
}

void Animator::setRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller) {
    // Must be worked out before the move below empties `controller`. With the same machine,
    // parameters, states and times carry over and only the clips are looked up again.
    bool sameMachine = controller_ && controller && &controller_->stateMachine() == &controller->stateMachine();
    controller_ = std::move(controller);
    // Bindings are keyed by clip address. The old controller may have been the last holder of its
    // clips, and a new clip could get the same address.
    bindings_.clear();
    if (sameMachine) {
        ResolveClips();
    } else {
        ResetToDefaults();
    }
    // Makes a SendEvents call in progress stop, also when the machine stayed the same.
    ++generation_;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount()) return info;
    const auto& l = machine()->layers()[static_cast<std::size_t>(layer)];
    const auto& run = layers_[static_cast<std::size_t>(layer)];
    const auto& st = l.states[static_cast<std::size_t>(run.state)];
    info.name = st.name;
    info.layerName = l.name;
    info.length = StateLength(run, l);
    // The time is not wrapped, so this grows past 1: 2.5 seconds into a 2 second state gives 1.25.
    info.normalizedTime = static_cast<float>(run.time / info.length);
    info.loop = st.loop;
    return info;
}

// Bones are searched for again at the next pose. Needed after children are added or renamed,
// because a binding keeps its first result, including bones it did not find.
void Animator::Rebind() { bindings_.clear(); }

// Puts parameters at their defaults and each layer that has states at the start of its default
// state. Without a controller both lists stay empty.
void Animator::ResetToDefaults() {
    values_.clear();
    layers_.clear();
    ++generation_;
    if (!controller_) return;
    const auto& m = *machine();
    for (const auto& p : m.parameters()) values_.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool});
    layers_.resize(m.layers().size());
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const auto& l = m.layers()[li];
        if (!l.states.empty()) Enter(layers_[li], l, l.defaultState, 0);
    }
}

// Keeps each run's time in seconds, so with a replacement clip of another length the same time is
// a different fraction of the state.
void Animator::ResolveClips() {
    if (!controller_) return;
    const auto& m = *machine();
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const auto& l = m.layers()[li];
        if (l.states.empty()) continue;
        const auto& st = l.states[static_cast<std::size_t>(layers_[li].state)];
        layers_[li].clip = st.clip.empty() ? nullptr : controller_->ResolveClip(st.clip);
    }
}

void Animator::Enter(LayerRun& run, const AnimatorLayer& layer, int state, float offset) {
    run.state = state;
    const auto& st = layer.states[static_cast<std::size_t>(state)];
    // The clip has to be set before StateLength is called below, which prefers the clip's length
    // to the state's own.
    run.clip = st.clip.empty() || !controller_ ? nullptr : controller_->ResolveClip(st.clip);
    // The offset is a fraction of the state: 0.25 of a 2 second clip starts at 0.5 seconds.
    run.time = static_cast<double>(offset) * StateLength(run, layer);
    // `entered` lets the next step also send events lying exactly on the start time. `entry`
    // changes even when a state is entered again from itself, which the state index alone would
    // not show.
    run.entered = true;
    ++run.entry;
}

float Animator::StateLength(const LayerRun& run, const AnimatorLayer& layer) const {
    if (run.clip) return run.clip->length();
    return layer.states[static_cast<std::size_t>(run.state)].length;
}

// All conditions must hold; with none listed, the exit time alone decides, and without that the
// transition holds at once.
bool Animator::Holds(const AnimatorTransition& t, const LayerRun& run, const AnimatorLayer& layer) const {
    const auto& params = machine()->parameters();
    for (const auto& c : t.conditions) {
        const Value& v = values_[static_cast<std::size_t>(c.parameter)];
        bool isInt = params[static_cast<std::size_t>(c.parameter)].kind == AnimatorParameterKind::Int;
        float number = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
            case AnimatorConditionMode::Less: ok = number < c.threshold; break;
            // Equality is tested on the integer value, and the threshold loses its fraction: 2.7
            // compares as 2.
            case AnimatorConditionMode::Equals: ok = v.i == static_cast<int>(c.threshold); break;
            case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int>(c.threshold); break;
        }
        if (!ok) return false;
    }
    // Measured in unwrapped time. For a 2 second state, 0.9 is reached at 1.8 seconds and stays
    // reached in later loops, while 1.5 means halfway through the second pass.
    if (t.exitTime && run.time / StateLength(run, layer) < *t.exitTime) return false;
    return true;
}

// Any-state transitions go before the state's own, and within a list the first that holds wins.
const AnimatorTransition* Animator::FindTransition(const LayerRun& run, const AnimatorLayer& layer) const {
    for (const auto& t : layer.anyState) {
        // Without this skip, a condition that stays true would restart the state on every step.
        if (t.to == run.state && !t.canTransitionToSelf) continue;
        if (Holds(t, run, layer)) return &t;
    }
    for (const auto& t : layer.states[static_cast<std::size_t>(run.state)].transitions)
        if (Holds(t, run, layer)) return &t;
    return nullptr;
}

void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    const auto& m = *machine();
    const auto& params = m.parameters();
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const auto& layer = m.layers()[li];
        if (layer.states.empty()) continue;
        LayerRun& run = layers_[li];
        // Judged on the time reached by the previous step. There is one transition per layer and
        // step, so a chain of states takes several frames.
        if (const auto* t = FindTransition(run, layer)) {
            // The triggers of the taken transition are used up before the next layer is looked at,
            // so one trigger does not move two layers.
            for (const auto& c : t->conditions)
                if (params[static_cast<std::size_t>(c.parameter)].kind == AnimatorParameterKind::Trigger)
                    values_[static_cast<std::size_t>(c.parameter)].b = false;
            Enter(run, layer, t->to, t->offset);
        }
        const auto& st = layer.states[static_cast<std::size_t>(run.state)];
        float speed = st.speed;
        if (st.speedParameter >= 0) {
            const Value& v = values_[static_cast<std::size_t>(st.speedParameter)];
            speed *= params[static_cast<std::size_t>(st.speedParameter)].kind == AnimatorParameterKind::Int
                         ? static_cast<float>(v.i)
                         : v.f;
        }
        // Clips never run backwards here; a negative or broken speed holds the pose.
        if (!(speed > 0) || !std::isfinite(speed)) speed = 0;
        double from = run.time;
        run.time += static_cast<double>(deltaTime) * speed;
        // True only for the first step after entering. Even at speed 0 that step sends the events
        // at the start time, as its range is then that single point.
        bool includeFrom = run.entered;
        run.entered = false;
        // Leaves without touching `m`, `layer` or `run` again: a receiver may have replaced the
        // controller or the layers they refer to. The pose is not written in this step.
        if (run.clip && !run.clip->events().empty() && !SendEvents(li, from, run.time, includeFrom)) return;
    }
    ApplyPose();
}

// Sends the events in (from, to], or [from, to] on the first step, so an event on the border of
// two steps goes out once. False tells the caller that the run is no longer the one it was
// stepping.
bool Animator::SendEvents(std::size_t layerIndex, double from, double to, bool includeFrom) {
    const auto& layer = machine()->layers()[layerIndex];
    const LayerRun& run = layers_[layerIndex];
    // Kept by value: a receiver may change the controller, which drops this clip's run.
    const std::shared_ptr<const AnimationClip> clip = run.clip;
    const bool loop = layer.states[static_cast<std::size_t>(run.state)].loop;
    const double length = clip->length();
    // Copies to compare with after each receiver; `run` itself may be gone by then.
    const std::uint64_t entry = run.entry;
    const std::uint64_t generation = generation_;

    long long firstPass = 0, lastPass = 0;
    // Other states stay in pass 0, so their events come once. For a 2 second loop stepped from 1.9
    // to 4.6 the passes are 0 to 2, and an event at 0.5 is sent for 2.5 and 4.5.
    if (loop && length >= kShortestLoop) {
        firstPass = static_cast<long long>(std::floor(from / length));
        lastPass = static_cast<long long>(std::floor(to / length));
    }
    for (long long pass = firstPass; pass <= lastPass; ++pass) {
        for (const auto& e : clip->events()) {
            double at = static_cast<double>(pass) * length + e.time;
            if (!(at > from || (includeFrom && at >= from)) || at > to) continue;
            // The cached list stays readable to the end of the frame, even if a receiver
            // adds or destroys a component.
            const auto& receivers = gameObject()->Receivers<IAnimationEventReceiver>();
            for (auto* target : receivers) {
                auto* c = dynamic_cast<Component*>(target);
                // A receiver that is not a component has no enabled state to test and is called
                // regardless.
                if (c && (!c->enabled() || c->destroyPending())) continue;
                // One receiver's exception is logged and the remaining ones still get the event.
                try {
                    target->OnAnimationEvent(e.name);
                } catch (const std::exception& ex) {
                    Log::Exception(ex);
                }
                // An event is never sent once its state was left or the animator stopped.
                if (!alive() || !isActiveAndEnabled() || generation_ != generation || layers_.size() <= layerIndex ||
                    layers_[layerIndex].entry != entry)
                    return false;
            }
        }
    }
    return true;
}

// Bones are stored in track order, so their index is the one SampleTrack takes. The reference
// holds until the next binding is added, as the vector may then move.
Animator::Binding& Animator::BindingFor(const AnimationClip& clip) {
    for (auto& b : bindings_)
        if (b.clip == &clip) return b;
    Binding b;
    b.clip = &clip;
    for (const auto& track : clip.tracks()) b.bones.emplace_back(FindBone(transform(), track.bone));
    bindings_.push_back(std::move(b));
    return bindings_.back();
}

// Searches depth first from the node itself; of several bones with one name the first found is
// used.
Transform* Animator::FindBone(Transform* from, const std::string& name) const {
    if (from->gameObject()->name() == name) return from;
    for (auto* child : from->children())
        if (auto* found = FindBone(child, name)) return found;
    return nullptr;
}

// Layers are written in order without blending, so where two animate the same channel of a bone
// the later one wins.
void Animator::ApplyPose() {
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const LayerRun& run = layers_[li];
        if (!run.clip) continue;
        const AnimationClip& clip = *run.clip;
        const bool loop = machine()->layers()[li].states[static_cast<std::size_t>(run.state)].loop;
        const double length = clip.length();
        // With length 2 and time 5, a loop samples at 1 and any other state holds at 2.
        float t = static_cast<float>(loop ? std::fmod(run.time, length) : std::min(run.time, length));
        Binding& b = BindingFor(clip);
        for (std::size_t i = 0; i < b.bones.size(); ++i)
            if (Transform* bone = b.bones[i].get()) clip.SampleTrack(i, t, *bone);
    }
}

void Animator::UpdateAll() {
    auto live = Sys().live;  // an event may enable or disable animators
    const float dt = Time::deltaTime();
    // Animators enabled by an event wait for the next frame, and those disabled earlier in this
    // loop are skipped.
    for (const auto& a : live)
        if (Animator* anim = a.get(); anim && anim->isActiveAndEnabled()) anim->Advance(dt);
}

void Animator::OnEnable() {
    auto& sys = Sys();
    // Registrations are forgotten by a reset of the engine; the first animator after one registers.
    if (sys.phase == 0) sys.phase = FramePhases::Register(FramePhase::Animation, 0, &Animator::UpdateAll);
    // A second entry would advance this animator twice per frame.
    if (std::none_of(sys.live.begin(), sys.live.end(), [this](const Ref<Animator>& r) { return r.get() == this; }))
        sys.live.emplace_back(this);
}

void Animator::OnDisable() {
    auto& live = Sys().live;
    // Also clears out references whose animator is gone.
    live.erase(std::remove_if(live.begin(), live.end(), [this](const Ref<Animator>& r) { return !r || r.get() == this; }),
               live.end());
    // Only a deactivated object starts again from the defaults (the ragdolls switch the
    // component alone off and on). Done now rather than on re-activation, so values set while
    // inactive, and those the holder sets again when the object comes back, are kept
    // whatever order the object's components are enabled in.
    if (!gameObject()->activeInHierarchy()) ResetToDefaults();
}

void Animator::OnDestroy() {
    auto& live = Sys().live;
    // Has no effect on this animator's entry if OnDisable already removed it.
    live.erase(std::remove_if(live.begin(), live.end(), [this](const Ref<Animator>& r) { return !r || r.get() == this; }),
               live.end());
}

}  // namespace engine
