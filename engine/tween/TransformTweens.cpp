// Tweens of a transform: moves, rotations, scales, punches, shakes and paths.
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

#include <glm/gtx/spline.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using tween_detail::Register;
using tween_detail::TweenerCore;

// Keys a transform's tween by the transform and lets it die with the object.
Tween OnTransform(Transform* t, Tween tw) {
    // The transform is dereferenced here, so callers run Check before they get this far.
    if (auto c = tw.core()) {
        c->target = t;
        c->life = t->gameObject()->handle();
    }
    return tw;
}

// Logs the failed call and lets the caller return an empty Tween instead of building getters
// around a null pointer.
bool Check(const Transform* t, const char* what) {
    if (t) return true;
    Log::Error("[Tween] => {} needs a transform", what);
    return false;
}

// The getter and setter hold the transform as a raw pointer; the handle stored by OnTransform is
// what ties the tween to the object's life.
template <class T, class G, class S>
Tween Value(Transform* t, G get, S set, T end, float duration) {
    return OnTransform(t, Tweens::To(std::move(get), std::move(set), end, duration));
}

// Offsets from the start, one per swing; each swing takes its share of the duration.
struct SwingTweener final : TweenerCore {
    // Chooses which accessor pair is in use: getQ and setQ when true, getV and setV otherwise. The
    // other pair stays empty and must not be called.
    bool rotation = false;
    std::function<Vector3()> getV;
    std::function<void(Vector3)> setV;
    std::function<Quaternion()> getQ;
    std::function<void(Quaternion)> setQ;
    std::vector<Vector3> points;  // the last one is zero: the swings end on the start
    std::vector<float> ends;      // fraction of the duration at the end of each swing
    Vector3 startV{0};
    Quaternion startQ{1, 0, 0, 0};

    // Runs once at startup, so the swings are measured from the value the transform has when
    // motion begins, not when the tween was created.
    void Capture() override {
        if (rotation)
            startQ = getQ();
        else
            startV = getV();
    }
    // Finds the swing that t falls in and moves between its two points. With ends 1/6, 1/2 and 1,
    // t = 1/3 lands in swing 1, halfway through it, so the result lies between points[0] and
    // points[1].
    Vector3 Offset(float t) const {
        if (t >= 1) return points.back();
        std::size_t i = static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), t) - ends.begin());
        // The last end is 1 and t is below 1 here, so the search should stay inside the list; the
        // clamp keeps the index valid regardless.
        i = std::min(i, points.size() - 1);
        float s0 = i ? ends[i - 1] : 0.0f;
        float span = ends[i] - s0;
        float local = span > 0 ? (t - s0) / span : 1.0f;
        Vector3 from = i ? points[i - 1] : Vector3(0);
        // The ease shapes each swing separately rather than the motion as a whole.
        return from + (points[i] - from) * Eased(local);
    }
    // The loop count is ignored, so incremental loops repeat the same swings around the same
    // start.
    void Apply(float t, int) override {
        Vector3 off = Offset(t);
        // A zero offset restores the captured rotation itself, free of rounding from the
        // multiplication. Other offsets are multiplied on the right, which turns the object about
        // its own starting axes.
        if (rotation)
            setQ(off == Vector3(0) ? startQ : startQ * tween_detail::EulerToQuat(off));
        else
            setV(startV + off);
    }
};

// Later swings take longer, so the motion settles.
std::vector<float> SwingEnds(int n) {
    // Swing i gets weight i + 1, so four swings share a sum of 10 and end at 0.1, 0.3, 0.6 and 1.
    // n must be at least 1, because back() is called on the result.
    std::vector<float> ends(static_cast<std::size_t>(n));
    float sum = 0;
    for (int i = 0; i < n; ++i) sum += static_cast<float>(i + 1);
    float acc = 0;
    for (int i = 0; i < n; ++i) {
        acc += static_cast<float>(i + 1);
        ends[static_cast<std::size_t>(i)] = acc / sum;
    }
    // Set outright, since the accumulated division may round to slightly less than 1 and leave a
    // gap at the end.
    ends.back() = 1;
    return ends;
}

