/*
 * Runs the tween engine: one list owns the top-level tweens, and the update phase advances each by
 * scaled or real time. A step serves the delay, captures the start on first use, then calls Goto,
 * which sets the position, applies the value and fires callbacks. Tweeners compute their value
 * from the time; a sequence moves its own timeline and drives its parts from it. Handles hold weak
 * references and do nothing once the tween is inactive. Callbacks may kill, restart or create
 * tweens mid-step, so records leave the list only after the update loop, and a reset counter
 * reveals restarts.
 */
#include "engine/tween/Tween.h"

#include "engine/FramePhases.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace tween_detail {
namespace {

// A sequence with very short loops stops catching up after this many loops in one step.
constexpr int kMaxLoopsPerStep = 10000;

// Holds the owning references while handles keep weak ones, so dropping an entry here ends a
// top-level tween's life unless someone holds it briefly.
struct TweenState {
    // Top-level tweens in creation order; killed and nested ones leave at the end of Update.
    std::vector<std::shared_ptr<Core>> tweens;
    // Set while Update walks the list, so a callback that calls Update again cannot advance the
    // tweens twice or compact the list under the loop.
    bool updating = false;
    std::uint64_t framePhase = 0;  // the update-phase registration, made with the first tween
};
TweenState& S() { return Global<TweenState>(); }

// Prepares a tween for its first step and says whether it may go on. Neither flag is cleared by
// Reset, so a restart reuses the captured start and does not fire onStart again.
bool Begin(Core& c) {
    if (!c.startedUp) {
        if (!Guard(c, [&] { c.Startup(); })) return false;
        c.startedUp = true;
    }
    // Kept apart from startedUp because a sequence playing quietly sets started beforehand to hold
    // back onStart.
    if (!c.started) {
        c.started = true;
        Fire(c.onStart);
    }
    return c.active;
}

void Advance(Core& c, double dt) {
    // Checked before anything else, since the getter and setter may reach into an object that no
    // longer exists.
    if (!c.LinksAlive()) {
        SilentKill(c);
        return;
    }
    if (!c.playing || c.complete) return;
    if (!c.delayComplete) {
        c.delayElapsed += dt;
        if (c.delayElapsed < c.delay - kEpsilon) return;
        // Time beyond the delay goes into the motion. With a delay of 0.5, an elapsed 0.49 and a
        // step of 0.02, the tween starts 0.01 in instead of losing it.
        dt = std::max(0.0, c.delayElapsed - c.delay);
        c.delayElapsed = c.delay;
        c.delayComplete = true;
    }
    // onStart may have paused the tween, so playing is tested again after Begin.
    if (!Begin(c) || !c.playing) return;
    c.Goto(c.position + dt, true, true);
}

void KillCore(Core& c, bool complete);

// Jumps to the end, skipping any delay still left. Endless tweens have no end to jump to and are
// left as they are.
void CompleteCore(Core& c, bool withNestedCallbacks) {
    if (!c.active || c.complete || std::isinf(c.Total())) return;
    if (!c.LinksAlive()) {
        SilentKill(c);
        return;
    }
    c.delayComplete = true;
    c.delayElapsed = c.delay;
    if (!Begin(c)) return;
    c.Goto(c.Total(), true, withNestedCallbacks);
}

// Callbacks run in order: those of the completion first, then onKill. A tween whose linked object
// is gone skips both.
void KillCore(Core& c, bool complete) {
    if (!c.active) return;
    if (!c.LinksAlive()) {
        SilentKill(c);
        return;
    }
    if (complete) CompleteCore(c, false);
    // A callback fired by the completion may already have killed the tween, and onKill must not
    // run twice.
    if (!c.active) return;
    // Cleared before onKill fires, so a Kill made from inside that callback finds nothing left to
    // do.
    c.active = false;
    c.KillNested();
    Fire(c.onKill);
}

// After a step: a finished tween goes unless it is kept for a restart.
void Settle(Core& c) {
    // If onComplete restarted the tween, complete is false again and the tween lives on.
    if (c.active && c.complete && c.autoKill) KillCore(c, false);
}

// Closes the gaps in place and keeps creation order. Nested tweens leave the list too, but live on
// because their sequence's item owns them.
void Compact() {
    auto& v = S().tweens;
    std::vector<std::shared_ptr<Core>> gone;
    std::size_t w = 0;
    for (std::size_t r = 0; r < v.size(); ++r) {
        if (v[r]->active && !v[r]->parent) {
            if (w != r) v[w] = std::move(v[r]);
            ++w;
        } else {
            gone.push_back(std::move(v[r]));
        }
    }
    v.resize(w);
    // `gone` is freed only now, so whatever their callbacks held can call back in safely.
}

// Calls f on the live top-level tweens of a target and returns how many there were. Parts of a
// sequence are passed over, so they cannot be killed or paused by target.
template <class F>
int ForTarget(const void* target, F&& f) {
    if (!target) return 0;
    auto& v = S().tweens;
    int n = 0;
    // Tweens that callbacks make on the way are left alone.
    const std::size_t count = v.size();
    // The size is tested as well because a callback that runs Tweens::Update can shorten the list.
    for (std::size_t i = 0; i < count && i < v.size(); ++i) {
        Core* c = v[i].get();
        if (!c->active || c->parent || c->target != target) continue;
        // Holds the record through f, whose callbacks may grow the list and move its entries.
        std::shared_ptr<Core> keep = v[i];
        if (!keep->LinksAlive()) {
            SilentKill(*keep);
            continue;
        }
        ++n;
        f(*keep);
    }
    return n;
}

// Brings an angle into -180..180: 270 becomes -90, -190 becomes 170 and 450 becomes 90. fmod keeps
// the sign, so one correction is enough.
float WrapHalfTurn(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w > 180) w -= 360;
    if (w < -180) w += 360;
    return w;
}

}  // namespace

