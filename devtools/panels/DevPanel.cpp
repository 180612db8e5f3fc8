/*
 * Turns panel calls into actions on the quest, the stock and the running battle. The turn and
 * effect components are looked up on the personage concerned and added when absent, so personages
 * need not carry them beforehand. The test camera and the cursor sprite live on objects of their
 * own, and whether one is found in the world is their only on/off state.
 */
#include "devtools/panels/DevPanel.h"

#include "battle/camera/EnemyCenterComponent.h"
#include "battle/camera/MainCameraComponent.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/personages/InGamePersonagesManager.h"
#include "battle/turns/TurnManager.h"
#include "core/wallet/Stock.h"
#include "devtools/battle/CameraControllerTest.h"
#include "devtools/battle/EffectTest.h"
#include "devtools/battle/MouseSprite.h"
#include "devtools/battle/TestThrower.h"
#include "devtools/battle/TestTurnComponent.h"
#include "engine/Find.h"
#include "engine/World.h"
#include "engine/platform/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "progression/QuestManager.h"

#include <algorithm>

namespace qel::devtools {
namespace {
// Off at once (the next toggle in this frame must not find it), gone at the frame's end.
void SwitchOff(engine::GameObject* go) {
    go->SetActive(false);
    engine::Destroy(go);
}
}  // namespace

void DevPanel::CompleteQuest() { QuestManager::CompleteQuest(); }

void DevPanel::AddStock(int resId) { Stock::Add(resId, kAddStockCount, AnalResType::None, "", true); }

void DevPanel::ThrowToTarget() {
    // Does nothing when the level has no launcher.
    if (auto* thrower = engine::Find::ObjectOfType<TestThrower>()) thrower->ThrowToTarget();
}

void DevPanel::GetTurn() {
    auto team = InGamePersonagesManager::GetPersonages(0);
    if (!team || team->empty()) return;
    auto& members = *team;
    auto at = std::find(members.begin(), members.end(), TestTurnComponent::PreviousTurner());
    // Wraps round: of three members, the third follows the second and the first follows the third.
    // A previous holder that is gone or not in the team also leads to the first.
    auto* next = at == members.end() || at + 1 == members.end() ? members.front() : *(at + 1);
    auto* component = next->GetComponent<TestTurnComponent>();
    if (!component) component = next->gameObject()->AddComponent<TestTurnComponent>();
    component->GetTurn();
}

EffectTest* DevPanel::EffectBench() {
    auto* turns = InGameManager::TurnManager();
    auto* current = turns ? turns->CurrentPlayer() : nullptr;
    if (!current) return nullptr;
    auto* bench = current->GetComponent<EffectTest>();
    if (!bench) bench = current->gameObject()->AddComponent<EffectTest>();
    // Set at every call, so a changed effectSpellId also reaches a bench made earlier.
    bench->spellId = effectSpellId;
    return bench;
}

void DevPanel::AddEffect() {
    if (auto* bench = EffectBench()) bench->AddEffect();
}
void DevPanel::MoveFromAura() {
    if (auto* bench = EffectBench()) bench->MoveFromAura();
}
void DevPanel::RemoveAura() {
    if (auto* bench = EffectBench()) bench->RemoveAura();
}
void DevPanel::RemoveAuraSourceId() {
    if (auto* bench = EffectBench()) bench->RemoveAuraSourceId();
}

bool DevPanel::ToggleTestCamera() {
    if (auto* running = engine::Find::ObjectOfType<CameraControllerTest>()) {
        // The whole object goes, not just the component, and it is found by type, so one placed by
        // other means is switched off too.
        SwitchOff(running->gameObject());
        return false;
    }
    auto* camera = MainCameraComponent::Find();
    auto* center = engine::Find::ObjectOfType<EnemyCenterComponent>();
    // Without a camera nothing is created, and the answer stays off.
    if (!camera) return false;
    auto* go = engine::GameObject::Create("CameraControllerTest");
    auto* test = go->AddComponent<CameraControllerTest>();
    // The references can follow AddComponent, because the component's Awake only subscribes and
    // reads neither.
    test->mainCamera = camera->transform();
    if (center) test->enemyCenter = center->transform();
    return true;
}

bool DevPanel::ToggleMouseSprite() {
    if (auto* running = engine::Find::ObjectOfType<MouseSprite>()) {
        SwitchOff(running->gameObject());
        return false;
    }
    // Parented before MouseSprite is added, since that component's Awake looks for its canvas
    // among the parents, and only once.
    auto* go = engine::CreateUIObject("MouseSprite", cursorParent.get());
    auto* picture = engine::CreateUIObject("View", go->transform());
    engine::RectOf(picture)->setSizeDelta({40, 40});
    // The picture lies under the pointer, so as a raycast target it would catch clicks meant for
    // the interface beneath.
    picture->AddComponent<engine::Image>()->raycastTarget = false;
    go->AddComponent<MouseSprite>()->view = picture;
    return true;
}

}  // namespace qel::devtools
