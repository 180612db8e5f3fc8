/*
 * Registers what start-up needs and then loads the base scene. Registration builds no base scene
 * objects: it stores a lambda that builds them when the scene loads, first the interface, then the
 * optional extras and frame-rate test, and last the application object. BuildManagers serves both
 * that scene and the registered template, so the two get the same tree.
 */
#include "app/start/GameStart.h"

#include "app/start/Interface.h"
#include "app/start/Subsystems.h"
#include "battle/scenes/BattleLevelScenes.h"
#include "battle/templates/BattleTemplates.h"
#include "core/app/ApplicationLoader.h"
#include "core/app/FixGameRun.h"
#include "core/levels/LevelScenes.h"
#include "core/quality/FPSTest.h"
#include "engine/World.h"
#include "engine/platform/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/WidgetsScene.h"
#if QEL_DEVTOOLS
#include "devtools/DeveloperTools.h"
#endif

namespace qel {

engine::GameObject* BuildManagers(engine::Transform* parent) {
    auto* root = engine::GameObject::Create("Managers", parent);
    engine::GameObject::Create("ApplicationLoader", root->transform())->AddComponent<ApplicationLoader>();
    return root;
}

engine::GameObject* BuildFpsTest() {
    auto* go = engine::GameObject::Create("FPSTest");
    auto* test = go->AddComponent<FPSTest>();

    auto* container = engine::GameObject::Create("FPSTestContainer", go->transform());
    auto* camObject = engine::GameObject::Create("FPSTestCamera", container->transform());
    camObject->transform()->setLocalPosition({0, 3, -8});
    auto* camera = camObject->AddComponent<engine::Camera>();
    // The camera starts disabled in its own right, so activating the container doesn't switch it
    // on.
    camera->setEnabled(false);
    auto* objects = engine::GameObject::Create("Objects", container->transform());
    for (int i = 0; i < 9; ++i) {
        auto* box = engine::GameObject::Create("Box", objects->transform());
        // Lays the boxes out three by three: x runs over -2, 0, 2 and z over 0, 2, 4. Box 5 has
        // column 2 and row 1, so it stands at x 2, z 2.
        box->transform()->setLocalPosition({static_cast<float>(i % 3) * 2 - 2, 0, static_cast<float>(i / 3) * 2});
        box->AddComponent<engine::MeshRenderer>();
    }
    auto* ui = engine::GameObject::Create("UI", container->transform());
    ui->AddComponent<engine::RectTransform>();
    ui->AddComponent<engine::Canvas>();
    // Switches off the camera, boxes and UI together. The canvas below hangs from the root object
    // instead, so it stays active.
    container->SetActive(false);

    auto* canvas = engine::GameObject::Create("FPSTestCanvas", go->transform());
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 100;
    auto* back = engine::GameObject::Create("BackImage", canvas->transform());
    auto* rect = back->AddComponent<engine::RectTransform>();
    // Anchors from corner to corner tie the black image to the full size of its canvas; with
    // raycastTarget off it takes no clicks.
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    auto* image = back->AddComponent<engine::Image>();
    image->color = engine::Color(0, 0, 0, 1);
    image->raycastTarget = false;

    // The component gets its parts by pointer, so a part added to the tree must also be assigned
    // here if the test is to use it.
    test->camera = camera;
    test->container = container;
    test->objectsParent = objects;
    test->UI = ui;
    test->backImage = image;
    return go;
}

void RegisterGameScenes(const GameStartOptions& options) {
    RegisterSubsystemRecords();
    ApplicationLoader::SetSubsystemsStart(&StartSubsystems);
    // Copied because the lambda runs later, when the scene loads; options may be a temporary
    // default argument that is gone by then.
    auto extras = options.baseSceneObjects;
    bool withFpsTest = options.withFpsTest;
    engine::SceneManager::Register(kBaseSceneName, [extras, withFpsTest] {
        // The interface is built first because the widgets go under the root it returns.
        BuildWidgetsIntoBaseScene(BuildBaseSceneUI());
        if (extras) extras();
        if (withFpsTest) BuildFpsTest();
        BuildManagers();
    });
    engine::Templates::Register(FixGameRun::kManagersTemplate,
                                [](engine::Transform* parent) { return BuildManagers(parent); });
    RegisterLevelScenes();
    BattleLevelScenes::Register();
    BattleTemplates::Register();
#if QEL_DEVTOOLS
    devtools::DeveloperTools::Register();
#endif
}

void StartGame(const GameStartOptions& options) {
    // The base scene is loaded by name, so its registration has to come first.
    RegisterGameScenes(options);
    ApplicationLoader::CheckSave();
    engine::SceneManager::LoadBaseScene(kBaseSceneName);
}

}  // namespace qel