// ---------------------------------------------------------------- shared helpers

void Fire(std::function<void()>& fn) {
    if (!fn) return;
    // The function is moved out while it runs, so a callback that replaces itself does not destroy
    // the code being executed, and firing it again from within does nothing.
    std::function<void()> f = std::move(fn);
    // A moved-from std::function has an unspecified state; the test below needs it to be empty.
    fn = nullptr;
    try {
        f();
    } catch (const std::exception& e) {
        // Exceptions end here, so one failing callback does not stop the other tweens of the
        // frame.
        LogFailure(e.what());
    } catch (...) {
        LogFailure("unknown exception");
    }
    // Put back for the next loop or restart, unless the callback installed a new one.
    if (!fn) fn = std::move(f);
}

void LogFailure(const char* what) { Log::Error("[Tween] => a callback, getter or setter failed: {}", what); }

// Climbs to the outermost sequence, whose state decides whether a nested tween is running.
Core& Root(Core& c) {
    Core* r = &c;
    while (r->parent) r = r->parent;
    return *r;
}

// Ends a tween without onKill, because its callbacks may refer to the object that has gone. The
// record itself waits in the list for Compact.
void SilentKill(Core& c) {
    c.active = false;
    c.KillNested();
}

std::weak_ptr<Core> Register(std::shared_ptr<Core> c) {
    // Taken before c is moved into the list.
    std::weak_ptr<Core> w = c;
    auto& s = S();
    // Tweens advance with the update phase, as a component's Update would move them.
    if (!s.framePhase) s.framePhase = FramePhases::Register(FramePhase::Update, 0, &Tweens::Update);
    // This may reallocate the list, which is why loops that can run callbacks go by index instead
    // of holding iterators.
    s.tweens.push_back(std::move(c));
    return w;
}

Quaternion EulerToQuat(const Vector3& d) { return QuaternionFromEuler(d); }

Vector3 QuatToEuler(const Quaternion& q) { return EulerFromQuaternion(q); }

// ---------------------------------------------------------------- tweener

void TweenerCore::Startup() {
    // In from mode MakeFrom has already fixed both ends; capturing now would read the from value
    // back as the start.
    if (!fromMode) Capture();
}

void TweenerCore::ApplyAt(double loopPos, int loopIndex) {
    double t = duration > 0 ? loopPos / duration : 1.0;
    bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    float tt = static_cast<float>(std::clamp(backwards ? 1.0 - t : t, 0.0, 1.0));
    // The loop number is passed on for incremental loops alone; other types restart from the same
    // values.
    Apply(tt, loopType == LoopType::Incremental ? loopIndex : 0);
}

