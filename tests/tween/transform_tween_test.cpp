/*
 * Runs the transform shortcuts (punch, shake, path, rotate, move and scale) on a real game object
 * and reads the transform back after stepping the clock. The fixture makes a new object for each
 * test, and the tests compare poses part way and at the end. Punches and shakes must give back the
 * exact starting pose, so those ends are compared without tolerance, while samples taken on the
 * way allow for rounding and frame spacing. The last test destroys the targets while tweens still
 * run on them.
 */
#include "engine/Random.h"
#include "engine/World.h"
#include "tween/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Quaternion;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

class TransformTweenTest : public qel::test::TweenFixture {
protected:
    GameObject* go = nullptr;
    engine::Transform* t = nullptr;
    void SetUp() override {
        TweenFixture::SetUp();
        go = GameObject::Create("Tweened");
        t = go->transform();
    }
    // The dot product of two unit quaternions is the cosine of half the angle between them, hence
    // the factor 2. Taking its absolute value treats q and -q as the same rotation, and the cap at
    // 1 keeps rounding from pushing acos into NaN.
    static float AngleBetween(const Quaternion& a, const Quaternion& b) {
        return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
    }
};

// Counts a component's callbacks; the tweens below point into it.
struct Counter : engine::Component {
    float value = 0;
    int calls = 0;
};

TEST_F(TransformTweenTest, PunchEndsExactlyAtItsStart) {
    struct Case {
        int part;  // 0 position, 1 scale, 2 rotation
        Vector3 punch;
        float duration;
        int vibrato;
        float elasticity;
    };
    const Case cases[] = {
        {0, {0.3f, -1.7f, 2.1f}, 0.5f, 10, 1},
        {0, {1, 0, 0}, 0.1f, 1, 1},
        {1, {0.4f, 0.4f, 0.4f}, 0.2f, 10, 1},
        {1, {-0.2f, -0.2f, -0.2f}, 0.1f, 1, 0.5f},
        {2, {0, 0, 35}, 0.7f, 6, 0.3f},
    };
    for (const auto& c : cases) {
        // Every case sets the full pose again, so no row depends on where the one before left the
        // object. The uneven numbers would show any rounding left over at the end.
        t->setLocalPosition({1.1f, 2.3f, -0.7f});
        t->setLocalScale({0.9f, 1.3f, 1});
        t->setLocalRotation(glm::angleAxis(0.37f, glm::normalize(Vector3(1, 2, 3))));
        // Read back from the transform and not copied from the literals, so the exact comparisons
        // below hold against what the transform itself reports.
        const Vector3 p0 = t->localPosition(), s0 = t->localScale();
        const Quaternion r0 = t->localRotation();
        Tween tw = c.part == 0   ? engine::DOPunchPosition(t, c.punch, c.duration, c.vibrato, c.elasticity)
                   : c.part == 1 ? engine::DOPunchScale(t, c.punch, c.duration, c.vibrato, c.elasticity)
                                 : engine::DOPunchRotation(t, c.punch, c.duration, c.vibrato, c.elasticity);
        // Without this flag a punch that did nothing would pass, since it also ends at its start.
        // The lambda refers to locals of this iteration, which is fine because the tween ends
        // before the iteration does.
        bool moved = false;
        tw.OnUpdate([&] {
            moved = moved || t->localPosition() != p0 || t->localScale() != s0 || t->localRotation() != r0;
        });
        // One frame beyond the duration, so that rounding in the summed frame times cannot leave
        // the tween just short of its end.
        Step(FramesFor(c.duration) + 1);
        EXPECT_FALSE(tw.IsActive());
        EXPECT_TRUE(moved) << c.part;
        EXPECT_EQ(t->localPosition(), p0) << c.part;
        EXPECT_EQ(t->localScale(), s0) << c.part;
        EXPECT_EQ(t->localRotation(), r0) << c.part;
    }
}

TEST_F(TransformTweenTest, PunchSwingsOutByThePunchFirst) {
    engine::DOPunchPosition(t, {0, 2, 0}, 1, 2, 1).SetEase(Ease::Linear);
    float peak = 0;
    for (int i = 0; i < FramesFor(1); ++i) {
        Step();
        peak = std::max(peak, t->localPosition().y);
    }
    // The peak is taken from samples 1/60 s apart, which can miss the true top slightly, so the
    // tolerance is wide. The end is still exact.
    EXPECT_NEAR(peak, 2, 0.1);
    EXPECT_EQ(t->localPosition(), Vector3(0));
}

