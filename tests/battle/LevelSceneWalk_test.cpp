/*
 * Drives trench walks in loaded level scenes. An actor enters the Move mode, the points within its
 * remaining speed are offered, and one is selected by a direct call or by a tap. Selection settles
 * the cost and the actor's point at once, while its position follows over many frames as the agent
 * walks. The tests therefore check bookkeeping and movement separately, and then what the actor is
 * left doing on arrival, both during its own turn and after that turn has ended.
 */
#include "battle/actions/PersonageActionModes.h"
#include "battle/actions/PersonageThrowManager.h"
#include "battle/movement/TrenchMoveComponent.h"
#include "battle/movement/TrenchMoveManager.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchNavMove.h"
#include "battle/trenches/TrenchPoint.h"
#include "battle/scenes/BattleLevelScenes.h"
#include "battle/trenches/TrenchManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "LevelBattleSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// Walks in the level scenes, chosen through the actor's real Move mode.
class LevelSceneWalk : public LevelBattle {
protected:
    // Enters the Move mode and picks the offered point the most steps away.
    TrenchPoint* ChooseFarthest(InGamePersonage* actor, int& steps) {
        auto* from = actor->TrenchObject()->CurrentPoint();
        actor->Modes()->SetMode(PersonageActionModeType::Move);
        // Entering the mode must register this actor as the one who moves, since the manager is
        // static and serves one user at a time.
        EXPECT_EQ(TrenchMoveManager::CurrentUser(), actor->MoveComponent());
        auto offer = TrenchMoveManager::GetAvailablePoints(from, actor->MoveComponent()->LeftSpeed);
        TrenchPoint* best = nullptr;
        steps = 0;
        // No offer at all is treated as an empty one, so the result is null with steps at 0.
        for (auto* p : offer.value_or(std::vector<TrenchPoint*>{})) {
            const int n = from->Trench()->TrenchNavigation()->StepsBetween(from, p, TrenchMoveManager::MaxCostSteps);
            // The comma keeps both assignments under the condition. The strict comparison keeps
            // the first of equally distant points and never picks one that is 0 steps away.
            if (n > steps) steps = n, best = p;
        }
        return best;
    }
};

// Levels and scene names are not one to one: VokTutor1 is loaded by level 1 here and by level 0 in
// the panel test.
struct SceneRow {
    int level;
    const char* scene;
};

class EveryLevelScene : public LevelSceneWalk, public ::testing::WithParamInterface<SceneRow> {};

