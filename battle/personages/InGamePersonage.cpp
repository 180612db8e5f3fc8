/*
 * Caches the soldier's sibling components once in Initialization, then passes turn starts and ends
 * on to them. Each use goes through get(), so a component that is absent is skipped. The handler
 * on the stats' update event is keyed by this object: Initialization adds it and OnDestroy takes
 * it off.
 */
#include "battle/personages/InGamePersonage.h"

#include "battle/abilities/Abilities.h"
#include "battle/actions/PersonageActionModes.h"
#include "battle/actions/PersonageThrowManager.h"
#include "battle/movement/TrenchMoveComponent.h"
#include "battle/trenches/OnTrenchObject.h"
#include "combat/health/Health.h"
#include "combat/spells/SpellCaster.h"
#include "combat/stats/Characteristics.h"
#include "engine/World.h"

namespace qel {

bool InGamePersonage::IsDead() const {
    // Health is found in Initialization, so a personage that has not been initialised also reads
    // as dead.
    auto* health = health_.get();
    return !health || health->IsDeath();
}

void InGamePersonage::Initialization(const PersonageConfig& config, const std::string& uniqueId) {
    TeamId = config.TeamId;
    abilities_ = GetComponent<::qel::Abilities>();
    moveComponent_ = GetComponent<TrenchMoveComponent>();
    trenchObject_ = GetComponent<OnTrenchObject>();
    modes_ = GetComponent<PersonageActionModes>();
    health_ = GetComponent<::qel::Health>();
    throwManager_ = GetComponent<PersonageThrowManager>();
    spellCaster_ = GetComponentInChildren<::qel::SpellCaster>(true);
    // Team 0 is the ally side; any other id is marked as enemy.
    if (auto* health = health_.get()) health->SetHealthType(TeamId == 0 ? HealthType::Ally : HealthType::Enemy);
    UniqueId = uniqueId;
    if (auto* abilities = abilities_.get()) abilities->Initialization(config.AvailableAbilities, config.PersonageId, uniqueId);
    if (auto* health = health_.get())
        if (auto* stats = health->Characteristics()) {
            // Removing first keeps a repeated Initialization from leaving two handlers that would
            // both refresh the abilities.
            stats->OnUpdate.Remove(engine::HandlerKey(this));
            stats->OnUpdate.Add(engine::HandlerKey(this), [this](const std::vector<int>&) {
                if (auto* abilities = abilities_.get()) abilities->UpdateAbilities();
            });
        }
}

void InGamePersonage::OnMyTurn() {
    // Mode and walker are set before the event, so listeners see a soldier already prepared for
    // its turn.
    if (auto* modes = modes_.get()) modes->SetMode(PersonageActionModeType::ThrowAbility);
    if (auto* walker = moveComponent_.get()) walker->OnMyTurn();
    OnMyTurnAction.Invoke(this);
}

void InGamePersonage::OnEndTurn() {
    if (auto* modes = modes_.get()) modes->SetMode(PersonageActionModeType::None);
    OnEndTurnAction.Invoke(this);
}

void InGamePersonage::OnDestroy() {
    // The handler captured a bare this, so it must not outlive the object.
    if (auto* health = health_.get())
        if (auto* stats = health->Characteristics()) stats->OnUpdate.Remove(engine::HandlerKey(this));
}

}  // namespace qel