TEST_F(TransformTweenTest, ShakeStaysWithinStrengthEndsAtStartAndFollowsTheSeed) {
    auto run = [&](std::uint32_t seed) {
        // Seeding comes before the shake is created, so whatever it draws comes from this seed.
        // Equal seeds must then give the same path frame by frame, and another seed a different
        // one.
        engine::Random::InitState(seed);
        t->setLocalPosition({5, 5, 5});
        engine::DOShakePosition(t, 0.5f, Vector3(1, 2, 0), 20, 90, true);
        std::vector<Vector3> path;
        // The <= makes 31 steps for a 30 frame shake, so it is over before the pose is checked and
        // before the next run starts on the same transform.
        for (int i = 0; i <= FramesFor(0.5); ++i) {
            Step();
            path.push_back(t->localPosition());
            Vector3 off = t->localPosition() - Vector3(5);
            EXPECT_LE(std::abs(off.x), 1.0001f);
            EXPECT_LE(std::abs(off.y), 2.0001f);
            // The strength along z is 0, so that axis must not move at all. The other two get a
            // small margin for rounding.
            EXPECT_EQ(off.z, 0);
        }
        EXPECT_EQ(t->localPosition(), Vector3(5));
        return path;
    };
    auto a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(TransformTweenTest, ShakeRotationAndScaleEndAtStart) {
    const Quaternion r0 = glm::angleAxis(1.0f, Vector3(0, 0, 1));
    t->setLocalRotation(r0);
    t->setLocalScale(Vector3(2));
    // Both shakes run at the same time on one transform. They write different properties, so each
    // must restore its own without disturbing the other.
    engine::DOShakeRotation(t, 0.3f, 40);
    engine::DOShakeScale(t, 0.3f, 0.5f, 10, 90, false);
    Step(FramesFor(0.15));
    EXPECT_GT(AngleBetween(t->localRotation(), r0), 0.01f);
    Step(FramesFor(0.15) + 1);
    EXPECT_EQ(t->localRotation(), r0);
    EXPECT_EQ(t->localScale(), Vector3(2));
}

TEST_F(TransformTweenTest, LinearPathRunsAtAnEvenSpeed) {
    t->setPosition({0, 0, 0});
    // The path begins at the current position, which is not in the list. The two legs of 10 units
    // make 20 in total, so a quarter of the time covers 5 units and half the time reaches the
    // corner.
    engine::DOPath(t, {{10, 0, 0}, {10, 10, 0}}, 1).SetEase(Ease::Linear);
    Step(FramesFor(0.25));
    EXPECT_NEAR(glm::distance(t->position(), Vector3(5, 0, 0)), 0, 1e-3);
    Step(FramesFor(0.25));
    EXPECT_NEAR(glm::distance(t->position(), Vector3(10, 0, 0)), 0, 1e-3);
    Step(FramesFor(0.5) + 1);
    EXPECT_EQ(t->position(), Vector3(10, 10, 0));
}

TEST_F(TransformTweenTest, CatmullRomPathPassesItsWaypoints) {
    // As a flying icon: the first waypoint repeats the start.
    t->setLocalPosition({3, 1, 0});
    const std::vector<Vector3> wps = {{3, 1, 0}, {-4, 2, 0}, {2, 6, 0}};
    engine::DOLocalPath(t, wps, 1, engine::PathType::CatmullRom, 10).SetEase(Ease::OutQuad);
    float nearest = 1e9f;
    for (int i = 0; i < FramesFor(1); ++i) {
        Step();
        Vector3 p = t->localPosition();
        // Since the first waypoint equals the start, the first segment has no length, and dividing
        // by that length would give NaN. The assertion stops at the first bad frame.
        ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y));
        nearest = std::min(nearest, glm::distance(p, wps[1]));
    }
    EXPECT_LT(nearest, 0.3f);
    EXPECT_EQ(t->localPosition(), wps[2]);
}

TEST_F(TransformTweenTest, RotationModes) {
    struct Case {
        engine::RotateMode mode;
        Vector3 end;
        float zAtHalfDegrees;  // the turn about z half way, linear
    };
    // Fast treats 270 degrees as -90 and so stands at -45 half way. FastBeyond360 keeps the full
    // 720 and stands at 360, which is the same pose as no turn at all; the angle check cannot tell
    // these apart, so full turns are counted as well.
    const Case cases[] = {
        {engine::RotateMode::FastBeyond360, {0, 0, 720}, 360},
        {engine::RotateMode::Fast, {0, 0, 270}, -45},  // the short way round
        {engine::RotateMode::LocalAxisAdd, {0, 0, 90}, 45},
    };
    for (const auto& c : cases) {
        t->setLocalRotation(Quaternion(1, 0, 0, 0));
        int turns = 0;
        Vector3 lastEuler(0);
        engine::DOLocalRotate(t, c.end, 1, c.mode).SetEase(Ease::Linear).OnUpdate([&] {
            // Count passes through 0 degrees about z, to see full turns.
            Vector3 e = t->localEulerAngles();
            // The angle about z drops from near 360 to near 0 once per full turn. At 720 degrees
            // in 60 frames it moves 12 degrees per frame, far too little to jump over either
            // window.
            if (lastEuler.z > 270 && e.z < 90) ++turns;
            lastEuler = e;
        });
        Step(FramesFor(0.5));
        const Quaternion expected = glm::angleAxis(glm::radians(c.zAtHalfDegrees), Vector3(0, 0, 1));
        EXPECT_LT(AngleBetween(t->localRotation(), expected), 0.5f) << static_cast<int>(c.mode);
        Step(FramesFor(0.5) + 1);
        if (c.mode == engine::RotateMode::FastBeyond360) {
            EXPECT_EQ(turns, 2);
        }
    }
}

