/*
 * Walks personages along a small trench and checks which points they are offered, what a walk
 * costs and what may interrupt it. Offer asks TrenchMoveManager for the points in reach,
 * OnSelectPoint or a tap picks one, and the walk goes on as frames run until its completion
 * callback is counted. The manager serves one walker at a time, its CurrentUser, which is dropped
 * on arrival or when the battle ends. The fixture builds the floor and points before initialising
 * the trench, and gives a walker its components before initialising the personage.
 */
#include "battle/explosions/MayExplode.h"
#include "battle/flow/InGameManager.h"
#include "battle/movement/TrenchMoveComponent.h"
#include "battle/movement/TrenchMoveManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchNavMove.h"
#include "battle/trenches/TrenchPoint.h"
#include "combat/health/Health.h"
#include "combat/stats/Characteristics.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "support/Fresh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// A trench floor 30 long (x 0..30, top at y = 0) with points 2.4 apart along its middle
// (one step each) and one point on a separate slab out of every route.
class TrenchWalk : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        Slab({15, -0.1f, 0}, {30, 0.2f, 3});
        // This slab covers z 18 to 22, while the trench floor ends at z = 1.5, so no path joins
        // them.
        Slab({15, -0.1f, 20}, {4, 0.2f, 4});
        auto* go = GameObject::Create("Trench");
        trench = go->AddComponent<Trench>();
        go->AddComponent<TrenchNavMove>();
        auto* parent = GameObject::Create("Points", go->transform());
        trench->pointsParent = parent->transform();
        for (float x : {1.0f, 3.4f, 5.8f, 8.2f, 10.6f}) points.push_back(Point(parent, {x, 0, 0}));
        // The island shares the parent with the other points but is kept out of `points`, so loops
        // over that list and the indices in the rows leave it aside.
        island = Point(parent, {15, 0, 20});
        // Comes last because the points are handed over through pointsParent and have to exist by
        // then.
        trench->Initialization(0);
    }
    static void Slab(Vector3 center, Vector3 size) {
        auto* go = GameObject::Create("Slab");
        go->transform()->setPosition(center);
        go->AddComponent<engine::NavMeshSource>()->SetBox(Vector3(0), size);
    }
    TrenchPoint* Point(GameObject* parent, Vector3 at) {
        auto* go = GameObject::Create("P" + std::to_string(points.size()), parent->transform());
        go->transform()->setPosition(at);
        auto* click = go->AddComponent<engine::BoxCollider>();
        click->setSize({1.5f, 1.5f, 1.5f});
        auto* point = go->AddComponent<TrenchPoint>();
        point->testClickCollider = click;
        return point;
    }
    // A personage with move points `speed`, standing on `at`.
    InGamePersonage* Walker(float speed, TrenchPoint* at) {
        auto* go = GameObject::Create("Walker" + std::to_string(walkers++));
        go->transform()->setPosition(at->transform()->position());
        CharacteristicBoostValue boost;
        boost.CharacteristicID = 2002;
        boost.Value = speed;
        go->AddComponent<Characteristics>()->AddBoost("Test", std::vector<CharacteristicBoostValue>{boost}, false);
        go->AddComponent<Health>();
        go->AddComponent<engine::NavMeshAgent>()->setSpeed(4);
        go->AddComponent<MayExplode>();
        go->AddComponent<OnTrenchObject>();
        go->AddComponent<TrenchMoveComponent>();
        auto* personage = go->AddComponent<InGamePersonage>();
        personage->Initialization(PersonageConfig{}, go->name());
        if (at) at->AddObject(personage->TrenchObject(), false, false);
        // No turn manager runs in these tests, so the walker's turn is begun by hand. LeftSpeed is
        // read after this call.
        personage->MoveComponent()->OnMyTurn();
        return personage;
    }
    // Offers the walker's points with counting callbacks.
    std::vector<TrenchPoint*> Offer(InGamePersonage* p) {
        return TrenchMoveManager::ShowAvailablePoints(
            p, [this] { ++starts; }, [this] { ++completions; }, false);
    }
    // Limits the wait by engine time, not by a number of frames. The condition is asked once more
    // at the end, so one met in the last frame still counts; a false result means the time ran
    // out.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end && !done()) engine::Engine::Frame();
        return done();
    }

    Trench* trench = nullptr;
    std::vector<TrenchPoint*> points;
    TrenchPoint* island = nullptr;
    int walkers = 0;
    int starts = 0;
    int completions = 0;
};

