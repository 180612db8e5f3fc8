// The player's side of a battle, played with the pointer alone through the base scene's
// HUD, as a person plays it in the window.
#include "battle/LevelBattleSupport.h"
#include "battle/abilities/Abilities.h"
#include "battle/actions/PersonageActionModes.h"
#include "battle/actions/PersonageThrowManager.h"
#include "battle/camera/CameraController.h"
#include "battle/hud/ControlPanel.h"
#include "battle/hud/ControlPanelItem.h"
#include "battle/hud/HUDComponent.h"
#include "battle/hud/TurnPanel.h"
#include "battle/shells/Shell.h"
#include "battle/slingshot/SlingshotController.h"
#include "battle/slingshot/SlingshotDrag.h"
#include "battle/slingshot/SlingshotDragCalculator.h"
#include "battle/slingshot/SlingshotLastShotDrawer.h"
#include "battle/slingshot/SlingshotInputView.h"
#include "battle/slingshot/SlingshotTutorialPanel.h"
#include "battle/revive/PopupRewardPlayerRevive.h"
#include "battle/movement/TrenchMoveComponent.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/TrenchPoint.h"
#include "combat/health/Health.h"
#include "combat/templates/CombatTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/render/SceneDraw.h"
#include "engine/ui/UI.h"
#include "support/Pointer.h"
#include "support/UiTap.h"
#include "ui/loading/LoadingWindow.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/windows/WindowManager.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <type_traits>

