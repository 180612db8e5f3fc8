#include "battle/scenes/BattleLevelScenes.h"

#include "battle/ai/AIPlayer.h"
#include "battle/ai/AISceneSettings.h"
#include "battle/buffs/OnTrenchBuffManager.h"
#include "battle/camera/CameraBoundsComponent.h"
#include "battle/camera/CameraController.h"
#include "battle/camera/CameraShakeAdditive.h"
#include "battle/camera/DynamicChangeCamera.h"
#include "battle/camera/EnemyCenterComponent.h"
#include "battle/camera/MainCameraComponent.h"
#include "battle/explosions/MayExplode.h"
#include "battle/flow/InGameManager.h"
#include "battle/scenes/BattleSceneProps.h"
#include "battle/scenes/LevelGeometry.h"
#include "battle/scenes/SlingshotSceneBuilder.h"
#include "battle/templates/BuffTemplates.h"
#include "battle/trenches/Trench.h"
#include "battle/trenches/TrenchManager.h"
#include "battle/trenches/TrenchNavMove.h"
#include "battle/trenches/TrenchPoint.h"
#include "battle/turns/TurnManager.h"
#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/flow/TutorialPanel.h"
#include "core/levels/LevelScenes.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/UI.h"
#include "ui/builders/UiBuild.h"

#include <algorithm>
#include <utility>