// Moves to an absolute time that counts all loops but not the delay. With a duration of 2 and
// three loops, 4.5 means loop index 2 at 0.5 seconds; coming from one completed loop, one step
// callback is due.
void TweenerCore::Goto(double to, bool fire, bool) {
    const bool wasComplete = complete;
    const double total = Total();
    bool toEnd = duration <= 0 || (loops >= 0 && to >= total - kEpsilon);
    int newLoops, loopIndex;
    double loopPos;
    if (toEnd) {
        to = total;
        newLoops = std::max(loops, 1);
        // The end belongs to the last loop, not to a new one, so two yoyo loops finish at progress
        // 0, back on the start value.
        loopIndex = newLoops - 1;
        loopPos = duration;
    } else {
        to = std::max(0.0, to);
        // The tolerance lets a time that rounding left just short of a boundary count as having
        // crossed it.
        double whole = std::floor((to + kEpsilon) / duration);
        // Endless tweens can run up a large loop count; the cap keeps the conversion to int in
        // range.
        newLoops = static_cast<int>(std::min(whole, static_cast<double>(INT_MAX / 2)));
        loopIndex = newLoops;
        loopPos = std::max(0.0, to - newLoops * duration);
    }
    // Negative when time moves backwards, in which case no step callbacks fire.
    const int crossed = newLoops - completedLoops;
    // State is stored before the setter and callbacks run, so code they call sees the new
    // position.
    position = to;
    completedLoops = newLoops;
    complete = toEnd;
    if (!Guard(*this, [&] { ApplyAt(loopPos, loopIndex); })) return;
    if (!fire) return;
    // A restart from a callback raises resets, and the callbacks still due belong to the abandoned
    // run and are dropped.
    const auto gen = resets;
    auto same = [&] { return active && resets == gen; };
    Fire(onUpdate);
    for (int i = 0; i < crossed && same(); ++i) Fire(onStepComplete);
    if (toEnd && !wasComplete && same()) Fire(onComplete);
}

void TweenerCore::Reset() {
    // Before startup there is no captured value to write back.
    if (startedUp) Guard(*this, [&] { ApplyAt(0, 0); });
    position = 0;
    completedLoops = 0;
    complete = false;
    // Tells a Goto still on the call stack that its state is out of date.
    ++resets;
}

// ---------------------------------------------------------------- sequence

bool SequenceCore::LinksAlive() const {
    // One part with a lost link takes down the whole sequence, nested sequences included, since
    // the check recurses.
    if (!Core::LinksAlive()) return false;
    for (auto& it : items)
        if (it.tween && !it.tween->LinksAlive()) return false;
    return true;
}

void SequenceCore::Startup() {
    // PlayTo relies on time order. The stable sort lets parts with equal start times run in the
    // order they were added.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

// Parts end without their own onKill. The parent pointer is cleared because it does not own the
// sequence and would dangle once that is freed.
void SequenceCore::KillNested() {
    for (auto& it : items)
        if (it.tween) {
            it.tween->active = false;
            it.tween->parent = nullptr;
            it.tween->KillNested();
        }
}

bool SequenceCore::Add(double at, const std::shared_ptr<Core>& t) {
    // An endless part would give the sequence an infinite length, so it plays once instead. This
    // has to happen before Total is read below.
    if (t->loops < 0) t->loops = 1;
    Item it;
    // The part's delay becomes a gap on the timeline: added at 1 with a delay of 0.5 and a length
    // of 2, it starts at 1.5 and the sequence lasts at least 3.5.
    it.start = std::max(0.0, at) + t->delay;
    t->delay = 0;
    t->delayElapsed = 0;
    t->delayComplete = true;
    t->playing = true;
    // From here on Update skips the tween and only the sequence moves it.
    t->parent = this;
    // The length is stored once, which is why SetLoops and SetDelay refuse tweens that have a
    // parent.
    it.length = t->Total();
    it.tween = t;
    duration = std::max(duration, it.start + it.length);
    // Remembered without the delay, so Join lines up with the insertion time and not with the
    // delayed start.
    lastInsert = std::max(0.0, at);
    items.push_back(std::move(it));
    return true;
}

// Applies direction and ease to a place in the loop. Reversing before easing makes a yoyo loop
// retrace the same curve: with a linear ease and a duration of 4, loopPos 1 going backwards gives
// 3. The duration must be above 0.
double SequenceCore::TimelineAt(double loopPos, bool backwards) const {
    double t = std::clamp(loopPos / duration, 0.0, 1.0);
    if (backwards) t = 1 - t;
    if (t <= 0) return 0;
    if (t >= 1) return duration;
    // The clamp holds overshooting eases inside the timeline.
    if (ease != Ease::Linear) t = std::clamp<double>(EaseValue(ease, static_cast<float>(t), overshoot, period), 0, 1);
    return t * duration;
}

// Moves the timeline to `target`, running the parts and callbacks it passes, in time order
// (reverse order when going back). False when a callback killed or restarted the sequence.
bool SequenceCore::PlayTo(double target, bool fireNested) {
    const double from = timeline;
    // Passing normally means later than from, which would skip a callback at time 0; on a fresh
    // loop the starting instant counts too.
    const bool includeFrom = loopFresh;
    loopFresh = false;
    const auto gen = resets;
    auto same = [&] { return active && resets == gen; };
    if (target >= from) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item& it = items[i];
            if (!it.tween) {
                // Covers the times after from up to and including target, so steps that meet at a
                // callback's time fire it once.
                bool passed = (it.start > from || (includeFrom && it.start >= from)) && it.start <= target;
                if (passed && fireNested) Fire(it.callback);
            } else {
                Core& ch = *it.tween;
                if (target < it.start) continue;
                // Limited to the part's length, so a large step still lands the part exactly on
                // its end.
                double local = std::min(target - it.start, it.length);
                if (ch.complete && local >= it.length) continue;
                // Marks onStart as done so that Begin stays silent during quiet playing.
                if (!fireNested) ch.started = true;
                if (!Begin(ch)) return false;
                ch.Goto(local, fireNested, fireNested);
            }
            // After a kill or restart the remaining parts must not run, and timeline must keep the
            // value the reset gave it.
            if (!same()) return false;
        }
    } else {
        for (std::size_t i = items.size(); i-- > 0;) {
            Item& it = items[i];
            if (!it.tween) {
                // The backward range includes target and leaves out from, where the sequence
                // already stands.
                if (it.start < from && it.start >= target && fireNested) Fire(it.callback);
            } else {
                Core& ch = *it.tween;
                if (!ch.startedUp || it.start > from) continue;
                // A part whose start lies after target goes back to its own time 0.
                double local = std::clamp(target - it.start, 0.0, it.length);
                if (local == ch.position) continue;
                ch.Goto(local, fireNested, fireNested);
            }
            if (!same()) return false;
        }
    }
    timeline = target;
    return true;
}