TEST_P(EveryLevelScene, TheActorWalksItsTrenchOnItsAgentAndAimsAgainOnArrival) {
    auto* actor = StartBattle(5, GetParam().level);
    ASSERT_EQ(LevelSceneName(), GetParam().scene);
    ASSERT_NE(actor, nullptr);
    // Every point is on the mesh with a neighbour, and each side stands on points of its own
    // trench, one personage a point.
    // (A point off the mesh is left out of the graph, so it has no neighbour either.)
    for (auto* trench : InGameManager::TrenchManager()->Trenches())
        for (auto* point : trench->GetPoints())
            EXPECT_FALSE(trench->TrenchNavigation()->Neighbors1Step(point).empty()) << point->gameObject()->name();
    std::set<TrenchPoint*> taken;
    for (auto* p : All()) {
        auto* point = p->TrenchObject()->CurrentPoint();
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->Trench()->TeamId, p->TeamId);
        // The insert reports false for a point that is already in the set, which catches two
        // personages on one point.
        EXPECT_TRUE(taken.insert(point).second);
        EXPECT_LT(glm::distance(p->transform()->position(), point->transform()->position()), 0.05f);
    }
    // The layout's barricades stand where it says.
    const auto& layouts = BattleLevelScenes::Layouts();
    const auto layout = std::find_if(layouts.begin(), layouts.end(),
                                     [](const BattleLevelLayout& l) { return l.scene == GetParam().scene; });
    ASSERT_NE(layout, layouts.end());
    for (auto* trench : InGameManager::TrenchManager()->Trenches()) {
        // Adds up true as 1. Each trench must reach the layout's full count, so the list applies
        // to every trench and is not shared out between them.
        std::size_t barricaded = 0;
        for (auto* point : trench->GetPoints()) barricaded += point->HasBarricade();
        EXPECT_EQ(barricaded, layout->barricades.size());
    }

    auto* walker = actor->MoveComponent();
    ASSERT_NE(walker->Agent(), nullptr);
    EXPECT_TRUE(walker->Agent()->isOnNavMesh());
    const int before = walker->LeftSpeed;
    int steps = 0;
    auto* target = ChooseFarthest(actor, steps);
    ASSERT_NE(target, nullptr);
    const engine::Vector3 goal = target->transform()->position();
    // The straight distance at the start, kept as the yardstick for the progress and detour checks
    // below.
    const float length = glm::distance(actor->transform()->position(), goal);

    TrenchMoveManager::OnSelectPoint(target);
    EXPECT_TRUE(actor->Modes()->IsActionNow);
    // The whole walk is paid for on selection, one unit of speed a step: with 5 left, a walk of 3
    // steps leaves 2 before the actor has moved.
    EXPECT_EQ(walker->LeftSpeed, before - steps);
    // The agent carries it there over many frames, never past the goal's distance.
    int between = 0;
    float farthest = 0;
    // The condition also does the measuring, once each time it is evaluated, and ends the run when
    // the walker stops.
    ASSERT_TRUE(RunUntil(
        [&] {
            const float d = glm::distance(actor->transform()->position(), goal);
            farthest = std::max(farthest, d);
            // Counts only samples clearly between the ends: outside the arrival distance and at
            // least 0.2 nearer than the start. An actor that jumped straight to its goal would
            // score 0.
            if (walker->IsMoveNow && d > TrenchMoveComponent::POINT_DISTANCE && d < length - 0.2f) ++between;
            return !walker->IsMoveNow;
        },
        10));
    EXPECT_GT(between, 10);
    // The half unit of slack allows for a path that first bends away from the goal.
    EXPECT_LT(farthest, length + 0.5f);
    EXPECT_LT(glm::distance(actor->transform()->position(), goal), 0.05f);
    EXPECT_EQ(actor->TrenchObject()->CurrentPoint(), target);
    // While standing, the agent must have its resting avoidance priority back.
    EXPECT_EQ(walker->Agent()->avoidancePriority(), TrenchMoveComponent::StandingPriority);
    // Back to aiming the base shell, still its turn.
    EXPECT_EQ(actor->Modes()->CurrentMode, PersonageActionModeType::ThrowAbility);
    EXPECT_FALSE(actor->Modes()->IsActionNow);
    EXPECT_NE(actor->ThrowManager()->CurrentShell(), nullptr);
    EXPECT_EQ(InGameManager::TurnManager()->CurrPlayer(), actor);
    // The move must release the static user on arrival, or the manager would still hold an actor
    // that has finished.
    EXPECT_EQ(TrenchMoveManager::CurrentUser(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryLevelScene,
                         ::testing::Values(SceneRow{1, "VokTutor1"}, SceneRow{2, "VokTutor2"}, SceneRow{4, "VokTutor3"},
                                           SceneRow{5, "VokTutor4"}, SceneRow{7, "VokLevel2"}, SceneRow{9, "VokSmall"},
                                           SceneRow{12, "Vok"}, SceneRow{18, "VokLevel3"}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(LevelSceneWalk, OnlyOfferedPointsLightUpAndTakeATapWhichStartsTheWalk) {
    engine::Screen::SetSize(540, 960);
    auto* actor = StartBattle(5, 4);
    ASSERT_NE(actor, nullptr);
    auto* from = actor->TrenchObject()->CurrentPoint();
    actor->Modes()->SetMode(PersonageActionModeType::Move);
    const auto offer = TrenchMoveManager::GetAvailablePoints(from, actor->MoveComponent()->LeftSpeed).value();
    ASSERT_FALSE(offer.empty());
    // Goes through the trenches of both sides, so a point of the enemy that lit up or took taps
    // would be caught as well.
    for (auto* trench : InGameManager::TrenchManager()->Trenches())
        for (auto* point : trench->GetPoints()) {
            const bool offered = std::count(offer.begin(), offer.end(), point) > 0;
            EXPECT_EQ(point->IsHighlightNow(), offered);
            EXPECT_EQ(point->testHighlight->activeSelf(), offered);
            EXPECT_EQ(point->testClickCollider->enabled(), offered);
        }

    // A tap on the offered point nearest to the camera, a little above its feet.
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The nearest point is the least likely to have another point's click collider between it and
    // the camera.
    auto nearest = std::min_element(offer.begin(), offer.end(), [&](TrenchPoint* a, TrenchPoint* b) {
        return glm::distance(a->transform()->position(), camera->transform()->position()) <
               glm::distance(b->transform()->position(), camera->transform()->position());
    });
    auto* target = *nearest;
    const engine::Vector3 screen = camera->WorldToScreenPoint(target->transform()->position() + engine::Vector3(0, 1, 0));
    engine::Input::SetMousePosition({screen.x, screen.y});
    // The button stays down for one whole frame, because the press is picked up while the frame
    // runs; releasing it earlier could hide it.
    engine::Input::PressMouseButton(0);
    engine::Engine::Frame();
    engine::Input::ReleaseMouseButton(0);
    EXPECT_EQ(TrenchMoveManager::LastSelectedPoint(), target);
    EXPECT_TRUE(actor->MoveComponent()->IsMoveNow);
    // The actor already belongs to the target point although it is still on its way, so its
    // current point must not be read as its position.
    EXPECT_EQ(actor->TrenchObject()->CurrentPoint(), target);
    // Once a point is chosen, the whole offer stops taking taps, so a second tap cannot redirect
    // the walk.
    for (auto* point : offer) EXPECT_FALSE(point->testClickCollider->enabled());
}

TEST_F(LevelSceneWalk, AWalkGoesOnWhenTheTurnEndsUnderItAndLeavesNothingToAim) {
    auto* actor = StartBattle(5, 4);
    ASSERT_NE(actor, nullptr);
    auto* walker = actor->MoveComponent();
    int steps = 0;
    auto* target = ChooseFarthest(actor, steps);
    ASSERT_NE(target, nullptr);
    TrenchMoveManager::OnSelectPoint(target);
    // Ten frames put the walk under way without finishing it, which the IsMoveNow check after
    // EndTurn relies on.
    for (int i = 0; i < 10; ++i) engine::Engine::Frame();

    // The skip button or the AI's time limit.
    InGameManager::TurnManager()->EndTurn(nullptr);
    // The turn is over but the next has not begun, so the walk goes on in the gap between them.
    EXPECT_TRUE(InGameManager::TurnManager()->WaitForNextTurn());
    EXPECT_EQ(actor->Modes()->CurrentMode, PersonageActionModeType::Move);
    EXPECT_TRUE(walker->IsMoveNow);

    ASSERT_TRUE(RunUntil([&] { return !walker->IsMoveNow; }, 10));
    EXPECT_LT(glm::distance(actor->transform()->position(), target->transform()->position()), 0.05f);
    // On arrival in its own turn the actor returns to aiming a shell; here the turn is gone, so it
    // must end with no mode and no shell in hand.
    EXPECT_EQ(actor->Modes()->CurrentMode, PersonageActionModeType::None);
    EXPECT_FALSE(actor->Modes()->IsActionNow);
    EXPECT_EQ(actor->ThrowManager()->CurrentShell(), nullptr);
    // StartBattle left one entry for the first turn, so a second one means the next turn has
    // begun.
    ASSERT_TRUE(RunUntil([&] { return started.size() >= 2; }, 5));
    EXPECT_NE(started.back(), actor);
}

}  // namespace
}  // namespace qel::test
