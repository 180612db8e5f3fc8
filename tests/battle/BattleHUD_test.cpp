/*
 * Drives the battle HUD against a running slingshot battle and checks what the player would see.
 * BuildHUD has to come before the battle starts, because the panels attach themselves to battle
 * events. The tests then raise turn events by hand, click through the panels' own methods or drag
 * the slingshot, and read which parts are shown. Mode changes are read from the acting personage,
 * so the link from button to action is covered as well.
 */
#include "battle/SlingshotTestSupport.h"
#include "battle/abilities/Abilities.h"
#include "battle/hud/ControlPanel.h"
#include "battle/hud/ControlPanelItem.h"
#include "battle/hud/HUDComponent.h"
#include "battle/hud/TurnPanel.h"
#include "battle/scenes/BattleHUDBuilder.h"
#include "battle/slingshot/SlingshotTutorialPanel.h"
#include "core/world/WorldManager.h"
#include "engine/ui/UI.h"
#include "ui/showable/ShowableComponent.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {
using Mode = PersonageActionModeType;

class BattleHUD : public SlingshotBattle {
protected:
    // The HUD as the base scene builds it, set up at `level` before any battle.
    void BuildHUD(int level) {
        // The level is set before the build because the panels depend on it: at level 0 the
        // control panel stays unwired.
        LevelsManager::setCurrentLevel(level);
        auto* canvas = engine::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        hud = BattleHUDBuilder::Build(canvas->transform());
        // One frame lets the new components start before the initialization event reaches them.
        // The event is raised by hand because no boot sequence runs here.
        engine::Engine::Frame();
        WorldManager::OnAfterAllInitialization().Invoke();
        // The true argument includes inactive objects, since a panel may be hidden at this point.
        panel = engine::Find::ObjectOfType<ControlPanel>(true);
        turnPanel = engine::Find::ObjectOfType<TurnPanel>(true);
        tutorial = engine::Find::ObjectOfType<SlingshotTutorialPanel>(true);
    }
    bool Shown(const engine::Ref<ShowableComponent>& s) const { return s->IsShow(); }
    // Needs actor to be set, so it is valid only after the battle has reached a player turn. Slot
    // 0 is the base shell and slot 1 the special.
    InGameAbilityData* Slot(int i) const { return actor->Abilities()->GetAbilityByIndex(i); }
    // Looks at the item's own active flag, so the answer does not depend on whether the panel
    // around it is shown.
    bool SpecialShown() const { return panel->specialItem->gameObject()->activeSelf(); }

    HUDComponent* hud = nullptr;
    ControlPanel* panel = nullptr;
    TurnPanel* turnPanel = nullptr;
    SlingshotTutorialPanel* tutorial = nullptr;
};

TEST_F(BattleHUD, OnTheFirstLevelThePanelStaysHiddenAndWorksFromTheNextBattle) {
    BuildHUD(0);
    StartAiming();
    EXPECT_TRUE(hud->showable()->IsShow());
    EXPECT_FALSE(panel->IsWired());
    EXPECT_FALSE(Shown(panel->gridShowable));
    EXPECT_FALSE(Shown(panel->showable));
    // Finishing the first battle is what wires the panel, which is why the same panel answers the
    // events raised next.
    InGameManager::FinishGame();
    EXPECT_FALSE(hud->showable()->IsShow());
    EXPECT_TRUE(panel->IsWired());
    // The next battle's start and its first player turn.
    InGameManager::OnStartLevel().Invoke();
    turns->OnTurnStart.Invoke(actor);
    EXPECT_TRUE(Shown(panel->showable));
    EXPECT_TRUE(Shown(panel->gridShowable));
}

TEST_F(BattleHUD, APlayerTurnShowsTheGridWithTheSpecialAndAnEnemyTurnHidesIt) {
    BuildHUD(1);
    StartAiming();
    // Raising the event by hand runs the panel's handlers for a known personage without waiting
    // for the turn order to reach it.
    turns->OnTurnStart.Invoke(actor);
    EXPECT_TRUE(Shown(panel->showable));
    EXPECT_TRUE(Shown(panel->gridShowable));
    EXPECT_FALSE(Shown(panel->backShowable));
    EXPECT_TRUE(SpecialShown());
    turns->OnTurnStart.Invoke(Team(1).front());
    EXPECT_FALSE(Shown(panel->showable));
}

