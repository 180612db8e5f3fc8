// The staged death (hop, sink, hide, grave, respawn) and the small feedback components.
#include "battle/explosions/MayExplode.h"
#include "combat/feedback/ExclamationAnimation.h"
#include "combat/feedback/FadeSpriteTweenAnimation.h"
#include "combat/feedback/UnitDeathAnimation.h"
#include "combat/units/UnitTestSupport.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderers.h"

namespace qel::test {
namespace {

// Gives each test a victim with a view, a hidden grave and the staging component that switches
// between them. The renderer starts with the material "Own", so a test can tell the living look
// from the dead one by name.
class DeathAnimationTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        BuildVictim();
    }
    void BuildVictim() {
        engine::Material own;
        own.name = "Own";
        own.color = engine::Color(0.1f, 0.2f, 0.3f, 1);
        engine::Material dead;
        dead.name = "DeadLook";
        // The staging refers to its dead look by name, so the material must be registered before
        // the animation asks for it.
        engine::Materials::Register(dead);
        victim_ = Target(HealthType::Ally, {0, 0, 0}, "Victim");
        auto* view = engine::GameObject::Create("View", victim_.go->transform());
        renderer_ = view->AddComponent<engine::MeshRenderer>();
        renderer_->material = own;
        auto* grave = engine::GameObject::Create("Grave", victim_.go->transform());
        grave->SetActive(false);
        // Stays open to the end of the function, so the staging has its view, grave, material and
        // renderers before its building ends.
        engine::BuildScope scope;
        staging_ = victim_.go->AddComponent<UnitDeathAnimation>();
        staging_->viewGO = view;
        staging_->graveObject = grave;
        staging_->material = "DeadLook";
        staging_->renderers = {engine::Ref<engine::Renderer>(renderer_)};
        staging_->outline = victim_.go->AddComponent<engine::Outline>();
    }
    engine::GameObject* View() const { return staging_->viewGO.get(); }
    Unit victim_;
    engine::MeshRenderer* renderer_ = nullptr;
    UnitDeathAnimation* staging_ = nullptr;
};

TEST_F(DeathAnimationTest, AHitFromTheEastHopsThreeWestAndSinks) {
    struct Row {
        bool withSource;
        engine::Vector3 end;
    } rows[] = {{true, {-3, -0.75f, 0}}, {false, {0, -0.75f, 0}}};
    for (const auto& r : rows) {
        // The first row uses the victim from SetUp. Later rows start from an empty scene, because
        // the row before has moved, sunk and hidden its victim.
        if (&r != rows) {
            engine::Engine::ResetAll();
            PrepareGame();
            BuildVictim();
        }
        Unit attacker = Target(HealthType::Enemy, {5, 0, 0}, "Attacker");
        // The hit must come before the animation starts, since its source gives the direction: an
        // attacker at +x sends the body 3 towards -x. Without a source the body hops on the spot.
        victim_.health->ChangeHealth(-5, r.withSource ? attacker.go : nullptr, DamageType::None, false);
        staging_->StartAnimation();
        EXPECT_EQ(staging_->TargetPosition(), r.end);
        Run(0.5);
        const engine::Vector3 mid = victim_.go->transform()->position();
        EXPECT_NEAR(mid.x, r.end.x / 2, 0.06f);
        // Halfway, the straight line down to -0.75 stands at -0.375 and the hop adds its full
        // 0.75, which gives 0.375.
        EXPECT_NEAR(mid.y, -0.375f + 0.75f, 0.06f) << "the apex at half time";
        // Brings the time to 1.05 s, just past the end of the one-second hop.
        Run(0.55);
        EXPECT_FALSE(staging_->IsWork());
        EXPECT_NEAR(victim_.go->transform()->position().x, r.end.x, 0.1f);
        EXPECT_EQ(renderer_->material.name, "DeadLook");
        EXPECT_FALSE(staging_->outline->enabled());
        // Now 3.15 s after the start, when the body has sunk from -0.75 to -1.75 and the view is
        // hidden.
        Run(2.1);
        EXPECT_FALSE(View()->activeSelf());
        EXPECT_NEAR(victim_.go->transform()->position().y, -0.75f - 1, 0.05f) << "sunk by 1 from 2 s to 3 s";
    }
}