struct PointsRow {
    float speed;
    int leftSpeed;
    std::vector<int> offered;
};

class MovePoints : public TrenchWalk, public ::testing::WithParamInterface<PointsRow> {};

TEST_P(MovePoints, TheWholePartOfTheCharacteristicOffersTheFreePointsThatManyStepsAway) {
    const auto row = GetParam();
    auto* p = Walker(row.speed, points[0]);
    // This second walker only occupies point 2. Its own move points play no part.
    Walker(5, points[2]);  // holds its point
    EXPECT_EQ(p->MoveComponent()->LeftSpeed, row.leftSpeed);
    std::vector<TrenchPoint*> expected;
    for (int i : row.offered) expected.push_back(points[static_cast<std::size_t>(i)]);
    const auto offered = Offer(p);
    EXPECT_EQ(offered, expected);
    // Checks both directions: every offered point is lit, and no other point is.
    for (auto* point : points) EXPECT_EQ(point->IsHighlightNow(), std::count(expected.begin(), expected.end(), point) > 0);
    EXPECT_EQ(TrenchMoveManager::CurrentUser(), p->MoveComponent());
}

// A speed of 2.9 gives 2 steps: point 1 is free, point 2 is held, so only 1 is offered. With 3
// steps point 3 comes into reach as well, which shows that a held point cannot be chosen but can
// be passed. 0.9 gives no step at all.
INSTANTIATE_TEST_SUITE_P(Rows, MovePoints,
                         ::testing::Values(PointsRow{2.9f, 2, {1}}, PointsRow{3, 3, {1, 3}}, PointsRow{0.9f, 0, {}}));

TEST_F(TrenchWalk, AWalkPaysItsStepsHoldsItsPointAtOnceAndLeavesTheRestForASecondWalk) {
    auto* p = Walker(3, points[0]);
    auto* walker = p->MoveComponent();
    Offer(p);
    // Point 2 is two steps from point 0, so 3 - 2 = 1 is left. The price is taken at the choice,
    // not on arrival.
    TrenchMoveManager::OnSelectPoint(points[2]);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(walker->LeftSpeed, 1);
    EXPECT_TRUE(walker->IsMoveNow);
    // The agent's priority is 51 while walking and returns to 50 at rest.
    EXPECT_EQ(walker->Agent()->avoidancePriority(), 51);
    // The walker belongs to its new point before it has moved, so nobody else can choose that
    // point meanwhile, and the point it left is free at once.
    EXPECT_EQ(p->TrenchObject()->CurrentPoint(), points[2]);
    EXPECT_TRUE(TrenchMoveManager::CanMoveTo(points[0]));
    for (auto* point : points) EXPECT_FALSE(point->IsHighlightNow());

    int arrivals = 0;
    walker->OnDestinationEvent.Add(this, [&] { ++arrivals; });
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(walker->IsMoveNow);
    EXPECT_EQ(walker->Agent()->avoidancePriority(), 50);
    EXPECT_LT(glm::distance(p->transform()->position(), points[2]->transform()->position()), 0.05f);
    EXPECT_EQ(TrenchMoveManager::CurrentUser(), nullptr);

    // The point left over reaches one step either way.
    EXPECT_EQ(Offer(p), (std::vector<TrenchPoint*>{points[1], points[3]}));
}

