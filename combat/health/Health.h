#pragma once
// What makes a scene object damageable: hit points against a maximum from characteristic 1,
// every change passed through hit protection, immortality, resistance and the shield, the
// damage number, the damage and death events, regeneration and the optional save. It is
// also the unit's anchor (characteristics, effects, shield, caster, mover) and its side.
// ChangeHealth is the only way health changes; a dead unit ignores every change.
//
// A technical death (a scripted unit leaving) raises OnDeath only: no OnSomeDeath, no quest
// report, no bars. Templates carrying a Health are never poolable: set-up runs once, and a
// parked unit would come back dead.
#include "combat/health/IAbilityTarget.h"
#include "combat/health/IQuestTarget.h"
#include "combat/health/SourceData.h"
#include "core/data/CombatRecords.h"
#include "core/delay/DelayCallManager.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <string>
#include <utility>

namespace engine {
class ParticleSystem;
}

namespace qel {

class Characteristics;
class EffectReceiver;
class Shield;
class SpellCaster;
class MoveBase;
class HitProtection;
class HealthBar;
class HealthBarColor;
class InGamePersonage;
class Modificators;

class Health : public engine::Component, public IQuestTarget, public IAbilityTarget {
public:
    static constexpr int CHARACTERISTIC_ID = 1;
    static constexpr int REGEN_CHARACTERISTIC_ID = 4;
    static constexpr int PUSHING_POWER_ID = 5;
    static constexpr float AUTO_HEAL_DELAY = 3.5f;
    static constexpr float LOW_HEALTH = 0.35f;

    // Set on the template.
    bool autoHeal = false;
    bool regenerationOnTurn = false;
    engine::Ref<engine::GameObject> lowHealthIndicator;
    std::string saveKey;  // empty: not saved
    engine::Ref<engine::ParticleSystem> healEffect;
    engine::Ref<::qel::Modificators> modificators;
    bool nonTarget = false;
    engine::Ref<HealthBar> healthBar;
    engine::Ref<HealthBarColor> healthBarCanvas;
    bool reactOnHit = true;
    float UnitWidth = 1;
    float UnitHeight = 2;
    float GetInTargetDistanceMultiplier = 1;
    engine::Ref<::qel::EffectReceiver> effectReceiver;  // else found on the object or its children
    engine::Ref<::qel::Shield> shield;
    engine::Ref<::qel::SpellCaster> spellCaster;
    engine::Ref<MoveBase> move;
    engine::Ref<engine::GameObject> abilityHighlight;
    engine::Event<> OnDeathEditorEvent;

    engine::Event<Health*> OnStartNonTarget;
    engine::Event<Health*> OnEndNonTarget;
    engine::Event<> OnInitialization;
    engine::Event<Health*> OnDeath;
    engine::Event<Health*> OnDestroyHealth;
    // (change after resistance and shield, own object, source object or none)
    engine::Event<float, engine::GameObject*, engine::GameObject*> OnChangeHealth;
    // Any unit died by Death (entity id of its IDComponent).
    static engine::Event<Health*, int>& OnSomeDeath();
    // Any unit lost health: (unit, entity id, change, source object).
    static engine::Event<Health*, int, float, engine::GameObject*>& OnSomeDamaged();

    // Negative is damage, positive healing. Answers the real change and whether the unit is
    // dead after the call.
    std::pair<float, bool> ChangeHealth(float count, engine::GameObject* source, DamageType damageType, bool isCrit);
    void Death();
    void TechnicDeath();
    void RestoreHealth();
    void CheckHealth();
    void SetHealthType(::qel::HealthType healthType);
    void SetDeathState(bool isDeath);
    void SetAutoHealState(bool enabled) { autoHeal = enabled; }
    float GetDamageCount(float count, DamageType damageType);
    void Load();
    void Save();
    void ReceiveTestDamage() { ChangeHealth(-50, nullptr, DamageType::None, false); }

    bool Immortal() const { return immortal_; }
    void SetImmortal(bool value);
    bool NonTarget() const { return nonTarget; }
    void SetNonTarget(bool value);
    bool IsDeath() const { return isDeath_; }
    bool IsKilled() const { return isKilled_; }
    bool IsTechnicDeath() const { return isTechnicDeath_; }
    bool Initialized() const { return initialized_; }
    float CurrentHealth() const { return currentHealth_; }
    float MaxHealth();
    float HealthPercent() const { return healthPercent; }
    float healthPercent = 0;
    ::qel::HealthType HealthType() const { return healthType_; }
    engine::GameObject* LastHitSource() const { return lastHitSource_.get(); }
    bool IsPlayer() const { return false; }

    ::qel::Characteristics* Characteristics();
    ::qel::HitProtection* HitProtection() const { return hitProtection_.get(); }
    ::qel::Modificators* Modificators() const { return modificators.get(); }
    ::qel::EffectReceiver* EffectReceiver() const { return effectReceiver.get(); }
    ::qel::Shield* Shield() const { return shield.get(); }
    ::qel::SpellCaster* SpellCaster() const { return spellCaster.get(); }
    MoveBase* Move() const { return move.get(); }
    HealthBarColor* HealthBarView() const { return healthBarCanvas.get(); }

    // Quest target: "Kill" counts once killed.
    float GetEventValue(const std::string& eventName) const override;
    bool CanComplete(const std::string& eventName) const override;
    // Ability target.
    bool IsHighlighted() const override { return isHighlighted_; }
    void SetIsHighlighted(bool value) override { isHighlighted_ = value; }
    void AbilityHighlight(bool isHighlight) override;
    void ProgressTrackerSubscribeOnCompleteEvent(engine::HandlerKey key, std::function<void()> onComplete);
    void ProgressTrackerUnsubscribeOnCompleteEvent(engine::HandlerKey key);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnUpdateCharacteristics(const std::vector<int>& ids);
    void UpdateHealthPercent();
    void UpdateBars();
    void Regeneration();
    void OnTurnStart(InGamePersonage* personage);
    void SpawnDamageNumber(float delta, bool isCrit, DamageType damageType);

    engine::Ref<::qel::Characteristics> characteristics_;
    engine::Ref<::qel::HitProtection> hitProtection_;
    engine::Ref<engine::GameObject> lastHitSource_;
    ::qel::HealthType healthType_ = ::qel::HealthType::None;
    float regenerationValue_ = 0;
    float currentHealth_ = 0;
    bool initialized_ = false;
    bool isDeath_ = false;
    bool isKilled_ = false;
    bool isTechnicDeath_ = false;
    bool immortal_ = false;
    bool isHighlighted_ = false;
    bool turnHooked_ = false;
    DelayCallManager::DelayCallData autoHealDelay_;
};

}  // namespace qel