TEST_F(DeathAnimationTest, ARespawnWithinThreeSecondsKeepsTheBodyAndItsLook) {
    staging_->StartAnimation();
    // After the hop, but before the sinking starts at 2 s.
    Run(1.5);
    staging_->OnRespawn();
    // Runs to 3.5 s, past the moment at which the old death would have hidden the view.
    Run(2);
    EXPECT_TRUE(View()->activeSelf()) << "the old death's hide was cancelled";
    EXPECT_EQ(renderer_->material.name, "Own");
    EXPECT_TRUE(staging_->outline->enabled());
}

TEST_F(DeathAnimationTest, AFlungBodyGetsItsGraveOnlyAtRest) {
    staging_->needDeathAnimation = false;
    auto* body = victim_.go->AddComponent<MayExplode>();
    body->IsExplodeNow = true;
    // The body component was added after the staging was built, so the staging has to look for it
    // again.
    staging_->Awake();  // finds the body it now has
    staging_->StartAnimation();
    EXPECT_FALSE(staging_->graveObject->activeSelf());
    EXPECT_TRUE(View()->activeSelf());
    // The flag is cleared before the event is raised, so a listener that checks it already finds
    // the body at rest.
    body->IsExplodeNow = false;
    body->OnEndExplodeAction.Invoke();
    EXPECT_TRUE(staging_->graveObject->activeSelf());
    EXPECT_FALSE(View()->activeSelf());
}

class FeedbackTest : public UnitTest {};

// Punches come 1 to 2 s apart. In the 3.05 s before the stop, one routine therefore makes at least
// one punch and at most three, at about 1, 2 and 3 s.
TEST_F(FeedbackTest, AnExclamationRunsOneRoutineAndPunchesAfterOneOrTwoSeconds) {
    auto* go = engine::GameObject::Create("Mark");
    auto* mark = engine::GameObject::Create("Sprite", go->transform());
    mark->SetActive(false);
    auto* ex = go->AddComponent<ExclamationAnimation>();
    ex->sprite = mark;
    ex->StartAnimation();
    // A second start while the first still runs must not add another routine, which could double
    // the punches.
    ex->StartAnimation();
    EXPECT_TRUE(mark->activeSelf());
    Run(0.95);
    EXPECT_EQ(ex->Punches(), 0);
    Run(2.1);
    EXPECT_GE(ex->Punches(), 1);
    EXPECT_LE(ex->Punches(), 3) << "one routine, not two";
    ex->StopAnimation();
    EXPECT_FALSE(mark->activeSelf());
    const int punches = ex->Punches();
    // Longer than the longest wait, so a routine that survived the stop would show itself.
    Run(3);
    EXPECT_EQ(ex->Punches(), punches);
}

TEST_F(FeedbackTest, ASpriteFadePulsesBetweenItsEnds) {
    // A sprite that starts clear fades up to the maximum, one that starts opaque fades down to 0,
    // and a maximum of 0.6 caps the way up. Each way takes one second.
    struct Row {
        float startAlpha;
        float max;
        float atEnd;
    } rows[] = {{0, 1, 1}, {1, 1, 0}, {0, 0.6f, 0.6f}};
    for (const auto& r : rows) {
        auto* go = engine::GameObject::Create("Fade");
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        sprite->tint.a = r.startAlpha;
        auto* fade = go->AddComponent<FadeSpriteTweenAnimation>();
        fade->sprite = sprite;
        fade->maxValuePercent = r.max;
        Run(1.0);
        EXPECT_NEAR(sprite->tint.a, r.atEnd, 0.05f) << r.startAlpha << " " << r.max;
        Run(1.0);
        EXPECT_NEAR(sprite->tint.a, r.startAlpha, 0.05f) << "and back";
        // Removes this row's sprite and its endless fade before the next row begins.
        engine::Destroy(go);
    }
}

}  // namespace
}  // namespace qel::test