void SequenceCore::RewindItems() {
    // Going from last to first matters when several parts drive one property: the earliest part
    // writes last, so its start value remains.
    for (std::size_t i = items.size(); i-- > 0;)
        if (items[i].tween && items[i].tween->startedUp) items[i].tween->Reset();
    timeline = 0;
    // Lets callbacks at time 0 fire again on the next pass.
    loopFresh = true;
}

void SequenceCore::Goto(double to, bool fire, bool fireNested) {
    const bool wasComplete = complete;
    const auto gen = resets;
    auto same = [&] { return active && resets == gen; };
    if (to < position) {
        // Only a parent running backwards moves a sequence back: replay quietly from the start.
        RewindItems();
        position = 0;
        completedLoops = 0;
        complete = false;
        // Callbacks stay silent during the replay, which then runs through the loop below from
        // time 0 up to the requested time.
        fire = fireNested = false;
    }
    if (duration <= 0) {
        // Everything sits at the first instant: play it once and finish.
        if (!complete) {
            if (!PlayTo(0, fireNested)) return;
            completedLoops = std::max(loops, 1);
            complete = true;
        }
        position = 0;
        if (!fire || wasComplete) return;
        Fire(onUpdate);
        if (same()) Fire(onStepComplete);
        if (same()) Fire(onComplete);
        return;
    }
    const double total = Total();
    if (loops >= 0 && to >= total - kEpsilon) to = total;
    int guard = 0;
    // Each pass plays to the end of a loop or to the target. With a duration of 2 and yoyo, going
    // from 1.5 to 2.5 first plays to timeline 2, then turns round and, with a linear ease, stops
    // at 1.5.
    while (!complete) {
        const double loopStart = completedLoops * duration;
        const bool backwards = loopType == LoopType::Yoyo && completedLoops % 2 == 1;
        const double local = to - loopStart;
        const bool endsLoop = local >= duration - kEpsilon;
        // The loop's end is given directly, so rounding or the ease cannot leave the timeline
        // slightly short of it.
        const double tl = endsLoop ? (backwards ? 0.0 : duration) : TimelineAt(std::max(0.0, local), backwards);
        if (!PlayTo(tl, fireNested)) return;
        if (!endsLoop) break;
        ++completedLoops;
        if (fire) {
            // Step callbacks fire between loops here, ahead of onUpdate; a plain tweener fires
            // onUpdate first.
            Fire(onStepComplete);
            if (!same()) return;
        }
        if (loops >= 0 && completedLoops >= loops) {
            complete = true;
            break;
        }
        // Incremental loops of a sequence restart: its parts keep their own values.
        if (loopType != LoopType::Yoyo) RewindItems();
        if (++guard >= kMaxLoopsPerStep) {
            // Drops the time that is left over and rests at the end of the last loop played.
            to = completedLoops * duration;
            break;
        }
    }
    position = complete ? total : to;
    if (!fire) return;
    Fire(onUpdate);
    if (complete && !wasComplete && same()) Fire(onComplete);
}

void SequenceCore::Reset() {
    RewindItems();
    position = 0;
    completedLoops = 0;
    complete = false;
    ++resets;
}

// ---------------------------------------------------------------- value tweeners

namespace {

// Animates one value between two captured ends; the type decides how values are added and blended.
template <class T>
struct ValueTweener final : TweenerCore {
    std::function<T()> get;
    std::function<void(T)> set;
    T endInput{}, start{}, end{};

