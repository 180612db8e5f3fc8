#pragma once
// One soldier of a team in a battle: ties together its health, action modes, shell throwing,
// abilities, spell caster, trench walker and place on a trench, and answers the turn
// service at the start and end of its turn.
#include "battle/personages/PersonageConfig.h"
#include "battle/turns/ITurnWait.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <string>

namespace qel {

class Abilities;
class Health;
class OnTrenchObject;
class PersonageActionModes;
class PersonageThrowManager;
class SpellCaster;
class TrenchMoveComponent;

class InGamePersonage : public engine::Component, public ITurnWait {
public:
    int TeamId = 0;
    std::string UniqueId;
    bool IsAIPlayer = false;  // set by the AI player for the personages it drives

    engine::Event<InGamePersonage*> OnMyTurnAction;
    engine::Event<InGamePersonage*> OnEndTurnAction;

    ::qel::Health* Health() const { return health_.get(); }
    PersonageActionModes* Modes() const { return modes_.get(); }
    PersonageThrowManager* ThrowManager() const { return throwManager_.get(); }
    ::qel::Abilities* Abilities() const { return abilities_.get(); }
    ::qel::SpellCaster* SpellCaster() const { return spellCaster_.get(); }
    TrenchMoveComponent* MoveComponent() const { return moveComponent_.get(); }
    OnTrenchObject* TrenchObject() const { return trenchObject_.get(); }
    engine::GameObject* GetSceneObject() const override { return gameObject(); }
    // Dead, or its object gone.
    bool IsDead() const;

    void Initialization(const PersonageConfig& config, const std::string& uniqueId);
    // Throw mode with the base shell in hand, move points refilled.
    void OnMyTurn() override;
    // Mode None: drops an unthrown shell, ends targeting, hides the walking targets.
    void OnEndTurn() override;

    void OnDestroy() override;

private:
    engine::Ref<::qel::Health> health_;
    engine::Ref<PersonageActionModes> modes_;
    engine::Ref<PersonageThrowManager> throwManager_;
    engine::Ref<::qel::Abilities> abilities_;
    engine::Ref<::qel::SpellCaster> spellCaster_;
    engine::Ref<TrenchMoveComponent> moveComponent_;
    engine::Ref<OnTrenchObject> trenchObject_;
};

}  // namespace qel
