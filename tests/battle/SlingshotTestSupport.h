#pragma once
// A battle of the fixture personages with the slingshot's scene objects and a battle
// camera behind the player's trench looking towards +z: the player's first turn aims.
#include "battle/BattleFlowSupport.h"
#include "battle/scenes/SlingshotSceneBuilder.h"
#include "battle/slingshot/SlingshotController.h"
#include "battle/slingshot/SlingshotDrag.h"
#include "battle/slingshot/SlingshotDragCalculator.h"
#include "battle/slingshot/SlingshotDragView.h"
#include "battle/slingshot/SlingshotInputView.h"
#include "battle/slingshot/SlingshotLastShotDrawer.h"
#include "battle/slingshot/SlingshotMapMark.h"
#include "battle/slingshot/SlingshotTrajectoryDrawer.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderers.h"

#include <cmath>

namespace qel::test {

class SlingshotBattle : public BattleTest {
protected:
    static constexpr float kDragHeight = 2;

    void SetUp() override {
        BattleTest::SetUp();
        engine::Screen::SetSize(540, 960);
        // Level 0: only the player's team acts, so the first turn aims.
        LevelsManager::setCurrentLevel(0);
    }

    // Builds the scene and runs to the first turn; the actor stands at the origin.
    void StartAiming(int team0 = 1, int team1 = 1, SlingshotLayout layout = {kDragHeight, {0, 0, 14}}) {
        auto* cam = engine::GameObject::Create("BattleCamera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 12, -10});
        cam->transform()->LookAt({0, 0, 6});
        camera = cam->AddComponent<engine::Camera>();
        SlingshotSceneBuilder::Build(layout);
        Services(team0, team1);
        // The scene's controller, not the one the fixture's services add.
        if (auto* extra = engine::Find::ObjectByName("SlingshotController")) engine::DestroyImmediate(extra);
        InGameManager::Initialization();
        ASSERT_TRUE(RunUntilTurns(1));
        actor = Actor();
        actor->transform()->setPosition({0, 0, 0});
        drag = engine::Find::ObjectOfType<SlingshotDrag>();
        calculator = engine::Find::ObjectOfType<SlingshotDragCalculator>();
        dots = engine::Find::ObjectOfType<SlingshotTrajectoryDrawer>();
        view = engine::Find::ObjectOfType<SlingshotDragView>();
        ASSERT_TRUE(InGameManager::SlingshotController()->IsActive());
        // Re-aim from where the actor now stands.
        InGameManager::SlingshotController()->DeactivateSling();
        InGameManager::SlingshotController()->ActivateSling(actor);
    }

    engine::Vector2 Screen(const engine::Vector3& world) const {
        auto s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A point on the drag plane `distance` from the anchor, `degrees` off straight back (+x side).
    engine::Vector3 Pull(float distance, float degrees = 0) const {
        const float a = glm::radians(degrees);
        return drag->StartMousePos() + distance * engine::Vector3(std::sin(a), 0, -std::cos(a));
    }
    void Press() { SlingshotInputView::OnStartDrag().Invoke(Screen(drag->StartMousePos())); }
    void MoveTo(const engine::Vector3& world, int updates = 1) {
        for (int i = 0; i < updates; ++i) MoveScreen(Screen(world));
    }
    void MoveScreen(engine::Vector2 screen) {
        engine::Input::SetMousePosition(screen);
        SlingshotInputView::OnDragUpdated().Invoke(screen);
    }
    void ReleaseAt(const engine::Vector3& world) { SlingshotInputView::OnRelease().Invoke(Screen(world)); }
    void ReleaseScreen(engine::Vector2 screen) { SlingshotInputView::OnRelease().Invoke(screen); }
    // Press, hold a full pull until the views show, release there.
    void FullThrow() {
        Press();
        MoveTo(Pull(3), 10);
        ReleaseAt(Pull(3));
    }
    bool DotsShown() const { return dots->Spheres().front()->activeSelf(); }
    Shell* HeldShell() const { return actor->ThrowManager()->CurrentShell(); }
    bool Thrown() const { return HeldShell() && HeldShell()->IsThrowed(); }

    engine::Camera* camera = nullptr;
    InGamePersonage* actor = nullptr;
    SlingshotDrag* drag = nullptr;
    SlingshotDragCalculator* calculator = nullptr;
    SlingshotTrajectoryDrawer* dots = nullptr;
    SlingshotDragView* view = nullptr;
};

}  // namespace qel::test