    // Quaternions combine by multiplication, with the offset on the left so that it turns about
    // the outer axes, not the object's own.
    static T Offset(const T& base, const T& by) {
        if constexpr (std::is_same_v<T, Quaternion>)
            return by * base;
        else
            return base + by;
    }
    void Capture() override {
        // Read at the first step, after any delay, so changes made in the meantime are respected.
        start = get();
        end = relative ? Offset(start, endInput) : endInput;
    }
    // Swaps the roles: the given value becomes the start and the current one the end. The start is
    // written at once, so it already shows during a delay.
    bool MakeFrom(bool rel) override {
        T cur = get();
        start = rel ? Offset(cur, endInput) : endInput;
        end = cur;
        fromMode = true;
        set(start);
        return true;
    }
    void Apply(float t, int loopsDone) override {
        float e = Eased(t);
        // The ends are set as stored, which avoids rounding from the blend below.
        if (loopsDone == 0 && e == 0) return set(start);
        if (loopsDone == 0 && e == 1) return set(end);
        if constexpr (std::is_same_v<T, Quaternion>) {
            set(glm::slerp(start, end, e));
        } else if constexpr (std::is_same_v<T, int>) {
            // Computed in double because the difference of two ints can overflow. From 0 to 10,
            // the third incremental loop at half progress gives 10 * 2.5 = 25.
            double change = static_cast<double>(end) - start;
            double v = std::nearbyint(start + change * (static_cast<double>(e) + loopsDone));
            set(static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX))));
        } else {
            set(start + (end - start) * (e + static_cast<float>(loopsDone)));
        }
    }
};

// Interpolates angles in degrees instead of quaternions, which keeps turns of more than half a
// circle possible.
struct EulerTweener final : TweenerCore {
    std::function<Quaternion()> get;
    std::function<void(Quaternion)> set;
    RotateMode mode = RotateMode::Fast;
    Vector3 endInput{0};
    Quaternion startQ{1, 0, 0, 0};
    Vector3 startE{0}, change{0};

    // In these modes the input is a turn to add, not an orientation to reach.
    bool AxisAdd() const { return mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd; }
    void Shortest(bool rel) {
        // Fast mode takes the short way for absolute targets: from 350 to 10 the change of -340
        // becomes 20. A relative turn is kept as asked.
        if (mode == RotateMode::Fast && !rel)
            for (int i = 0; i < 3; ++i) change[i] = WrapHalfTurn(change[i]);
    }
    void Capture() override {
        startQ = get();
        startE = QuatToEuler(startQ);
        if (AxisAdd()) {
            change = endInput;
            return;
        }
        change = (relative ? startE + endInput : endInput) - startE;
        Shortest(relative);
    }
    bool MakeFrom(bool rel) override {
        // An added turn has no target value to start from, so From reports itself as unsupported.
        if (AxisAdd()) return false;
        Vector3 cur = QuatToEuler(get());
        startE = rel ? cur + endInput : endInput;
        change = cur - startE;
        Shortest(rel);
        startQ = EulerToQuat(startE);
        fromMode = true;
        set(startQ);
        return true;
    }
    void Apply(float t, int loopsDone) override {
        float e = Eased(t);
        // Uses the captured quaternion directly, since converting through Euler angles may round
        // it.
        if (loopsDone == 0 && e == 0) return set(startQ);
        Vector3 v = change * (e + static_cast<float>(loopsDone));
        switch (mode) {
            // Multiplying on the left turns about the fixed outer axes, on the right about the
            // object's own.
            case RotateMode::WorldAxisAdd: return set(EulerToQuat(v) * startQ);
            case RotateMode::LocalAxisAdd: return set(startQ * EulerToQuat(v));
            default: return set(EulerToQuat(startE + v));
        }
    }
};

template <class T>
Tween Make(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto c = std::make_shared<ValueTweener<T>>();
    c->get = std::move(get);
    c->set = std::move(set);
    c->endInput = end;
    c->duration = std::max(0.0f, duration);
    return Tween(Register(std::move(c)));
}

}  // namespace

// One overload per value type. ValueTweener is private to its namespace here, so code elsewhere
// reaches it through these.
Tween MakeValue(std::function<float()> g, std::function<void(float)> s, float e, float d) { return Make(std::move(g), std::move(s), e, d); }
Tween MakeValue(std::function<int()> g, std::function<void(int)> s, int e, float d) { return Make(std::move(g), std::move(s), e, d); }
Tween MakeValue(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 e, float d) { return Make(std::move(g), std::move(s), e, d); }
Tween MakeValue(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 e, float d) { return Make(std::move(g), std::move(s), e, d); }
Tween MakeValue(std::function<Vector4()> g, std::function<void(Vector4)> s, Vector4 e, float d) { return Make(std::move(g), std::move(s), e, d); }
Tween MakeValue(std::function<Color()> g, std::function<void(Color)> s, Color e, float d) { return Make(std::move(g), std::move(s), e, d); }
Tween MakeValue(std::function<Quaternion()> g, std::function<void(Quaternion)> s, Quaternion e, float d) { return Make(std::move(g), std::move(s), e, d); }