namespace qel {
namespace {
using engine::Vector3;

#if QEL_DEVTOOLS
std::function<void(const BattleLevelLayout&)>& DeveloperPart() {
    static std::function<void(const BattleLevelLayout&)> part;
    return part;
}
#endif

PlayerConfig Side(int teamId, const std::vector<int>& personages) {
    PlayerConfig side;
    side.PlayerName = teamId == 0 ? "Player" : "BOT";
    for (int id : personages) {
        PersonageConfig c;
        c.PersonageId = id;
        c.TeamId = teamId;
        // The base shell and the special, as the entity lists them.
        c.AvailableAbilities = EntitiesDataManager::GetComponent<PersonageComponentData>(id).Abilities;
        side.Personages.push_back(c);
    }
    if (teamId == 1) side.AISettings = AISettings{0.5f, 0.5f, nullptr};
    return side;
}

// The point's own collider takes taps (ability taps read the target on the hit object),
// on while the point is highlighted; the highlight is a flat disc at its feet.
void AddTapAndHighlight(TrenchPoint* point) {
    auto* go = point->gameObject();
    auto* tap = go->AddComponent<engine::BoxCollider>();
    tap->setSize({1.6f, 2.0f, 1.6f});
    tap->setCenter({0, 1.0f, 0});
    point->testClickCollider = tap;
    auto* mark = engine::GameObject::Create("Highlight", go->transform());
    mark->transform()->setLocalPosition({0, 0.02f, 0});
    auto* disc = mark->AddComponent<engine::MeshRenderer>();
    disc->shape = engine::PrimitiveType::Cylinder;
    disc->size = {1.4f, 0.01f, 1.4f};
    disc->SetColor(engine::Color(0.3f, 0.9f, 0.4f, 0.8f));
    point->testHighlight = mark;
}

// Sandbags a step in front of the point, on "Wall" so they stop a blast's line of sight,
// and loose: an explosion throws them off (and off the point's list).
MayExplode* Barricade(engine::GameObject* point, float facing) {
    const Vector3 at = point->transform()->position() + Vector3(0, 0.45f, facing * 1.0f);
    auto* body = LevelGeometry::DynamicBox(point->name() + "Barricade", at, {1.4f, 0.9f, 0.35f}, 30,
                                           engine::LayerMask::Wall, engine::Color(0.6f, 0.52f, 0.36f, 1.0f));
    auto* blast = body->gameObject()->AddComponent<MayExplode>();
    blast->rb = body;
    blast->blockDamage = true;
    blast->height = 0.9f;
    blast->width = 1.4f;
    return blast;
}

Trench* BuildTrench(const BattleLevelLayout& layout, int teamId) {
    const float z = (teamId == 0 ? -0.5f : 0.5f) * layout.trenchDistance;
    const float facing = teamId == 0 ? 1.0f : -1.0f;
    auto* go = engine::GameObject::Create(teamId == 0 ? "Trench0" : "Trench1");
    auto* trench = go->AddComponent<Trench>();
    go->AddComponent<TrenchNavMove>()->stepLength = layout.spacing;
    auto* points = engine::GameObject::Create("Points", go->transform());
    trench->pointsParent = points->transform();
    const float width = static_cast<float>(layout.pointCount - 1) * layout.spacing;
    for (int i = 0; i < layout.pointCount; ++i) {
        auto* p = engine::GameObject::Create("Point" + std::to_string(i), points->transform());
        p->transform()->setPosition({-0.5f * width + static_cast<float>(i) * layout.spacing, 0, z});
        p->transform()->LookAt({p->transform()->position().x, 0, 0});
        auto* point = p->AddComponent<TrenchPoint>();
        // Points near the middle see more of the other trench.
        point->defaultEfficiency = 1.0f - std::abs(static_cast<float>(i) - 0.5f * (layout.pointCount - 1)) /
                                              static_cast<float>(layout.pointCount);
        point->blockMove = std::find(layout.blockMove.begin(), layout.blockMove.end(), i) != layout.blockMove.end();
        AddTapAndHighlight(point);
        const int mirrored = teamId == 0 ? i : layout.pointCount - 1 - i;
        if (std::find(layout.barricades.begin(), layout.barricades.end(), mirrored) != layout.barricades.end())
            point->barricades.emplace_back(Barricade(p, facing));
    }
    // Aim pickups for the player's trench only.
    auto* buffs = go->AddComponent<OnTrenchBuffManager>();
    buffs->isWork = teamId == 0;
    buffs->maxBuffCount = 1;
    buffs->spawnChance = 0.15f;
    buffs->spawnOnFirstTurn = true;
    buffs->tempAimBuffPrefab = PrefabRef(BuffTemplates::kAimBuff);
    // Closed all round, so shells flying level along it always strike something; wide
    // enough for the sandbags in front and for walkers passing a personage.
    LevelGeometry::TrenchWalls(go->name(), -0.5f * width, 0.5f * width, z, 2.2f);
    // Cover behind the trench, away from the enemy.
    LevelGeometry::Wall(go->name() + "Wall", {0, 0, z - facing * 1.5f}, {width + 4, 1.2f, 0.4f});
    return trench;
}

// Covers the level, over the menu, until the player taps it: the tap starts the battle.
void BuildTutorialPanel() {
    auto* root = uibuild::Node("TutorialPanel", nullptr);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->sortingOrder = 10;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = uibuild::kReference;
    scaler->matchWidthOrHeight = 0.5f;
    auto* panel = root->AddComponent<TutorialPanel>();
    panel->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    auto* button = uibuild::MakeButton("TapToStart", root->transform(), "", {0.5f, 0.5f}, {0, 0}, {0, 0},
                                       engine::Color(0, 0, 0, 0.45f));
    uibuild::Stretch(button->gameObject());
    uibuild::Label(button->transform(), "Tap to start the battle", 64);
    engine::Ref<TutorialPanel> ref(panel);
    button->onClick.Add(engine::HandlerKey(panel), [ref] {
        if (ref) ref->HidePanel();
    });
}

}  // namespace

const std::vector<BattleLevelLayout>& BattleLevelScenes::Layouts() {
    // One a side on the first level: level 0 ends at the first death.
    static const std::vector<BattleLevelLayout> layouts{
        {"VokTutor1", 12, 5, 2.0f, {168}, {173}, {}, {2}},
        {"VokTutor2", 14, 6, 2.0f, {168, 176}, {173}, {5}, {1}},
        {"VokTutor3", 16, 6, 2.2f, {168, 176}, {173, 186}, {0}, {2, 4}},
        {"VokTutor4", 18, 7, 2.0f, {168, 176, 184}, {173, 186}, {3}, {1, 5}},
        {"VokLevel2", 20, 8, 2.0f, {168, 176, 184}, {173, 186, 188}, {0, 7}, {2, 5}},
        {"VokSmall", 12, 5, 2.2f, {168, 184}, {173, 188}, {}, {1, 3}},
        {"Vok", 22, 9, 2.0f, {168, 176, 184}, {173, 186, 188}, {4}, {1, 3, 6}},
        {"VokLevel3", 25, 10, 2.0f, {168, 176, 184}, {173, 186, 188}, {0, 9}, {2, 4, 7}},
    };
    return layouts;
}

void BattleLevelScenes::Build(const BattleLevelLayout& layout) {
    BuildLevelScene();
    const float span = static_cast<float>(layout.pointCount) * layout.spacing + 8;
    LevelGeometry::Ground({0, 0, 0}, span, layout.trenchDistance + 8);

    auto* trenches = engine::GameObject::Create("TrenchManager")->AddComponent<TrenchManager>();
    trenches->trenches = {BuildTrench(layout, 0), BuildTrench(layout, 1)};

    auto* flow = engine::GameObject::Create("InGameManager")->AddComponent<InGameManager>();
    // Menu battles are set up from the player's progress; the fixed sides stay for tests
    // that turn the flag back on.
    flow->useTestConfig = false;
    flow->testLevelConfig.SetPlayer(0, Side(0, layout.team0));
    flow->testLevelConfig.SetPlayer(1, Side(1, layout.team1));
    if (auto ai = AISceneSettings::For(layout.scene)) {
        auto side = *flow->testLevelConfig.Player(1);
        side.AISettings = ai;
        flow->testLevelConfig.SetPlayer(1, std::move(side));
    }
    engine::GameObject::Create("TurnManager")->AddComponent<TurnManager>();
    engine::GameObject::Create("CameraController")->AddComponent<CameraController>();
    // The drag plane sits above the hands; the map mark at the enemy trench's middle.
    SlingshotSceneBuilder::Build({5, {0, 0, 0.5f * layout.trenchDistance}});
    auto* ai = engine::GameObject::Create("AIPlayer")->AddComponent<AIPlayer>();
    ai->teamId = 1;
    ai->useMaxTimer = true;
    ai->maxTurnTimer = 30;

    auto* levelCamera = engine::GameObject::Create("LevelCamera");
    levelCamera->transform()->setPosition({0, 12, -layout.trenchDistance});
    levelCamera->transform()->LookAt({0, 0, 0});
    auto* menuView = levelCamera->AddComponent<engine::Camera>();
    auto* main = engine::GameObject::Create("BattleCamera");
    main->setTag("MainCamera");
    main->transform()->setPosition({0, 8, -layout.trenchDistance * 0.5f - 10});
    main->transform()->LookAt({0, 0, 0});
    auto* battleView = main->AddComponent<engine::Camera>();
    main->AddComponent<MainCameraComponent>();
    main->AddComponent<CameraShakeAdditive>();
    auto* switcher = levelCamera->AddComponent<DynamicChangeCamera>();
    switcher->uiCamera = menuView;
    switcher->gameCamera = battleView;

    // The aiming camera faces the middle of the enemy trench.
    auto* enemyCenter = engine::GameObject::Create("EnemyCenter");
    enemyCenter->transform()->setPosition({0, 0, 0.5f * layout.trenchDistance});
    enemyCenter->AddComponent<EnemyCenterComponent>();
    // The shell camera stays over the field and a little beyond; the box touches nothing.
    auto* bounds = engine::GameObject::Create("CameraBounds");
    bounds->transform()->setPosition({0, 0, -6});
    auto* box = bounds->AddComponent<engine::BoxCollider>();
    box->setSize({span + 4, 10, layout.trenchDistance + 16});
    box->setEnabled(false);
    bounds->AddComponent<CameraBoundsComponent>();
    BattleSceneProps::Build(layout, span);
    if (IsTutorialScene(layout.scene)) BuildTutorialPanel();
#if QEL_DEVTOOLS
    if (auto& part = DeveloperPart()) part(layout);
#endif
}

bool BattleLevelScenes::IsTutorialScene(const std::string& scene) { return scene.rfind("VokTutor", 0) == 0; }

#if QEL_DEVTOOLS
void BattleLevelScenes::SetDeveloperPart(std::function<void(const BattleLevelLayout&)> build) {
    DeveloperPart() = std::move(build);
}
#endif

void BattleLevelScenes::Register() {
    for (const auto& layout : Layouts())
        engine::SceneManager::Register(layout.scene, [layout] { Build(layout); });
}

}  // namespace qel