TEST_F(TransformTweenTest, IncrementalRotationKeepsTurning) {
    engine::DOLocalRotate(t, {0, 360, 0}, 1, engine::RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
    Step(FramesFor(2.25));
    // After 2.25 loops of 360 degrees the object has made two full turns and a quarter, which
    // leaves 90 degrees about y.
    const Quaternion expected = glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0));
    EXPECT_LT(AngleBetween(t->localRotation(), expected), 0.5f);
}

TEST_F(TransformTweenTest, SingleAxisMovesLeaveTheOtherAxes) {
    auto* parent = GameObject::Create("Parent");
    parent->transform()->setPosition({100, 0, 0});
    // With false the local position is kept, so the child now stands at x = 100 in the world.
    t->SetParent(parent->transform(), false);
    engine::DOMoveY(t, 10, 1).SetEase(Ease::Linear);
    // Runs alongside the world move in y. If either tween wrote back a whole position from its
    // start, it would undo the other's axis. Local x = 4 under the parent gives a world x of 104.
    engine::DOLocalMoveX(t, 4, 1).SetEase(Ease::Linear);
    Step(FramesFor(1) + 1);
    EXPECT_NEAR(t->position().x, 104, 1e-4);
    EXPECT_NEAR(t->position().y, 10, 1e-4);
    EXPECT_EQ(t->position().z, 0);
}

TEST_F(TransformTweenTest, ScaleUniformAndKillByTransform) {
    engine::DOScale(t, 2, 1);
    Tween other = engine::DOScale(GameObject::Create("Other")->transform(), Vector3(1, 2, 3), 1);
    Step(FramesFor(0.5));
    EXPECT_TRUE(Tweens::IsTweening(t));
    // The shortcut registers the transform as the tween's target, so the transform works as the
    // key. The tween on the other object is not counted and runs to its end.
    EXPECT_EQ(Tweens::Kill(t), 1);
    const Vector3 s = t->localScale();
    EXPECT_EQ(s.x, s.y);
    Step(FramesFor(1));
    EXPECT_EQ(t->localScale(), s);
    EXPECT_FALSE(other.IsActive());  // completed
}

TEST_F(TransformTweenTest, DestroyedTargetsStopWithoutCallbacks) {
    // Destroy at the end of a frame, and at once.
    for (bool immediate : {false, true}) {
        auto* obj = GameObject::Create("Doomed");
        // Kept from before the destruction, because the object can no longer be asked for its
        // transform afterwards.
        engine::Transform* key = obj->transform();
        auto* counter = obj->AddComponent<Counter>();
        Tween move = engine::DOMove(obj->transform(), {5, 5, 5}, 1).OnUpdate([counter] { ++counter->calls; });
        // The first argument makes the component the tween's target. Getter and setter reach into
        // it, so one more update after it is destroyed would touch freed memory.
        Tween bound = Tweens::To(
            counter, [counter] { return counter->value; }, [counter](float v) { counter->value = v; }, 1.0f, 1);
        int killed = 0, completed = 0;
        // Its getter names no object, so SetLink is what ties this tween's life to obj.
        Tween linked = Tweens::To([] { return 0.0f; }, [counter](float) { ++counter->calls; }, 1.0f, 1)
                           .SetLink(obj)
                           .OnKill([&] { ++killed; })
                           .OnComplete([&] { ++completed; });
        engine::Sequence seq = Tweens::Sequence();
        // The sequence itself has no target; it has to end because one of its parts drives the
        // destroyed transform. The 0.1 s pause is over by 0.25 s, so that part is already running
        // when the object goes.
        seq.AppendInterval(0.1f).Append(engine::DOScale(obj->transform(), 3, 1)).AppendCallback([&] { ++completed; });
        Step(FramesFor(0.25));
        EXPECT_TRUE(Tweens::IsTweening(obj->transform()));
        EXPECT_TRUE(Tweens::IsTweening(counter));
        if (immediate) {
            engine::DestroyImmediate(obj);
        } else {
            engine::Destroy(obj);
            // Destroy waits for the end of the frame, so a full engine frame must run before the
            // object is really gone.
            engine::Engine::Frame();
        }
        Step(FramesFor(1));
        for (const Tween* h : {&move, &bound, &linked}) EXPECT_FALSE(h->IsActive());
        EXPECT_FALSE(seq.IsActive());
        // Losing the target counts neither as a kill nor as a completion, so neither callback may
        // run.
        EXPECT_EQ(killed, 0);
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
        EXPECT_EQ(Tweens::Kill(key), 0);  // a stale key matches nothing
    }
}

}  // namespace