void Bind(Tween& t, const Object* target) {
    auto c = t.core();
    if (!c) return;
    c->target = target;
    // A null target also removes the life link, leaving the tween tied to nothing.
    c->life = target ? target->handle() : nullptr;
}

}  // namespace tween_detail

using tween_detail::Core;

// ---------------------------------------------------------------- handles

namespace {
// The record behind a handle, while it is alive.
std::shared_ptr<Core> Live(const std::shared_ptr<Core>& c) { return c && c->active ? c : nullptr; }

// The sequence owns the timing of its parts; changing it from outside would break the stored start
// and length.
bool Unlocked(const Core& c, const char* what) {
    if (c.parent) {
        Log::Warning("[Tween] => {} has no effect on a tween inside a sequence", what);
        return false;
    }
    return true;
}
std::shared_ptr<tween_detail::SequenceCore> SeqOf(const std::shared_ptr<Core>& c) {
    return std::dynamic_pointer_cast<tween_detail::SequenceCore>(Live(c));
}
// Guards settings that are read during startup or before it, where a later change would go
// unnoticed.
bool NotStarted(const Core& c, const char* what) {
    if (c.startedUp) {
        Log::Warning("[Tween] => {} has no effect on a tween that has started", what);
        return false;
    }
    return true;
}
}  // namespace

