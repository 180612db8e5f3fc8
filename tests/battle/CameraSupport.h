#pragma once
// The battle camera on a small fixture: the main camera (marked and tagged), the enemy
// centre at the far trench, one personage a side standing at y = 0, and the controller
// initialised without the turn order, so a test drives the switches itself.
#include "battle/BattleFlowSupport.h"
#include "battle/camera/CameraController.h"
#include "battle/camera/CameraMode.h"
#include "battle/camera/EnemyCenterComponent.h"
#include "battle/camera/MainCameraComponent.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Screen.h"

namespace qel::test {

class CameraTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        engine::Screen::SetSize(1080, 2160);
        auto* cam = engine::GameObject::Create("BattleCamera");
        cam->setTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        cam->AddComponent<MainCameraComponent>();
        engine::GameObject::Create("EnemyCenter")->AddComponent<EnemyCenterComponent>()->transform()->setPosition({0, 0, 6});
        controller = engine::GameObject::Create("CameraController")->AddComponent<CameraController>();
        InGamePersonagesManager::CreatePersonages(0, Side(0, 1));
        InGamePersonagesManager::CreatePersonages(1, Side(1, 1));
        player = Team(0).at(0);
        enemy = Team(1).at(0);
        player->transform()->setPosition({0, 0, -6});
        enemy->transform()->setPosition({0, 0, 6});
        controller->Initialization();
    }
    void TearDown() override {
        engine::Screen::SetSize(540, 960);
        BattleTest::TearDown();
    }

    engine::Transform* Cam() const { return camera->transform(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame();
    }
    // Frames until the callback ran, or the limit; answers the game time it took.
    double TimeUntil(const int& calls, double limit) {
        const double start = engine::Time::time();
        while (calls == 0 && engine::Time::time() - start < limit) engine::Engine::Frame();
        return engine::Time::time() - start;
    }

    engine::Camera* camera = nullptr;
    CameraController* controller = nullptr;
    InGamePersonage* player = nullptr;
    InGamePersonage* enemy = nullptr;
};

inline void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float tolerance = 1e-3f) {
    EXPECT_LT(glm::length(a - b), tolerance) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                             << b.y << ", " << b.z << ")";
}

}  // namespace qel::test