TEST_F(TrenchWalk, NothingIsOfferedWithoutAPointAndAnUnreachableChoiceStartsNothing) {
    auto* stray = Walker(3, points[0]);
    stray->TrenchObject()->RemoveFromPoint();
    EXPECT_TRUE(Offer(stray).empty());
    // Having no starting point gives no value at all, which callers must tell apart from an empty
    // list of points.
    EXPECT_FALSE(TrenchMoveManager::GetAvailablePoints(nullptr, 3).has_value());

    auto* p = Walker(3, points[1]);
    Offer(p);
    // The island was not offered and no path leads to it. The choice must leave everything as it
    // was: no start callback, no steps paid, the old point still held.
    TrenchMoveManager::OnSelectPoint(island);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(p->MoveComponent()->LeftSpeed, 3);
    EXPECT_FALSE(p->MoveComponent()->IsMoveNow);
    EXPECT_EQ(p->TrenchObject()->CurrentPoint(), points[1]);

    // The battle's end drops the walker being served.
    InGameManager::OnFinishLevel().Invoke();
    EXPECT_EQ(TrenchMoveManager::CurrentUser(), nullptr);
    // With no walker being served, a choice is ignored even though point 2 is free and within
    // reach.
    TrenchMoveManager::OnSelectPoint(points[2]);
    EXPECT_EQ(starts, 0);
}

TEST_F(TrenchWalk, ATapOverTwoOfferedPointsTakesTheNearerAndChargesOnlyItsSteps) {
    engine::Screen::SetSize(400, 400);
    auto* cam = GameObject::Create("Main");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({-6, 0.2f, 0});  // looking along the trench, +x
    cam->transform()->setRotation(glm::quatLookAtLH(Vector3(1, 0, 0), Vector3(0, 1, 0)));
    cam->AddComponent<engine::Camera>();
    auto* p = Walker(3, points[0]);
    p->transform()->setPosition({1, 0, 2});  // out of the ray's way
    Offer(p);
    engine::Engine::Frame();
    // The middle of the 400 by 400 screen, so the ray runs straight along the trench at height 0.2
    // and passes through the click boxes of several points. Point 0 comes first but is the
    // walker's own and not on offer, so point 1 is taken and 3 - 1 = 2 steps are left.
    engine::Input::SetMousePosition({200, 200});
    engine::Input::PressMouseButton(0);
    engine::Engine::Frame();
    engine::Input::ReleaseMouseButton(0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(p->TrenchObject()->CurrentPoint(), points[1]);
    EXPECT_EQ(p->MoveComponent()->LeftSpeed, 2);
}

TEST_F(TrenchWalk, AWalkerKnockedOverResumesTheSameWalkUnlessItDies) {
    // Both passes share one trench. The first walker ends on point 2 and stays there, so the
    // second goes from point 4 to point 3, clear of it.
    for (bool dies : {false, true}) {
        SCOPED_TRACE(dies);
        auto* p = Walker(3, points[dies ? 4 : 0]);
        auto* walker = p->MoveComponent();
        auto* explode = p->GetComponent<MayExplode>();
        completions = 0;
        Offer(p);
        TrenchMoveManager::OnSelectPoint(points[dies ? 3 : 2]);
        // One frame puts the walk under way before the knock. The explosion itself is replaced by
        // invoking its two events by hand.
        engine::Engine::Frame();
        explode->OnExplodeAction.Invoke();
        EXPECT_FALSE(walker->IsMoveNow);
        EXPECT_TRUE(walker->Agent()->isStopped());
        // The death falls between the two events, while the walker is down, so the end event below
        // reaches a dead personage and must not resume the walk.
        if (dies) p->Health()->ChangeHealth(-1e6f, nullptr, DamageType::None, false);
        explode->OnEndExplodeAction.Invoke();
        if (!dies) {
            EXPECT_TRUE(walker->IsMoveNow);
            ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
            continue;
        }
        EXPECT_FALSE(walker->IsMoveNow);
        EXPECT_FALSE(walker->Agent()->enabled());
        // Whatever stands the corpse up again, its agent goes back off.
        walker->Agent()->setEnabled(true);
        engine::Engine::Frame();
        EXPECT_FALSE(walker->Agent()->enabled());
        // Two seconds pass without a completion: a walk cut off by death does not report itself
        // finished.
        EXPECT_FALSE(RunUntil([&] { return completions > 0; }, 2));
    }
}

}  // namespace
}  // namespace qel::test