namespace qel::test {
namespace {
using engine::Vector2;

class PlayerBattle : public LevelBattle {
protected:
    // Level 4 with two personages a side.
    void Begin(std::uint32_t seed, float turnTime = 60) {
        // As the runner does at boot: damage numbers and the other combat views.
        CombatTemplates::Register();
        LoadLevel(seed, 4);
        UntilTheLoadingWindowHasGone();
        if (HasFatalFailure()) return;
        auto* flow = engine::Find::ObjectOfType<InGameManager>();
        ASSERT_NE(flow, nullptr);
        for (auto& [team, side] : flow->testLevelConfig.Players) side.Personages.resize(2);
        engine::Find::ObjectOfType<TurnManager>()->turnTime = turnTime;
        handlersBefore = StaticHandlers();
        GameManager::OnTap();
        ASSERT_TRUE(InGameManager::IsGameNow());
        turns = InGameManager::TurnManager();
        turns->OnTurnStart.Add(this, [this](InGamePersonage* p) { started.push_back(p); });
        hud = HUDComponent::Instance();
        ASSERT_NE(hud, nullptr);
        panel = engine::Find::ObjectOfType<ControlPanel>(true);
        turnPanel = engine::Find::ObjectOfType<TurnPanel>(true);
    }
    // The HUD's subscriptions to the static events, per event; an owner subscribed twice
    // to one event counts as a failure.
    std::vector<std::size_t> StaticHandlers() const {
        std::set<const void*> owners;
        auto collect = [&](auto* sample) {
            using T = std::remove_pointer_t<decltype(sample)>;
            for (auto* c : engine::Find::ObjectsOfType<T>(true)) owners.insert(c);
        };
        collect(static_cast<HUDComponent*>(nullptr));
        collect(static_cast<ControlPanel*>(nullptr));
        collect(static_cast<ControlPanelItem*>(nullptr));
        collect(static_cast<TurnPanel*>(nullptr));
        collect(static_cast<SlingshotTutorialPanel*>(nullptr));
        collect(static_cast<PopupRewardPlayerRevive*>(nullptr));
        std::vector<std::size_t> counts;
        auto count = [&](const auto& event) {
            std::set<const void*> seen;
            std::size_t n = 0;
            for (auto& e : event.Snapshot())
                if (owners.count(e.key.owner)) {
                    EXPECT_TRUE(seen.insert(e.key.owner).second) << "a HUD part subscribed twice";
                    ++n;
                }
            counts.push_back(n);
        };
        count(SlingshotInputView::OnStartDrag());
        count(SlingshotInputView::OnDragUpdated());
        count(SlingshotInputView::OnRelease());
        count(PersonageActionModes::OnSetModePersonage());
        count(InGameManager::OnStartLevel());
        count(InGameManager::OnFinishLevel());
        count(Abilities::OnUseAbilityAction());
        count(WorldManager::OnInitialization());
        return counts;
    }
    InGamePersonage* Acting() const { return turns ? turns->CurrPlayer() : nullptr; }
    // The loading window lies over everything until it has gone.
    void UntilTheLoadingWindowHasGone() {
        auto* loading = engine::Find::ObjectOfType<LoadingWindow>(true);
        ASSERT_NE(loading, nullptr);
        ASSERT_TRUE(RunUntil([&] { return !loading->GetComponent<engine::CanvasGroup>()->blocksRaycasts; }, 20));
    }
    // With a side fallen: the running turn is skipped, the battle ends at the next turn's
    // change through the finish camera, and the result window opens.
    void FinishThroughToTheResultWindow() {
        bool finishCamera = false;
        EXPECT_TRUE(RunUntil(
            [&] {
                if (Acting() && !turns->WaitForNextTurn() && !turns->IsGameOver())
                    ClickButton(turnPanel->skipButton.get());
                auto* cam = InGameManager::CameraController();
                finishCamera = finishCamera || (cam && cam->CurrentType() == CameraController::CameraType::Finish);
                return !InGameManager::IsGameNow();
            },
            30));
        EXPECT_TRUE(finishCamera);
        EXPECT_TRUE(RunUntil([] {
            for (auto* w : WindowManager::OpenWindows())
                if (w->windowType() == WindowType::VictoryDefeatWindow) return true;
            return false;
        }, 5));
    }
    // Frames until a player's personage aims, skipping enemy turns with the skip button.
    bool UntilPlayerAims(double seconds = 60) {
        return RunUntil(
            [this] {
                auto* p = Acting();
                const bool enemyTurnStarted = p && !started.empty() && started.back() == p && p->TeamId == 1;
                if (enemyTurnStarted && !turns->WaitForNextTurn() && !turns->IsGameOver()) {
                    EXPECT_FALSE(panel->showable->IsShow());
                    EXPECT_EQ(turnPanel->turnText->text, "Enemy Turn");
                    ClickButton(turnPanel->skipButton.get());
                }
                auto* sling = InGameManager::SlingshotController();
                return p && p->TeamId == 0 && sling && sling->IsActive() && panel->showable->IsShow();
            },
            seconds);
    }
    static void ClickButton(engine::Component* button) { Pointer::Click(CenterOf(button)); }
    // The drag anchor on screen and a pull straight down the screen from it.
    Vector2 Anchor() const { return {0.5f * engine::Screen::width(), 0.38f * engine::Screen::height()}; }
    void PullAndRelease(float pixels, int steps = 12) {
        const Vector2 from = Anchor();
        Pointer::Drag(from, from - Vector2(0, pixels), steps, 12);
    }
    static void Engine() { engine::Engine::Frame(); }
    // The pull on the drag plane, straight away from `target`, whose shell, thrown from the
    // hand as the slingshot throws it, clears the earth bank in front of the thrower (2.2
    // high, its outer face 2.5 from the points) and strikes the face of the bank in front of
    // the target halfway up, so it drops at its foot, within a blast's reach of the target
    // (the banks do not stop a blast). The fixed, flat elevation cannot bring a shell down
    // inside the trench short of the cover behind it. None when no pull does.
    std::optional<engine::Vector3> PullStrikingTheBank(InGamePersonage* actor, InGamePersonage* target,
                                                       const engine::Vector3& anchor, const engine::Vector3& hand) const {
        auto* calc = engine::Find::ObjectOfType<SlingshotDragCalculator>();
        const engine::Vector3 from = actor->transform()->position(), at = target->transform()->position();
        engine::Vector3 toward = at - from;
        toward.y = 0;
        toward = glm::normalize(toward);
        const float g = SlingshotDragCalculator::Gravity();
        constexpr float kBankHeight = 2.2f, kBankFace = 2.5f, kShellRadius = 0.15f, kStrike = 1.2f;
        std::optional<engine::Vector3> best;
        float bestMiss = 0.6f;
        for (int i = 1; i <= 400; ++i) {
            const engine::Vector3 pull = anchor - toward * (calc->maxDragDistance * static_cast<float>(i) / 400);
            const auto launch = calc->CalculateForce(anchor, pull).velocity;
            const engine::Vector3 landing = calc->CalculateLandingPointAnalytic(from, launch);
            const engine::Vector3 v = SlingshotDrag::SolveFromHand(hand, landing, launch.y, g);
            if (v.z <= 0) continue;
            auto heightAtZ = [&](float z) {
                const float t = (z - hand.z) / v.z;
                return hand.y + v.y * t - 0.5f * g * t * t;
            };
            if (heightAtZ(from.z + kBankFace + 0.3f + kShellRadius) < kBankHeight + kShellRadius + 0.2f) continue;
            const float miss = std::abs(heightAtZ(at.z - kBankFace - kShellRadius) - kStrike);
            if (miss < bestMiss) {
                bestMiss = miss;
                best = pull;
            }
        }
        return best;
    }
    // Pulls straight away from the nearest living enemy in the open, so that the shell goes
    // off beside its trench; answers that enemy.
    InGamePersonage* ThrowAtNearestEnemy() {
        auto* actor = Acting();
        auto* drag = engine::Find::ObjectOfType<SlingshotDrag>();
        auto* camera = engine::Camera::main();
        const auto from = actor->transform()->position();
        InGamePersonage* target = nullptr;
        // One behind a barricade would only blow the barricade.
        auto open = [](InGamePersonage* p) {
            auto* point = p->TrenchObject() ? p->TrenchObject()->CurrentPoint() : nullptr;
            return point && !point->HasBarricade();
        };
        for (auto* p : All())
            if (p->TeamId == 1 && !p->IsDead() && open(p) &&
                (!target || glm::distance(p->transform()->position(), from) < glm::distance(target->transform()->position(), from)))
                target = p;
        EXPECT_NE(target, nullptr);
        if (!target) return nullptr;
        Pointer::Down(Anchor());
        Engine();
        const auto anchor = drag->StartMousePos();
        auto* shell = actor->ThrowManager()->CurrentShell();
        auto hand = [&] { return shell ? shell->transform()->position() : from; };
        auto toScreen = [&](const engine::Vector3& world) {
            const auto screen = camera->WorldToScreenPoint(world);
            return Vector2(screen.x, screen.y);
        };
        auto pull = PullStrikingTheBank(actor, target, anchor, hand());
        EXPECT_TRUE(pull.has_value()) << "no pull strikes the bank in front of the enemy";
        if (!pull) return nullptr;
        Vector2 to = toScreen(*pull);
        for (int i = 1; i <= 12; ++i) {
            Pointer::Move(Anchor() + (to - Anchor()) * (static_cast<float>(i) / 12));
            Engine();
        }
        for (int i = 0; i < 60; ++i) Engine();
        // The hand held still, the shell leaves from where it is at the release (without the
        // throwing swing, which would carry it on), so the aim is exact.
        auto* animator = actor->GetComponentInChildren<engine::Animator>();
        if (animator) animator->setEnabled(false);
        if (auto settled = PullStrikingTheBank(actor, target, anchor, hand())) to = toScreen(*settled);
        Pointer::Move(to);
        for (int i = 0; i < 30; ++i) Engine();
        Pointer::Up(to);
        Engine();
        if (animator) animator->setEnabled(true);
        return target;
    }

