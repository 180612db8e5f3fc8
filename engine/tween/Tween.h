#pragma once
// The tween engine: values animated over time, updated once per frame in the update phase.
//
// A tween is owned by the engine; code holds weak handles (`Tween`, `Sequence`) that answer
// inactive once the tween is killed or completed, and never dangle. A tween on a transform
// (or bound to an object) dies silently, with no callbacks, when that object is destroyed.
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

enum class LoopType {
    Restart,      // each cycle starts again from the start value
    Yoyo,         // every second cycle runs backwards
    Incremental,  // each cycle adds the change to where the last one ended
};

enum class RotateMode {
    Fast,           // the shortest way to the end angles (never more than 180 degrees per axis)
    FastBeyond360,  // the angles are tweened as given, full turns kept
    WorldAxisAdd,   // the given angles are added, about the world axes
    LocalAxisAdd,   // the given angles are added, about the object's own axes
};

enum class PathType { Linear, CatmullRom };

namespace tween_detail {
struct Core;
}

// Settings and control shared by tweens and sequences. Setters chain; settings that shape
// timing (delay, loops) are fixed once a tween is placed in a sequence.
template <class Self>
class TweenControls {
public:
    Self& SetEase(Ease ease);
    Self& SetEase(Ease ease, float overshootOrAmplitude);
    Self& SetEase(Ease ease, float amplitude, float period);
    // Start values are read when the delay is over, not when the tween is made.
    Self& SetDelay(float seconds);
    // -1 loops forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value counts from the start value.
    Self& SetRelative(bool relative = true);
    // Unscaled tweens run on real frame time, so they go on at time scale 0.
    Self& SetUpdate(bool unscaled);
    // Identity used by Tweens::Kill(target) and friends.
    Self& SetTarget(const void* target);
    // The tween dies (silently) with this object or component.
    Self& SetLink(const Object* owner);
    // Completed tweens are killed unless this is turned off (then they can be restarted).
    Self& SetAutoKill(bool autoKill);
    // Turns a To tween into a From tween: the target jumps to the given value now and
    // tweens back to where it was.
    Self& From(bool relative = false);

    Self& OnStart(std::function<void()> fn);         // once, when the delay is over
    Self& OnUpdate(std::function<void()> fn);        // every step
    Self& OnStepComplete(std::function<void()> fn);  // end of every loop
    Self& OnComplete(std::function<void()> fn);      // end of the last loop
    Self& OnKill(std::function<void()> fn);          // killed, or completed and auto-killed

    Self& Pause();
    Self& Play();
    void Restart(bool includeDelay = true);
    // Back to the start, paused.
    void Rewind(bool includeDelay = true);
    // Never completes unless asked; OnKill fires.
    void Kill(bool complete = false);
    // Jumps to the end; endless tweens cannot complete.
    void Complete();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds after the delay, all loops or the current loop.
    float Elapsed(bool includeLoops = true) const;
    // Infinity for endless loops when includeLoops.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    float Delay() const;
    const void* target() const;
    explicit operator bool() const { return IsActive(); }

    // Engine side.
    std::shared_ptr<tween_detail::Core> core() const { return core_.lock(); }

protected:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<tween_detail::Core> c) : core_(std::move(c)) {}
    Self& self() { return static_cast<Self&>(*this); }
    std::weak_ptr<tween_detail::Core> core_;
};

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<tween_detail::Core> c) : TweenControls(std::move(c)) {}
};

// One tween made of parts on a timeline. Parts are added before the sequence first runs;
// a part's delay shifts it on the timeline and an endless part plays once.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<tween_detail::Core> c) : TweenControls(std::move(c)) {}
    operator Tween() const { return Tween(core_); }

    Sequence& Append(const Tween& t);
    // At the same time as the last appended, joined or inserted part.
    Sequence& Join(const Tween& t);
    Sequence& Insert(float at, const Tween& t);
    Sequence& AppendInterval(float seconds);
    // Moves everything already in the sequence later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    // Fires every time the timeline passes `at`, in every loop.
    Sequence& InsertCallback(float at, std::function<void()> fn);
};

