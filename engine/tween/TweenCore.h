#pragma once
// Inside the tween engine: the tween records the handles point at. Not for game code.
#include "engine/tween/Tween.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine::tween_detail {

// Frame times are floats; a tween that is within this of its end has reached it.
inline constexpr double kEpsilon = 1e-6;

struct SequenceCore;

struct Core {
    virtual ~Core() = default;

    // Settings.
    double delay = 0;
    double duration = 0;  // one loop
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kEaseOwnDefault;
    float period = 0;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    const void* target = nullptr;
    std::shared_ptr<ObjectHandle> life;  // the object the target belongs to
    std::shared_ptr<ObjectHandle> link;  // SetLink
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    bool active = true;
    bool playing = true;
    SequenceCore* parent = nullptr;  // set while nested in a sequence
    bool delayComplete = false;
    double delayElapsed = 0;
    bool startedUp = false;  // start values read
    bool started = false;    // OnStart fired
    double position = 0;     // seconds after the delay, all loops
    int completedLoops = 0;
    bool complete = false;
    std::uint32_t resets = 0;  // bumped by Reset, so a step can tell a callback restarted it

    double Total() const {
        if (loops < 0) return duration > 0 ? std::numeric_limits<double>::infinity() : 0;
        return duration * loops;
    }
    virtual bool LinksAlive() const { return (!life || life->ptr) && (!link || link->ptr); }
    // Reads start values (To tweens) once, when the tween first runs.
    virtual void Startup() {}
    // Moves to `to` seconds (after the delay) and applies the value there. `fire`: the tween's
    // own callbacks; `fireNested`: those of a sequence's parts and callbacks.
    virtual void Goto(double to, bool fire, bool fireNested) = 0;
    // Back to the start of loop 0 without callbacks.
    virtual void Reset() = 0;
    // From(): false when this kind of tween cannot run backwards from a value.
    virtual bool MakeFrom(bool /*relative*/) { return false; }
    virtual void KillNested() {}
};

// Calls a callback, keeping a replacement the callback installs and logging a failure.
void Fire(std::function<void()>& fn);
// The outermost sequence holding c, or c itself.
Core& Root(Core& c);
// Dead without callbacks: its object is gone or its getter or setter failed.
void SilentKill(Core& c);
void LogFailure(const char* what);

// Runs a step that calls user getters and setters; a failure kills the whole tween silently.
template <class F>
bool Guard(Core& c, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        LogFailure(e.what());
    } catch (...) {
        LogFailure("unknown exception");
    }
    SilentKill(Root(c));
    return false;
}

// Euler angles in degrees, applied z, then x, then y (the transform's convention).
Quaternion EulerToQuat(const Vector3& degrees);
Vector3 QuatToEuler(const Quaternion& q);

// A tween of one value between a start and an end.
struct TweenerCore : Core {
    bool fromMode = false;

    void Startup() override;
    void Goto(double to, bool fire, bool fireNested) override;
    void Reset() override;

    virtual void Capture() = 0;
    // t: normalised time within the loop (already mirrored for yoyo), before the ease.
    // loopsDone: whole changes to add for incremental loops.
    virtual void Apply(float t, int loopsDone) = 0;
    float Eased(float t) const { return t <= 0 ? 0 : t >= 1 ? 1 : EaseValue(ease, t, overshoot, period); }

private:
    void ApplyAt(double loopPos, int loopIndex);
};

struct SequenceCore : Core {
    struct Item {
        double start = 0;
        double length = 0;
        std::shared_ptr<Core> tween;  // none for a callback
        std::function<void()> callback;
    };
    std::vector<Item> items;
    double lastInsert = 0;
    double timeline = 0;     // position on the (eased) timeline within the current loop
    bool loopFresh = true;   // items at the loop's first instant have not run yet

    SequenceCore() { ease = Ease::Linear; }
    bool LinksAlive() const override;
    void Startup() override;
    void Goto(double to, bool fire, bool fireNested) override;
    void Reset() override;
    void KillNested() override;

    bool Add(double at, const std::shared_ptr<Core>& t);

private:
    double TimelineAt(double loopPos, bool backwards) const;
    bool PlayTo(double target, bool fireNested);
    void RewindItems();
};

// Registers a new top-level tween and hands out its handle.
std::weak_ptr<Core> Register(std::shared_ptr<Core> c);

}  // namespace engine::tween_detail
