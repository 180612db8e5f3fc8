/*
 * Covers the tap-to-start panel of the level scenes and the barricades that stand in them. The
 * panel must block input until the battle starts, vanish however it was started, and exist only in
 * the tutorial scenes. The barricade test sets off a blast beside an occupied point and checks
 * that the point lets go at once while the barricade flies off over the following frames.
 */
#include "battle/explosions/Explosion.h"
#include "battle/explosions/MayExplode.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchManager.h"
#include "battle/trenches/TrenchPoint.h"
#include "core/flow/TutorialPanel.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "LevelBattleSupport.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

class LevelScenePanel : public LevelBattle, public ::testing::WithParamInterface<bool> {};

// Started by a tap on the panel, or from the menu: either way the panel goes.
TEST_P(LevelScenePanel, ATapOnTheLevelsPanelStartsTheBattleAndAnyStartHidesIt) {
    const bool byPanel = GetParam();
    engine::Screen::SetSize(540, 960);
    LoadLevel(9, 2);  // "VokTutor2"
    auto* panel = TutorialPanel::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject()->scene().handle, LevelSceneHandle());
    // The condition is never true, so this simply runs 0.3 s of frames and the result is ignored.
    RunUntil([] { return false; }, 0.3);
    EXPECT_TRUE(panel->canvasGroup->blocksRaycasts);
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 1);
    EXPECT_FALSE(InGameManager::IsGameNow());

    // Half of the 540 x 960 screen set above; the two must change together.
    const engine::Vector2 middle(270, 480);
    if (byPanel) {
        auto* events = engine::EventSystem::current();
        ASSERT_NE(events, nullptr);
        // Once the loading window has gone, the panel is the topmost thing over the menu.
        ASSERT_TRUE(RunUntil(
            [&] {
                auto hit = events->Raycast(middle);
                return hit.isValid() && hit.gameObject->name() == "TapToStart";
            },
            10));
        // Press and release at the same spot make up the click, sent through the event system so
        // that whatever lies on top receives it.
        events->PointerDown(middle, 0);
        events->PointerUp(middle, 0);
    } else {
        GameManager::OnTap();
    }
    EXPECT_TRUE(InGameManager::IsGameNow());
    RunUntil([] { return false; }, 0.3);
    EXPECT_FALSE(panel->canvasGroup->blocksRaycasts);
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, LevelScenePanel, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ByThePanel" : "FromTheMenu"; });

// Past the tutorial a tap on the level must not skip the opponent search of the battle window.
TEST_F(LevelBattle, OnlyTheTutorialScenesHoldTheTapToStartPanel) {
    const struct {
        int level;
        const char* scene;
        bool panel;
    } rows[] = {{0, "VokTutor1", true}, {6, "VokTutor4", true}, {7, "VokLevel2", false}, {9, "VokSmall", false}};
    // LoadLevel resets the engine for each row, so a panel from a tutorial scene cannot linger
    // into the rows that expect none.
    for (const auto& row : rows) {
        EXPECT_EQ(LoadLevel(3, row.level), row.scene);
        EXPECT_EQ(TutorialPanel::Instance() != nullptr, row.panel) << row.scene;
        EXPECT_EQ(engine::Find::ObjectByName("TapToStart") != nullptr, row.panel) << row.scene;
    }
}

class LevelSceneBarricades : public LevelBattle {};

TEST_F(LevelSceneBarricades, ABlastThrowsABarricadeOffItsPoint) {
    StartBattle(9, 4);
    TrenchPoint* point = nullptr;
    for (auto* p : InGameManager::TrenchManager()->GetTeamTrench(0)->GetPoints())
        if (p->HasBarricade() && !point) point = p;
    ASSERT_NE(point, nullptr);
    // Taken before the blast, because afterwards the point no longer lists the barricade and its
    // movement could not be followed.
    auto* barricade = point->barricades.front().get();
    const engine::Vector3 start = barricade->transform()->position();
    auto* go = engine::GameObject::Create("Blast");
    // About 1.02 units from the barricade's position, well inside the radius of 3, and to one side
    // so that the push has a direction.
    go->transform()->setPosition(start + engine::Vector3(0, 0.2f, 1.0f));
    auto* blast = go->AddComponent<Explosion>();
    blast->radius = 3;
    blast->force = 800;
    blast->Explode();
    // Checked before any frame runs: the point is cleared within Explode itself, while the
    // movement needs the frames that follow.
    EXPECT_FALSE(point->HasBarricade());
    RunUntil([] { return false; }, 0.5);
    EXPECT_GT(glm::distance(barricade->transform()->position(), start), 0.3f);
}

}  // namespace
}  // namespace qel::test