// Vibrato counts swings per second: 10 over 0.5 seconds gives 5. At least two are needed, one to
// go out and one to come back to zero.
int SwingCount(float duration, int vibrato) {
    return std::max(2, static_cast<int>(static_cast<float>(std::max(vibrato, 0)) * duration));
}

std::vector<Vector3> PunchPoints(Vector3 punch, int n, float elasticity) {
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    float magnitude = glm::length(punch);
    // A zero punch has no direction, and dividing by its length would fill the points with NaN.
    Vector3 dir = magnitude > 0 ? punch / magnitude : Vector3(0);
    float decay = magnitude / static_cast<float>(n);
    std::vector<Vector3> pts(static_cast<std::size_t>(n), Vector3(0));
    // The loop stops one short so that the last point keeps its zero.
    for (int i = 0; i < n - 1; ++i) {
        float m = magnitude - decay * static_cast<float>(i);
        float side = i == 0 ? 1.0f : (i % 2 ? -elasticity : 1.0f);
        pts[static_cast<std::size_t>(i)] = i == 0 ? punch : dir * m * side;
    }
    return pts;
}

std::vector<Vector3> ShakePoints(Vector3 strength, int n, float randomness, bool fadeOut) {
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> pts(static_cast<std::size_t>(n), Vector3(0));
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < n - 1; ++i) {
        // Each swing heads roughly opposite to the one before. With randomness 0 the shake stays
        // on one line; with 180 the new direction can be anything.
        if (i > 0) angle = angle - 180 + Random::Range(-randomness, randomness);
        float a = glm::radians(angle);
        // Turning about Y is what brings Z into the motion; without randomness the direction stays
        // in the XY plane and the Z strength has no effect.
        Quaternion tilt = glm::angleAxis(glm::radians(Random::Range(-randomness, randomness)), Vector3(0, 1, 0));
        Vector3 dir = tilt * Vector3(std::cos(a), std::sin(a), 0);
        // With n = 5 the four moving points are scaled by 1, 0.8, 0.6 and 0.4 before the final
        // zero.
        float fade = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
        pts[static_cast<std::size_t>(i)] = dir * strength * fade;
    }
    return pts;
}

// Selects which local property a swing drives.
enum class Part { Position, Scale, Rotation };

Tween Swing(Transform* t, Part part, float duration, std::vector<Vector3> points) {
    auto c = std::make_shared<SwingTweener>();
    c->duration = std::max(0.0f, duration);
    // Must come before points is moved from, or the size would no longer be dependable. The two
    // lists have to stay the same length because Offset indexes both with one index.
    c->ends = SwingEnds(static_cast<int>(points.size()));
    c->points = std::move(points);
    switch (part) {
        case Part::Position:
            c->getV = [t] { return t->localPosition(); };
            c->setV = [t](Vector3 v) { t->setLocalPosition(v); };
            break;
        case Part::Scale:
            c->getV = [t] { return t->localScale(); };
            c->setV = [t](Vector3 v) { t->setLocalScale(v); };
            break;
        case Part::Rotation:
            c->rotation = true;
            c->getQ = [t] { return t->localRotation(); };
            c->setQ = [t](Quaternion q) { t->setLocalRotation(q); };
            break;
    }
    return OnTransform(t, Tween(Register(std::move(c))));
}

Tween Punch(Transform* t, Part part, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!Check(t, "Punch")) return {};
    return Swing(t, part, duration, PunchPoints(punch, SwingCount(duration, vibrato), elasticity));
}

Tween Shake(Transform* t, Part part, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    if (!Check(t, "Shake")) return {};
    // The random points are drawn here, when the tween is made, so loops and restarts replay the
    // same shake.
    return Swing(t, part, duration, ShakePoints(strength, SwingCount(duration, vibrato), randomness, fadeOut));
}

// From the start through the waypoints at an even speed.
struct PathTweener final : TweenerCore {
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
    // Kept as the caller gave them; Capture turns them into pts, adding the start when the tween
    // is relative.
    std::vector<Vector3> waypoints;
    PathType type = PathType::Linear;
    int resolution = 10;

    // One entry of the distance table: how far along the path the point at u of this segment lies.
    struct Sample {
        float distance;
        std::size_t segment;
        float u;
    };
    std::vector<Vector3> pts;
    std::vector<Sample> samples;
    float length = 0;