// Leaves an overshoot or period set earlier in place.
template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
    if (auto c = Live(core())) c->ease = ease;
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
    if (auto c = Live(core())) {
        c->ease = ease;
        c->overshoot = overshootOrAmplitude;
    }
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease, float amplitude, float period) {
    if (auto c = Live(core())) {
        c->ease = ease;
        c->overshoot = amplitude;
        c->period = period;
    }
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    if (auto c = Live(core()); c && Unlocked(*c, "SetDelay") && NotStarted(*c, "SetDelay"))
        c->delay = std::max(0.0f, seconds);
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
    if (auto c = Live(core()); c && Unlocked(*c, "SetLoops")) {
        // Any negative count means endless, and 0 is treated as one loop.
        c->loops = loops < 0 ? -1 : std::max(loops, 1);
        c->loopType = type;
    }
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetRelative(bool relative) {
    if (auto c = Live(core()); c && NotStarted(*c, "SetRelative")) c->relative = relative;
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetUpdate(bool unscaled) {
    // Update reads this from top-level tweens; a nested one gets its time from the sequence.
    if (auto c = Live(core())) c->unscaled = unscaled;
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetTarget(const void* target) {
    if (auto c = Live(core())) c->target = target;
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetLink(const Object* owner) {
    if (auto c = Live(core())) c->link = owner ? owner->handle() : nullptr;
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetAutoKill(bool autoKill) {
    if (auto c = Live(core())) c->autoKill = autoKill;
    return self();
}
template <class Self>
Self& TweenControls<Self>::From(bool relative) {
    auto c = Live(core());
    // MakeFrom calls the getter and setter straight away, so linked objects must still exist.
    if (!c || !NotStarted(*c, "From") || !c->LinksAlive()) return self();
    bool ok = true;
    tween_detail::Guard(*c, [&] { ok = c->MakeFrom(relative); });
    if (!ok) Log::Warning("[Tween] => From is not supported by this kind of tween");
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnStart(std::function<void()> fn) {
    if (auto c = Live(core())) c->onStart = std::move(fn);
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> fn) {
    if (auto c = Live(core())) c->onUpdate = std::move(fn);
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnStepComplete(std::function<void()> fn) {
    if (auto c = Live(core())) c->onStepComplete = std::move(fn);
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> fn) {
    if (auto c = Live(core())) c->onComplete = std::move(fn);
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnKill(std::function<void()> fn) {
    if (auto c = Live(core())) c->onKill = std::move(fn);
    return self();
}
template <class Self>
Self& TweenControls<Self>::Pause() {
    if (auto c = Live(core()); c && Unlocked(*c, "Pause")) c->playing = false;
    return self();
}
template <class Self>
Self& TweenControls<Self>::Play() {
    if (auto c = Live(core()); c && Unlocked(*c, "Play")) c->playing = true;
    return self();
}
// Plays again from the values captured the first time. A finished tween can be restarted if
// auto-kill is off, or from within its onComplete.
template <class Self>
void TweenControls<Self>::Restart(bool includeDelay) {
    auto c = Live(core());
    if (!c || !Unlocked(*c, "Restart")) return;
    if (!c->LinksAlive()) return tween_detail::SilentKill(*c);
    c->Reset();
    c->delayElapsed = 0;
    // Without includeDelay the delay counts as already served.
    c->delayComplete = !includeDelay;
    c->playing = true;
}
// Goes back to the start and stays paused there. Without includeDelay the delay keeps whatever
// progress it had.
template <class Self>
void TweenControls<Self>::Rewind(bool includeDelay) {
    auto c = Live(core());
    if (!c || !Unlocked(*c, "Rewind")) return;
    if (!c->LinksAlive()) return tween_detail::SilentKill(*c);
    c->Reset();
    if (includeDelay) {
        c->delayElapsed = 0;
        c->delayComplete = false;
    }
    c->playing = false;
}
template <class Self>
void TweenControls<Self>::Kill(bool complete) {
    auto c = Live(core());
    if (!c || !Unlocked(*c, "Kill")) return;
    tween_detail::KillCore(*c, complete);
}
template <class Self>
void TweenControls<Self>::Complete() {
    auto c = Live(core());
    if (!c || !Unlocked(*c, "Complete")) return;
    tween_detail::CompleteCore(*c, false);
    // Completing does not remove a tween by itself; this applies auto-kill as a normal step would.
    tween_detail::Settle(*c);
}
template <class Self>
bool TweenControls<Self>::IsActive() const {
    auto c = Live(core());
    return c && tween_detail::Root(*c).LinksAlive();
}
template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    auto c = Live(core());
    if (!c) return false;
    // For a nested tween the answer is that of the outermost sequence, even before or after the
    // part's own turn.
    Core& r = tween_detail::Root(*c);
    return r.LinksAlive() && r.playing && !r.complete;
}
template <class Self>
bool TweenControls<Self>::IsComplete() const {
    auto c = Live(core());
    return c && c->complete;
}
template <class Self>
float TweenControls<Self>::Elapsed(bool includeLoops) const {
    auto c = Live(core());
    if (!c) return 0;
    if (includeLoops || c->duration <= 0) return static_cast<float>(c->position);
    // A finished tween reports a full loop; the subtraction below would give 0. While running,
    // position 4.5 with two loops of 2 behind it gives 0.5.
    if (c->complete) return static_cast<float>(c->duration);
    return static_cast<float>(c->position - c->completedLoops * c->duration);
}
template <class Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
    auto c = Live(core());
    if (!c) return 0;
    return static_cast<float>(includeLoops ? c->Total() : c->duration);
}
template <class Self>
int TweenControls<Self>::CompletedLoops() const {
    auto c = Live(core());
    return c ? c->completedLoops : 0;
}
template <class Self>
float TweenControls<Self>::Delay() const {
    auto c = Live(core());
    return c ? static_cast<float>(c->delay) : 0;
}
template <class Self>
const void* TweenControls<Self>::target() const {
    auto c = Live(core());
    return c ? c->target : nullptr;
}

// The member bodies are defined in this source file, so both handle types have to be instantiated
// here for other files to link.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

// ---------------------------------------------------------------- sequence building

namespace {
bool AddToSequence(const std::shared_ptr<Core>& seqCore, double at, const Tween& t) {
    auto seq = SeqOf(seqCore);
    if (!seq) return false;
    auto child = Live(t.core());
    if (!child) {
        Log::Error("[Sequence] => can't add a tween that is no longer active");
        return false;
    }
    // A nested sequence's length is already stored in its parent, and a running one has already
    // been sorted. Refusing nested ones also prevents two sequences from containing each other.
    if (seq->parent || seq->startedUp) {
        Log::Error("[Sequence] => can't add to a sequence that is nested or already running");
        return false;
    }
    if (child.get() == seq.get() || child->parent) {
        Log::Error("[Sequence] => a tween can be in one sequence only, once");
        return false;
    }
    if (child->startedUp || child->delayElapsed > 0) {
        Log::Error("[Sequence] => can't add a tween that is already running");
        return false;
    }
    return seq->Add(at, child);
}
}  // namespace

Sequence& Sequence::Append(const Tween& t) {
    // The current duration is the end of the timeline, trailing intervals included.
    if (auto c = Live(core())) AddToSequence(c, c->duration, t);
    return *this;
}
Sequence& Sequence::Join(const Tween& t) {
    // Starts together with the tween added last, including one placed by Insert.
    if (auto c = SeqOf(core())) AddToSequence(c, c->lastInsert, t);
    return *this;
}
Sequence& Sequence::Insert(float at, const Tween& t) {
    if (auto c = Live(core())) AddToSequence(c, at, t);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto c = Live(core()); c && Unlocked(*c, "AppendInterval") && NotStarted(*c, "AppendInterval"))
        c->duration += std::max(0.0f, seconds);
    return *this;
}
// Shifts the whole timeline. lastInsert moves along with the items, so a later Join still meets
// its partner.
Sequence& Sequence::PrependInterval(float seconds) {
    auto c = SeqOf(core());
    if (!c || !Unlocked(*c, "PrependInterval") || !NotStarted(*c, "PrependInterval")) return *this;
    double s = std::max(0.0f, seconds);
    for (auto& it : c->items) it.start += s;
    c->lastInsert += s;
    c->duration += s;
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto c = Live(core())) InsertCallback(static_cast<float>(c->duration), std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    auto c = SeqOf(core());
    if (!c || !Unlocked(*c, "InsertCallback") || !NotStarted(*c, "InsertCallback")) return *this;
    tween_detail::SequenceCore::Item it;
    it.start = std::max(0.0f, at);
    it.callback = std::move(fn);
    // Extends the sequence if needed but leaves lastInsert alone, so Join still refers to the last
    // tween.
    c->duration = std::max(c->duration, it.start);
    c->items.push_back(std::move(it));
    return *this;
}

// ---------------------------------------------------------------- the engine

Tween Tweens::ToEulerAngles(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                            Vector3 endDegrees, float duration, RotateMode mode) {
    auto c = std::make_shared<tween_detail::EulerTweener>();
    c->get = std::move(getter);
    c->set = std::move(setter);
    c->endInput = endDegrees;
    c->mode = mode;
    c->duration = std::max(0.0f, duration);
    return Tween(tween_detail::Register(std::move(c)));
}

// Starts out empty; its duration grows as parts are added. The engine:: prefix is needed because
// this function's name hides the type.
engine::Sequence Tweens::Sequence() {
    return engine::Sequence(tween_detail::Register(std::make_shared<tween_detail::SequenceCore>()));
}

void Tweens::Update() {
    auto& s = tween_detail::S();
    if (s.updating) return;
    s.updating = true;
    const double scaled = Time::deltaTime();
    const double real = Time::unscaledDeltaTime();
    // Tweens made by callbacks during this step join next frame.
    const std::size_t n = s.tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A raw pointer is enough here: the list may grow during the step, but entries are not
        // removed until Compact.
        Core* c = s.tweens[i].get();
        if (!c->active || c->parent) continue;
        tween_detail::Advance(*c, c->unscaled ? real : scaled);
        tween_detail::Settle(*c);
    }
    s.updating = false;
    tween_detail::Compact();
}

int Tweens::Kill(const void* target, bool complete) {
    return tween_detail::ForTarget(target, [&](Core& c) { tween_detail::KillCore(c, complete); });
}

// Counts the tweens whose links are alive; those with a lost link are killed as well, without
// callbacks.
int Tweens::KillAll(bool complete) {
    auto& v = tween_detail::S().tweens;
    int n = 0;
    const std::size_t count = v.size();
    for (std::size_t i = 0; i < count && i < v.size(); ++i) {
        if (!v[i]->active || v[i]->parent) continue;
        std::shared_ptr<Core> keep = v[i];
        if (keep->LinksAlive()) ++n;
        tween_detail::KillCore(*keep, complete);
    }
    return n;
}

int Tweens::Complete(const void* target) {
    return tween_detail::ForTarget(target, [](Core& c) {
        tween_detail::CompleteCore(c, false);
        tween_detail::Settle(c);
    });
}

int Tweens::Pause(const void* target) {
    return tween_detail::ForTarget(target, [](Core& c) { c.playing = false; });
}

int Tweens::Play(const void* target) {
    return tween_detail::ForTarget(target, [](Core& c) { c.playing = true; });
}

// Paused tweens count too, as do finished ones kept by SetAutoKill(false).
bool Tweens::IsTweening(const void* target) {
    if (!target) return false;
    for (auto& c : tween_detail::S().tweens)
        if (c->active && !c->parent && c->target == target && c->LinksAlive()) return true;
    return false;
}

// A tween still waiting out its delay counts as playing.
int Tweens::PlayingCount() {
    int n = 0;
    for (auto& c : tween_detail::S().tweens)
        if (c->active && !c->parent && c->playing && !c->complete && c->LinksAlive()) ++n;
    return n;
}

int Tweens::ActiveCount() {
    int n = 0;
    for (auto& c : tween_detail::S().tweens)
        if (c->active && !c->parent && c->LinksAlive()) ++n;
    return n;
}

}  // namespace engine