TEST_F(BattleHUD, NoSpecialButtonWithoutASecondSlot) {
    BuildHUD(1);
    // The scene is put together here step by step because the configuration must change between
    // Services and Initialization.
    auto* cam = engine::GameObject::Create("BattleCamera");
    cam->setTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    SlingshotSceneBuilder::Build({});
    auto* flow = Services(1, 1);
    // This is a copy, so the edited side has to be handed back with SetPlayer to have any effect.
    // With one ability left there is no slot 1.
    auto side = flow->testLevelConfig.Players.at(0).second;
    for (auto& p : side.Personages) p.AvailableAbilities = {kGrenade};
    flow->testLevelConfig.SetPlayer(0, side);
    InGameManager::Initialization();
    // The first turn need not be the player's, so this waits for a start by team 0.
    ASSERT_TRUE(RunUntil([&] { return Actor() && Actor()->TeamId == 0; }, 10));
    actor = Actor();
    turns->OnTurnStart.Invoke(actor);
    EXPECT_FALSE(SpecialShown());
}

TEST_F(BattleHUD, AShellSpecialKeepsTheGridASpellShowsBackAndBackReturnsToThrowing) {
    BuildHUD(1);
    StartAiming();
    turns->OnTurnStart.Invoke(actor);
    auto* modes = actor->Modes();
    panel->OnSpecialButtonClick();
    EXPECT_EQ(modes->CurrentMode, Mode::ThrowAbility);
    // The parameter is the slot index, so 1 means the special shell. A shell is still thrown with
    // the slingshot, and therefore the grid stays.
    EXPECT_EQ(modes->Parameter, 1);
    EXPECT_TRUE(Shown(panel->gridShowable));
    EXPECT_TRUE(panel->specialItem->selectedImage->activeSelf());
    EXPECT_FALSE(panel->throwItem->selectedImage->activeSelf());

    // Changing the type in place sends the same button down the spell path, where the grid gives
    // way to the back button.
    Slot(1)->ComponentData.Type = AbilityType::UseSpell;
    panel->OnSpecialButtonClick();
    EXPECT_EQ(modes->CurrentMode, Mode::Ability);
    EXPECT_FALSE(Shown(panel->gridShowable));
    EXPECT_TRUE(Shown(panel->backShowable));
    panel->OnBackButtonClick();
    EXPECT_EQ(modes->CurrentMode, Mode::ThrowAbility);
    // An unset parameter and 0 both stand for the base shell, so either is accepted.
    EXPECT_EQ(modes->Parameter.value_or(0), 0);
    EXPECT_TRUE(Shown(panel->gridShowable));
    EXPECT_FALSE(Shown(panel->backShowable));
    EXPECT_TRUE(panel->throwItem->selectedImage->activeSelf());
}

TEST_F(BattleHUD, ACoolingSlotIgnoresItsButton) {
    BuildHUD(1);
    StartAiming();
    turns->OnTurnStart.Invoke(actor);
    // With turns left on the cooldown the click must change neither the mode parameter nor the
    // selection.
    Slot(1)->CurrentCooldown = 2;
    panel->OnSpecialButtonClick();
    EXPECT_EQ(actor->Modes()->Parameter.value_or(0), 0);
    EXPECT_FALSE(panel->specialItem->selectedImage->activeSelf());
}

TEST_F(BattleHUD, ACooldownShowsItsTurnsLeftAndFillsToTheirShare) {
    BuildHUD(1);
    StartAiming();
    auto* ability = Slot(1);
    // Two of three turns remain, so the text reads 2 and the fill settles at 2 / 3, about 0.667.
    ability->ComponentData.Cooldown = 3;
    ability->CurrentCooldown = 2;
    auto* item = panel->specialItem.get();
    item->UpdateItem(ability);
    EXPECT_EQ(item->cooldownText->text, "2");
    EXPECT_TRUE(item->cooldownShowable->IsShow());
    // The condition is never true, so this only lets 0.25 s pass for the fill to reach its value.
    RunUntil([] { return false; }, 0.25);
    EXPECT_NEAR(item->cooldownFillImage->fillAmount(), 2.0f / 3.0f, 1e-4);
    ability->CurrentCooldown = 0;
    item->UpdateItem(ability);
    EXPECT_FALSE(item->cooldownShowable->IsShow());
}