    // Needs seg + 1 to be a valid index. The curve also uses one neighbour on each side; at the
    // ends of the path the end point stands in for the missing neighbour.
    Vector3 Point(std::size_t seg, float u) const {
        const Vector3& p1 = pts[seg];
        const Vector3& p2 = pts[seg + 1];
        if (type == PathType::Linear) return p1 + (p2 - p1) * u;
        const Vector3& p0 = pts[seg > 0 ? seg - 1 : seg];
        const Vector3& p3 = pts[std::min(seg + 2, pts.size() - 1)];
        return glm::catmullRom(p0, p1, p2, p3, u);
    }
    void Capture() override {
        Vector3 start = get();
        pts.assign(1, start);
        // Relative waypoints are all offsets from the start, not from the waypoint before them.
        for (auto& w : waypoints) pts.push_back(relative ? start + w : w);
        samples.assign(1, Sample{0, 0, 0});
        float dist = 0;
        // A straight segment is measured exactly by one chord. A curve is split into resolution
        // chords, so a higher value gives a more even speed.
        const int steps = type == PathType::Linear ? 1 : std::max(1, resolution);
        for (std::size_t seg = 0; seg + 1 < pts.size(); ++seg) {
            Vector3 prev = pts[seg];
            for (int k = 1; k <= steps; ++k) {
                float u = static_cast<float>(k) / static_cast<float>(steps);
                Vector3 p = Point(seg, u);
                dist += glm::length(p - prev);
                samples.push_back({dist, seg, u});
                prev = p;
            }
        }
        length = dist;
    }
    // Turns eased progress into distance, then into a point. For segments of length 3 and 1, e =
    // 0.875 means d = 3.5: the search finds the sample at 4, the one before it is at 3, and the
    // result is the middle of the second segment.
    Vector3 At(float e) const {
        // Progress beyond either end is held at the end point, so an overshooting ease does not
        // leave the path.
        if (pts.size() < 2 || e >= 1) return pts.back();
        if (e <= 0 || length <= 0) return pts.front();
        float d = e * length;
        // Starting at the second sample guarantees that it - 1 exists.
        auto it = std::lower_bound(samples.begin() + 1, samples.end(), d,
                                   [](const Sample& s, float v) { return s.distance < v; });
        if (it == samples.end()) return pts.back();
        const Sample& b = *it;
        const Sample& a = *(it - 1);
        float span = b.distance - a.distance;
        float f = span > 0 ? (d - a.distance) / span : 1.0f;
        // The sample before a segment's first one belongs to the previous segment and has u = 1
        // there, which is the same point as u = 0 here.
        float ua = a.segment == b.segment ? a.u : 0.0f;
        return Point(b.segment, ua + (b.u - ua) * f);
    }
    void Apply(float t, int loopsDone) override {
        Vector3 v = At(Eased(t));
        // Incremental loops begin each pass where the last one ended, shifted by the distance from
        // start to final waypoint.
        if (loopsDone) v += (pts.back() - pts.front()) * static_cast<float>(loopsDone);
        set(v);
    }
};

Tween Path(Transform* t, bool local, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    if (!Check(t, "DOPath")) return {};
    auto c = std::make_shared<PathTweener>();
    c->duration = std::max(0.0f, duration);
    c->waypoints = std::move(waypoints);
    c->type = type;
    c->resolution = resolution;
    if (local) {
        c->get = [t] { return t->localPosition(); };
        c->set = [t](Vector3 v) { t->setLocalPosition(v); };
    } else {
        c->get = [t] { return t->position(); };
        c->set = [t](Vector3 v) { t->setPosition(v); };
    }
    return OnTransform(t, Tween(Register(std::move(c))));
}

// One axis of a position; the others are read fresh on every step.
Tween Axis(Transform* t, bool local, int axis, float end, float duration) {
    if (!Check(t, "DOMove")) return {};
    if (local)
        return Value(
            t, [t, axis] { return t->localPosition()[axis]; },
            [t, axis](float v) {
                // Thanks to the fresh read, an X and a Y tween can run on one transform together
                // without undoing each other.
                Vector3 p = t->localPosition();
                p[axis] = v;
                t->setLocalPosition(p);
            },
            end, duration);
    return Value(
        t, [t, axis] { return t->position()[axis]; },
        [t, axis](float v) {
            Vector3 p = t->position();
            p[axis] = v;
            t->setPosition(p);
        },
        end, duration);
}

}  // namespace

