/*
 * Runs the player's throw, move and special buttons, driven by battle events. Start decides when
 * Wire may subscribe; after that a level start hooks the turn manager, and a turn start stores the
 * acting personage, refreshes the items and shows the panel for team 0. Clicks pass through
 * ReadyPersonage to the personage's modes, which report back through OnActionEvent, and that
 * closes the panel for the turn. The handlers share currPersonage_ and isTurnEnd_, so a click has
 * no effect until OnTurnStart has stored a personage.
 */
#include "battle/hud/ControlPanel.h"

#include "battle/abilities/Abilities.h"
#include "battle/actions/PersonageActionModes.h"
#include "battle/flow/InGameManager.h"
#include "battle/hud/ControlPanelItem.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/slingshot/SlingshotInputView.h"
#include "battle/turns/TurnManager.h"
#include "core/levels/LevelsManager.h"
#include "core/world/WorldManager.h"
#include "engine/ui/UI.h"
#include "ui/showable/ShowableComponent.h"

namespace qel {
namespace {
// Only the address matters: paired with this it forms a handler key separate from the plain this
// key that Wire uses.
const int kFirstLevelTag = 0;

InGameAbilityData* Slot(InGamePersonage* personage, int slot) {
    auto* abilities = personage ? personage->Abilities() : nullptr;
    return abilities ? abilities->GetAbilityByIndex(slot) : nullptr;
}
// An empty slot or a missing personage counts as not cooling, so callers check the personage
// separately.
bool Cooling(InGamePersonage* personage, int slot) {
    auto* ability = Slot(personage, slot);
    return ability && ability->CurrentCooldown > 0;
}
}  // namespace

void ControlPanel::Start() {
    if (LevelsManager::CurrentLevel() == 0) {
        // The first battle is played by throwing only.
        if (auto* grid = gridShowable.get()) grid->Hide(nullptr, kFade);
        if (auto* back = backShowable.get()) back->Hide(nullptr, kFade);
        const engine::HandlerKey key(this, &kFirstLevelTag);
        InGameManager::OnFinishLevel().Remove(key);
        // Wiring happens as the first battle finishes, so the panel first reacts to the
        // OnStartLevel after it. The handler removes itself to run just once.
        InGameManager::OnFinishLevel().Add(key, [this, key] {
            InGameManager::OnFinishLevel().Remove(key);
            Wire();
        });
        return;
    }
    if (WorldManager::IsInitialization()) {
        Wire();
        return;
    }
    WorldManager::OnAfterAllInitialization().Remove(this);
    WorldManager::OnAfterAllInitialization().Add(this, [this] { Wire(); });
}

// Each Remove before an Add keeps a single handler per event, so wiring again replaces the hooks
// and one click or turn is not handled twice.
void ControlPanel::Wire() {
    wired_ = true;
    if (auto* item = throwItem.get()) item->Init(ThrowAbilityIndex, [this] { OnThrowButtonClick(); });
    if (auto* item = moveItem.get()) item->Init(-1, [this] { OnMoveButtonClick(); });
    if (auto* item = specialItem.get()) item->Init(SpecialAbilityIndex, [this] { OnSpecialButtonClick(); });
    if (auto* back = backButton.get()) {
        back->onClick.Remove(this);
        back->onClick.Add(this, [this] { OnBackButtonClick(); });
    }
    InGameManager::OnStartLevel().Remove(this);
    InGameManager::OnStartLevel().Add(this, [this] { OnStartLevel(); });
    SlingshotInputView::OnStartDrag().Remove(this);
    // The panel makes room while the slingshot is pulled and returns on release. Once isTurnEnd_
    // is set, neither handler touches it, so a late release cannot reopen a panel that the action
    // has closed.
    SlingshotInputView::OnStartDrag().Add(this, [this](engine::Vector2) {
        if (!isTurnEnd_) Hide();
    });
    SlingshotInputView::OnRelease().Remove(this);
    SlingshotInputView::OnRelease().Add(this, [this](engine::Vector2) {
        if (!isTurnEnd_) Show();
    });
    PersonageActionModes::OnSetModePersonage().Remove(this);
    PersonageActionModes::OnSetModePersonage().Add(this, [this](InGamePersonage* p) { OnSetModePersonage(p); });
}

void ControlPanel::OnStartLevel() {
    auto* turns = InGameManager::TurnManager();
    if (!turns) return;
    turns->OnTurnStart.Remove(this);
    turns->OnTurnStart.Add(this, [this](InGamePersonage* p) { OnTurnStart(p); });
    // A turn may already be running by the time this hook is added, so the current player is fed
    // through the same path by hand.
    if (auto* current = turns->CurrPlayer()) OnTurnStart(current);
}

// Resets the panel for a new turn. The previous personage is unhooked before the new one is
// hooked, otherwise an action event from the old one could end the wrong turn. For other teams the
// personage is still stored and hooked, but the panel stays hidden.
void ControlPanel::OnTurnStart(InGamePersonage* personage) {
    currPersonage_ = personage;
    isTurnEnd_ = false;
    UnhookPersonage();
    if (auto* modes = personage ? personage->Modes() : nullptr) {
        modes->OnActionEvent.Add(this, [this](bool started) { OnActionEvent(started); });
        hookedPersonage_ = personage;
    }
    if (!personage || personage->TeamId != 0) {
        Hide();
        return;
    }
    if (auto* item = throwItem.get()) item->UpdateItem(Slot(personage, ThrowAbilityIndex));
    if (auto* item = specialItem.get()) {
        auto* special = Slot(personage, SpecialAbilityIndex);
        // A personage without a special ability loses the button altogether; UpdateItem ignores
        // the null that follows.
        item->gameObject()->SetActive(special != nullptr);
        item->UpdateItem(special);
    }
    if (auto* back = backShowable.get()) back->Hide(nullptr, kFade);
    if (auto* grid = gridShowable.get()) grid->Show(nullptr, kFade);
    Show();
}

// The flag is ignored, so the first event of a throw or an ability, whether start or end, closes
// the panel until the next OnTurnStart clears isTurnEnd_.
void ControlPanel::OnActionEvent(bool /*started*/) {
    auto* personage = currPersonage_.get();
    auto* modes = personage ? personage->Modes() : nullptr;
    // A walk leaves the choices open; a throw or an ability uses the turn up.
    if (modes && modes->CurrentMode == PersonageActionModeType::Move) return;
    isTurnEnd_ = true;
    Hide();
}

// Keeps the selection mark right when the throw mode is set by something other than a click. The
// event is static and covers all personages, hence the team test.
void ControlPanel::OnSetModePersonage(InGamePersonage* personage) {
    auto* modes = personage ? personage->Modes() : nullptr;
    if (!modes || personage->TeamId != 0 || modes->CurrentMode != PersonageActionModeType::ThrowAbility) return;
    UnselectAll();
    // A throw can come from either slot: parameter 1 marks the special item, while 0, another
    // number or no parameter marks the throw item.
    auto* item = modes->Parameter.value_or(ThrowAbilityIndex) == SpecialAbilityIndex ? specialItem.get() : throwItem.get();
    if (item) item->SelectItem();
    if (auto* grid = gridShowable.get()) grid->Show(nullptr, kFade);
    if (auto* back = backShowable.get()) back->Hide(nullptr, kFade);
}

// The clicks go through this gate, so a press during a mode switch is dropped, not queued.
InGamePersonage* ControlPanel::ReadyPersonage() const {
    auto* personage = currPersonage_.get();
    auto* modes = personage ? personage->Modes() : nullptr;
    return modes && !modes->IsSwitchModeNow ? personage : nullptr;
}

void ControlPanel::UnselectAll() {
    for (auto* item : {throwItem.get(), moveItem.get(), specialItem.get()})
        if (item) item->UnselectItem();
}

void ControlPanel::OnThrowButtonClick() {
    auto* personage = ReadyPersonage();
    if (!personage || Cooling(personage, ThrowAbilityIndex)) return;
    UnselectAll();
    if (auto* item = throwItem.get()) item->SelectItem();
    personage->Modes()->SetMode(PersonageActionModeType::ThrowAbility, ThrowAbilityIndex);
}

void ControlPanel::OnMoveButtonClick() {
    auto* personage = ReadyPersonage();
    if (!personage) return;
    UnselectAll();
    if (auto* item = moveItem.get()) item->SelectItem();
    personage->Modes()->SetMode(PersonageActionModeType::Move);
    // Walking swaps the three choices for the back button, which is then the way to return to
    // throwing.
    if (auto* grid = gridShowable.get()) grid->Hide(nullptr, kFade);
    if (auto* back = backShowable.get()) back->Show(nullptr, kFade);
}

void ControlPanel::OnSpecialButtonClick() {
    auto* personage = ReadyPersonage();
    if (!personage || Cooling(personage, SpecialAbilityIndex)) return;
    UnselectAll();
    if (auto* item = specialItem.get()) item->SelectItem();
    auto* special = Slot(personage, SpecialAbilityIndex);
    // A special that throws a shell is aimed with the slingshot like the base throw, so it uses
    // the throw mode with slot 1 and keeps the grid open. Other specials get the Ability mode and
    // the back button.
    if (special && special->Type() == AbilityType::ThrowShell) {
        personage->Modes()->SetMode(PersonageActionModeType::ThrowAbility, SpecialAbilityIndex);
        return;
    }
    personage->Modes()->SetMode(PersonageActionModeType::Ability, SpecialAbilityIndex);
    if (auto* grid = gridShowable.get()) grid->Hide(nullptr, kFade);
    if (auto* back = backShowable.get()) back->Show(nullptr, kFade);
}

// Readiness is tested before the fades, so that a press during a mode switch does not swap the
// buttons while the mode stays unchanged.
void ControlPanel::OnBackButtonClick() {
    if (!ReadyPersonage()) return;
    if (auto* back = backShowable.get()) back->Hide(nullptr, kFade);
    if (auto* grid = gridShowable.get()) grid->Show(nullptr, kFade);
    OnThrowButtonClick();
}

void ControlPanel::Show() {
    if (auto* s = showable.get()) s->Show(nullptr, kFade);
}

void ControlPanel::Hide() {
    if (auto* s = showable.get()) s->Hide(nullptr, kFade);
}

// Works from hookedPersonage_ and not currPersonage_, because OnTurnStart has already overwritten
// the latter when it calls this.
void ControlPanel::UnhookPersonage() {
    if (auto* old = hookedPersonage_.get())
        if (auto* modes = old->Modes()) modes->OnActionEvent.Remove(this);
    hookedPersonage_.reset();
}

// The static events outlive this component and their handlers capture a bare this, so they must be
// removed here. The first-level hook needs its own key, since Remove(this) names a different one.
void ControlPanel::OnDestroy() {
    WorldManager::OnAfterAllInitialization().Remove(this);
    InGameManager::OnFinishLevel().Remove(engine::HandlerKey(this, &kFirstLevelTag));
    InGameManager::OnStartLevel().Remove(this);
    if (auto* turns = InGameManager::TurnManager()) turns->OnTurnStart.Remove(this);
    SlingshotInputView::OnStartDrag().Remove(this);
    SlingshotInputView::OnRelease().Remove(this);
    PersonageActionModes::OnSetModePersonage().Remove(this);
    UnhookPersonage();
}

}  // namespace qel