namespace tween_detail {
template <class G>
using ValueOf = std::remove_cvref_t<std::invoke_result_t<G&>>;

Tween MakeValue(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween MakeValue(std::function<int()> get, std::function<void(int)> set, int end, float duration);
Tween MakeValue(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
Tween MakeValue(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
Tween MakeValue(std::function<Vector4()> get, std::function<void(Vector4)> set, Vector4 end, float duration);
Tween MakeValue(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// Spherical, the shortest way.
Tween MakeValue(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end,
                float duration);
// Keys the tween by `target` and ties its life to it.
void Bind(Tween& t, const Object* target);
}  // namespace tween_detail

class Tweens {
public:
    // A tween of any value reached through a getter and a setter: float, int (rounded, halves
    // to even), Vector2/3/4, Color, Quaternion. The getter is first called when the tween starts.
    template <class G, class S>
    static Tween To(G getter, S setter, const tween_detail::ValueOf<G>& endValue, float duration) {
        using V = tween_detail::ValueOf<G>;
        return tween_detail::MakeValue(std::function<V()>(std::move(getter)), std::function<void(V)>(std::move(setter)),
                                       endValue, duration);
    }
    // The same for a value owned by `target` (a UI element, a component): the tween is keyed
    // by it and dies with it, so the getter and setter never run on a destroyed object.
    template <class G, class S>
    static Tween To(const Object* target, G getter, S setter, const tween_detail::ValueOf<G>& endValue,
                    float duration) {
        Tween t = To(std::move(getter), std::move(setter), endValue, duration);
        tween_detail::Bind(t, target);
        return t;
    }
    // A rotation tweened through Euler angles (degrees), so turns beyond 360 are possible.
    static Tween ToEulerAngles(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                               Vector3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);

    static engine::Sequence Sequence();

    // Advances every tween by this frame's time. Called once per frame by the frame loop.
    static void Update();

    // The counts answer how many tweens were affected. Nested parts of a sequence are not
    // reached by target; their sequence is.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const void* target);
    static int Pause(const void* target);
    static int Play(const void* target);
    static bool IsTweening(const void* target);
    static int PlayingCount();
    static int ActiveCount();
};

// ---------------------------------------------------------------- transform targets
// Keyed by the transform (Tweens::Kill(transform)) and dying with its object.

Tween DOMove(Transform* t, Vector3 end, float duration);
Tween DOMoveX(Transform* t, float end, float duration);
Tween DOMoveY(Transform* t, float end, float duration);
Tween DOMoveZ(Transform* t, float end, float duration);
Tween DOLocalMove(Transform* t, Vector3 end, float duration);
Tween DOLocalMoveX(Transform* t, float end, float duration);
Tween DOLocalMoveY(Transform* t, float end, float duration);
Tween DOLocalMoveZ(Transform* t, float end, float duration);

// Euler angles in degrees.
Tween DORotate(Transform* t, Vector3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, Vector3 endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* t, Quaternion end, float duration);
Tween DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration);

Tween DOScale(Transform* t, float end, float duration);
Tween DOScale(Transform* t, Vector3 end, float duration);

// Punches swing around the start and end exactly on it: `vibrato` swings per second, each
// back-swing `elasticity` (0..1) as far as the swing before it. Local position, local scale,
// local rotation (degrees).
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(Transform* t, Vector3 punchDegrees, float duration, int vibrato = 10, float elasticity = 1);

// Shakes jump in random directions (engine::Random) within `strength` per axis; `randomness`
// (0..180 degrees) bends each jump away from straight back; `fadeOut` shrinks them to the end.
// They end on the start.
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DOShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, Vector3 strengthDegrees, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, float strengthDegrees = 90, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);
Tween DOShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);

// From where the object is, through the waypoints, at an even speed along the path (the ease
// applies to the distance). `resolution`: samples per Catmull-Rom segment for measuring it.
Tween DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
             int resolution = 10);
Tween DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                  int resolution = 10);

}  // namespace engine