Tween DOMove(Transform* t, Vector3 end, float duration) {
    if (!Check(t, "DOMove")) return {};
    return Value(t, [t] { return t->position(); }, [t](Vector3 v) { t->setPosition(v); }, end, duration);
}
Tween DOMoveX(Transform* t, float end, float duration) { return Axis(t, false, 0, end, duration); }
Tween DOMoveY(Transform* t, float end, float duration) { return Axis(t, false, 1, end, duration); }
Tween DOMoveZ(Transform* t, float end, float duration) { return Axis(t, false, 2, end, duration); }
Tween DOLocalMove(Transform* t, Vector3 end, float duration) {
    if (!Check(t, "DOLocalMove")) return {};
    return Value(t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->setLocalPosition(v); }, end, duration);
}
Tween DOLocalMoveX(Transform* t, float end, float duration) { return Axis(t, true, 0, end, duration); }
Tween DOLocalMoveY(Transform* t, float end, float duration) { return Axis(t, true, 1, end, duration); }
Tween DOLocalMoveZ(Transform* t, float end, float duration) { return Axis(t, true, 2, end, duration); }

// The target stays in degrees, so modes that do not shorten the way can turn further than half a
// circle.
Tween DORotate(Transform* t, Vector3 endDegrees, float duration, RotateMode mode) {
    if (!Check(t, "DORotate")) return {};
    return OnTransform(t, Tweens::ToEulerAngles([t] { return t->rotation(); },
                                                [t](Quaternion q) { t->setRotation(q); }, endDegrees, duration, mode));
}
Tween DOLocalRotate(Transform* t, Vector3 endDegrees, float duration, RotateMode mode) {
    if (!Check(t, "DOLocalRotate")) return {};
    return OnTransform(t, Tweens::ToEulerAngles([t] { return t->localRotation(); },
                                                [t](Quaternion q) { t->setLocalRotation(q); }, endDegrees, duration,
                                                mode));
}
// A quaternion target carries no turn count, so full extra turns cannot be asked for here; the
// Euler versions can express them.
Tween DORotateQuaternion(Transform* t, Quaternion end, float duration) {
    if (!Check(t, "DORotateQuaternion")) return {};
    return Value(t, [t] { return t->rotation(); }, [t](Quaternion q) { t->setRotation(q); }, end, duration);
}
Tween DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
    if (!Check(t, "DOLocalRotateQuaternion")) return {};
    return Value(t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->setLocalRotation(q); }, end, duration);
}

Tween DOScale(Transform* t, float end, float duration) { return DOScale(t, Vector3(end), duration); }
Tween DOScale(Transform* t, Vector3 end, float duration) {
    if (!Check(t, "DOScale")) return {};
    return Value(t, [t] { return t->localScale(); }, [t](Vector3 v) { t->setLocalScale(v); }, end, duration);
}

// Punches and shakes act on the local position, scale or rotation, so they follow a moving parent.
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Part::Position, punch, duration, vibrato, elasticity);
}
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, Part::Scale, punch, duration, vibrato, elasticity);
}
Tween DOPunchRotation(Transform* t, Vector3 punchDegrees, float duration, int vibrato, float elasticity) {
    return Punch(t, Part::Rotation, punchDegrees, duration, vibrato, elasticity);
}

Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Part::Position, duration, strength, vibrato, randomness, fadeOut);
}
// A single strength applies equally to the three axes.
Tween DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Part::Position, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
Tween DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Part::Rotation, duration, strength, vibrato, randomness, fadeOut);
}
Tween DOShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Part::Rotation, duration, Vector3(strength), vibrato, randomness, fadeOut);
}
Tween DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Part::Scale, duration, strength, vibrato, randomness, fadeOut);
}
Tween DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Part::Scale, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

// Waypoints are in world space here; DOLocalPath reads and writes the local position instead.
Tween DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    return Path(t, false, std::move(waypoints), duration, type, resolution);
}
Tween DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    return Path(t, true, std::move(waypoints), duration, type, resolution);
}

}  // namespace engine