TEST_F(BattleHUD, ADragHidesThePanelAndAReleaseShowsItUnlessItThrew) {
    BuildHUD(1);
    StartAiming();
    turns->OnTurnStart.Invoke(actor);
    Press();
    EXPECT_FALSE(Shown(panel->showable));
    // Half a pull is too short to throw, so letting go cancels the drag and the panel returns. The
    // full throw after it uses up the turn and the panel stays hidden.
    MoveTo(Pull(0.5f), 3);
    ReleaseAt(Pull(0.5f));
    EXPECT_TRUE(Shown(panel->showable));
    FullThrow();
    ASSERT_TRUE(Thrown());
    EXPECT_TRUE(panel->IsTurnEnd());
    EXPECT_FALSE(Shown(panel->showable));
}

TEST_F(BattleHUD, BelowLevelFourThereIsNoTurnPanel) {
    BuildHUD(3);
    StartAiming();
    // Set again after StartAiming so that the start event raised next is certain to see level 3.
    LevelsManager::setCurrentLevel(3);
    InGameManager::OnStartLevel().Invoke();
    EXPECT_FALSE(Shown(turnPanel->showable));
}

TEST_F(BattleHUD, FromLevelFourTheTurnPanelTellsWhoseTurnItIsAndSkips) {
    BuildHUD(4);
    StartAiming();
    LevelsManager::setCurrentLevel(4);
    InGameManager::OnStartLevel().Invoke();
    EXPECT_TRUE(Shown(turnPanel->showable));
    auto* enemy = Team(1).front();
    turns->OnTurnStart.Invoke(enemy);
    EXPECT_EQ(turnPanel->turnText->text, "Enemy Turn");
    EXPECT_EQ(turnPanel->timerBackImage->color, turnPanel->turnRedColor);
    EXPECT_EQ(turnPanel->turnRibbonImage->sprite, turnPanel->redRibbonSprite);
    // The banner fades in and out again a second later.
    RunUntil([] { return false; }, 0.3);
    // After 0.3 s the banner is fully visible. Another 1.1 s, 1.4 s in all, covers the hold and
    // the fade out.
    EXPECT_EQ(turnPanel->turnShowable->CanvasGroup()->alpha, 1);
    RunUntil([] { return false; }, 1.1);
    EXPECT_EQ(turnPanel->turnShowable->CanvasGroup()->alpha, 0);
    turns->OnTurnStart.Invoke(actor);
    EXPECT_EQ(turnPanel->turnText->text, "Your Turn");
    EXPECT_EQ(turnPanel->timerBackImage->color, turnPanel->turnBlueColor);
    // Skip ends the running turn.
    const auto before = started.size();
    turnPanel->skipButton->onClick.Invoke();
    EXPECT_TRUE(RunUntilTurns(before + 1, 10));
    InGameManager::FinishGame();
    EXPECT_FALSE(Shown(turnPanel->showable));
}

TEST_F(BattleHUD, TheTutorialHandShowsOnceForThePlayersBaseShellOnly) {
    BuildHUD(1);
    StartAiming();
    auto* enemy = Team(1).front();
    // The actor aimed already when the battle began: reset to a fresh battle's start.
    tutorial->OnStartDrag({0, 0});
    tutorial->OnStartLevel();
    // Three cases in a row: an enemy, the player's special in slot 1, and the base shell in slot
    // 0. Only the last may bring up the hand.
    tutorial->OnSetModePersonage(enemy);
    EXPECT_FALSE(tutorial->AlreadyShow());
    actor->Modes()->SetMode(Mode::ThrowAbility, 1);
    EXPECT_FALSE(tutorial->AlreadyShow());
    actor->Modes()->SetMode(Mode::ThrowAbility, 0);
    EXPECT_TRUE(tutorial->AlreadyShow());
    EXPECT_TRUE(Shown(tutorial->showable));
    // Once a drag began the hand stays away for the battle.
    Press();
    EXPECT_FALSE(Shown(tutorial->showable));
    ReleaseAt(Pull(0.5f));
    actor->Modes()->SetMode(Mode::ThrowAbility, 0);
    EXPECT_FALSE(Shown(tutorial->showable));
    // AlreadyShow is false again after the drag although the hand was shown earlier in this
    // battle, so it cannot be read as a lasting record of that.
    EXPECT_FALSE(tutorial->AlreadyShow());
}

}  // namespace
}  // namespace qel::test