    TurnManager* turns = nullptr;
    HUDComponent* hud = nullptr;
    ControlPanel* panel = nullptr;
    TurnPanel* turnPanel = nullptr;
    std::vector<std::size_t> handlersBefore;
};

TEST_F(PlayerBattle, ThePlayerAimsWalksAndUsesTheSpecialWithThePointerUntilTheResultWindow) {
    Begin(5);
    ASSERT_TRUE(UntilPlayerAims());
    EXPECT_TRUE(turnPanel->showable->IsShow());
    auto* first = Acting();
    auto* drag = engine::Find::ObjectOfType<SlingshotDrag>();
    auto* point = first->TrenchObject()->CurrentPoint();

    // A short pull comes to nothing: the shell stays in the hand and the panel comes back.
    PullAndRelease(25);
    ASSERT_NE(first->ThrowManager()->CurrentShell(), nullptr);
    EXPECT_FALSE(first->ThrowManager()->CurrentShell()->IsThrowed());
    EXPECT_TRUE(panel->showable->IsShow());

    // A pull aimed at the nearest enemy throws; the camera follows the shell until it hits.
    std::map<InGamePersonage*, float> healthBefore;
    for (auto* p : All())
        if (p->TeamId == 1) healthBefore[p] = p->Health()->CurrentHealth();
    auto* target = ThrowAtNearestEnemy();
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(drag->ThrowSuccess()) << drag->CurrDistance();
    EXPECT_FALSE(panel->showable->IsShow());
    EXPECT_TRUE(RunUntil(
        [] { return InGameManager::CameraController()->CurrentType() == CameraController::CameraType::Grenade; }, 3));
    // It goes off beside the enemy: the enemy loses health, and the frame shows its bar,
    // shortened, and the number of the damage over it.
    ASSERT_TRUE(RunUntil([&] { return target->Health()->CurrentHealth() < healthBefore[target]; }, 8));
    const float lost = healthBefore[target] - target->Health()->CurrentHealth();
    // What the main camera draws, frame by frame, until both have shown.
    bool bar = false, number = false;
    RunUntil(
        [&] {
            auto* view = engine::Camera::main();
            if (!view) return false;
            const auto frame = engine::render::BuildSceneDrawList(*view, engine::Screen::width(), engine::Screen::height());
            const engine::Vector3 over = target->transform()->position();
            float back = 0, fill = 0;
            for (const auto& sprite : frame.sprites) {
                const engine::Vector3 at(sprite.model[3]);
                if (glm::distance(engine::Vector2(at.x, at.z), engine::Vector2(over.x, over.z)) > 1) continue;
                const float length = glm::length(engine::Vector3(sprite.model[0]));
                if (sprite.sprite == "HealthBarBack") back = length;
                if (sprite.sprite == "HealthBarFill") fill = length;
            }
            bar = bar || (back > 0 && fill > 0 && fill < 0.999f * back);
            for (const auto& label : frame.labels)
                if (!label.text.empty() && label.text.find_first_not_of("0123456789") == std::string::npos &&
                    std::abs(std::stof(label.text) - lost) <= 1)
                    number = true;
            return bar && number;
        },
        1.5);
    EXPECT_TRUE(bar) << "no shortened health bar over the target";
    EXPECT_TRUE(number) << "no damage number of " << lost;
    EXPECT_TRUE(RunUntil([&] { return Acting() != first; }, 30));
    EXPECT_FALSE(point->ShowLastShot().positions.empty());

    // The second personage walks to a point it is offered, clicked on the battlefield.
    ASSERT_TRUE(UntilPlayerAims());
    auto* second = Acting();
    ASSERT_NE(second, first);
    ClickButton(panel->moveItem->button.get());
    EXPECT_EQ(second->Modes()->CurrentMode, PersonageActionModeType::Move);
    EXPECT_TRUE(panel->backShowable->IsShow());
    TrenchPoint* offered = nullptr;
    for (auto* p : engine::Find::ObjectsOfType<TrenchPoint>())
        if (p->IsHighlightNow() && p != second->TrenchObject()->CurrentPoint()) offered = p;
    ASSERT_NE(offered, nullptr);
    auto* camera = engine::Camera::main();
    const auto tap = camera->WorldToScreenPoint(offered->transform()->position());
    Pointer::Click({tap.x, tap.y});
    EXPECT_TRUE(RunUntil([&] { return second->MoveComponent()->IsMoveNow; }, 2));
    EXPECT_TRUE(RunUntil([&] { return second->TrenchObject()->CurrentPoint() == offered && !second->MoveComponent()->IsMoveNow; }, 15));
    // Back to aiming after the walk, the grid shown again.
    EXPECT_TRUE(RunUntil([&] { return second->Modes()->CurrentMode == PersonageActionModeType::ThrowAbility; }, 3));
    EXPECT_TRUE(panel->gridShowable->IsShow());

    // The special, then Back to the base shell.
    if (auto* special = second->Abilities()->GetAbilityByIndex(1)) {
        Engine();
        ClickButton(panel->specialItem->button.get());
        EXPECT_EQ(second->Modes()->Parameter.value_or(0), 1);
        const bool throwsShell = special->Type() == AbilityType::ThrowShell;
        EXPECT_EQ(panel->backShowable->IsShow(), !throwsShell);
        if (!throwsShell) {
            ClickButton(panel->backButton.get());
            EXPECT_EQ(second->Modes()->CurrentMode, PersonageActionModeType::ThrowAbility);
            EXPECT_EQ(second->Modes()->Parameter.value_or(0), 0);
            EXPECT_TRUE(panel->gridShowable->IsShow());
        }
    }

    // The first personage's next turn shows its last shot from the same point.
    ClickButton(turnPanel->skipButton.get());
    ASSERT_TRUE(RunUntil([&] { return Acting() != second; }, 10));
    ASSERT_TRUE(UntilPlayerAims());
    if (Acting() == first && first->TrenchObject()->CurrentPoint() == point) {
        auto* last = engine::Find::ObjectOfType<SlingshotLastShotDrawer>();
        EXPECT_TRUE(last->pointTr->gameObject()->activeSelf());
    }

    // The enemies fall: the finish camera, the result window, and the HUD's handlers as before.
    for (auto* p : All())
        if (p->TeamId == 1) p->Health()->ChangeHealth(-1e6f, nullptr, DamageType::None, false);
    FinishThroughToTheResultWindow();
    EXPECT_FALSE(hud->showable()->IsShow());
    EXPECT_EQ(StaticHandlers(), handlersBefore);
}

TEST_F(PlayerBattle, OnTheFirstLevelOnlyThrowingIsOfferedAndTheHandShowsOnce) {
    LoadLevel(3, 0);
    UntilTheLoadingWindowHasGone();
    ASSERT_FALSE(HasFatalFailure());
    GameManager::OnTap();
    ASSERT_TRUE(InGameManager::IsGameNow());
    turns = InGameManager::TurnManager();
    panel = engine::Find::ObjectOfType<ControlPanel>(true);
    auto* tutorial = engine::Find::ObjectOfType<SlingshotTutorialPanel>(true);
    ASSERT_TRUE(RunUntil(
        [] {
            auto* sling = InGameManager::SlingshotController();
            return sling && sling->IsActive();
        },
        20));
    EXPECT_EQ(Acting()->TeamId, 0);
    EXPECT_FALSE(panel->showable->IsShow());
    EXPECT_FALSE(panel->gridShowable->IsShow());
    EXPECT_TRUE(tutorial->showable->IsShow());
    // The first press sends the hand away for the rest of the battle.
    PullAndRelease(25);
    EXPECT_FALSE(tutorial->showable->IsShow());
    Acting()->Modes()->SetMode(PersonageActionModeType::ThrowAbility, 0);
    EXPECT_FALSE(tutorial->showable->IsShow());
    EXPECT_FALSE(panel->showable->IsShow());
}

TEST_F(PlayerBattle, ATurnThatRunsOutMidDragCutsTheDragAndItsRelease) {
    Begin(5, 8);
    ASSERT_TRUE(UntilPlayerAims());
    auto* actor = Acting();
    auto* drag = engine::Find::ObjectOfType<SlingshotDrag>();
    const Vector2 from = Anchor(), to = Anchor() - Vector2(0, 170);
    Pointer::Drag(from, to, 12, 12, false);
    ASSERT_TRUE(drag->IsDragging());
    // The turn's timer runs out with the button still held.
    ASSERT_TRUE(RunUntil([&] { return Acting() != actor; }, turns->turnTime + 5));
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_FALSE(InGameManager::SlingshotController()->IsActive() && Acting() == actor);
    auto* next = Acting();
    Pointer::Up(to);
    engine::Engine::Frame();
    EXPECT_FALSE(drag->ThrowSuccess());
    if (auto* shell = next && next->ThrowManager() ? next->ThrowManager()->CurrentShell() : nullptr) {
        EXPECT_FALSE(shell->IsThrowed());
    }
}

// Both teams fall together (a blast can take the last of each): the finish camera still
// completes with nobody left to frame, and the battle reaches its result window.
TEST_F(PlayerBattle, WhenBothTeamsFallTogetherTheBattleStillReachesItsResultWindow) {
    Begin(5);
    ASSERT_TRUE(UntilPlayerAims());
    for (auto* p : All()) p->Health()->ChangeHealth(-1e6f, nullptr, DamageType::None, false);
    FinishThroughToTheResultWindow();
    EXPECT_EQ(StaticHandlers(), handlersBefore);
}

}  // namespace
}  // namespace qel::test
