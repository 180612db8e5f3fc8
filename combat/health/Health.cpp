/*
 * Holds a unit's current health and carries each change through to its consequences. ChangeHealth
 * is the main path: protection, resistance and shield reduce the amount, the result is clamped,
 * then numbers, listeners, bars and finally Death follow. The current value and healthPercent are
 * kept in step, because a new maximum or a loaded save rebuilds the value from the fraction. Awake
 * hooks the unit to stats, saving, turns and the second tick, and OnDestroy undoes those hooks.
 */
#include "combat/health/Health.h"

#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/turns/TurnManager.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/effects/EffectsManager.h"
#include "combat/health/ColliderAccess.h"
#include "combat/health/Shield.h"
#include "combat/spells/SpellCaster.h"
#include "combat/stats/Characteristics.h"
#include "combat/units/MoveBase.h"
#include "combat/views/DamageView.h"
#include "combat/views/HealthBar.h"
#include "combat/views/HealthBarColor.h"
#include "combat/views/HitProtection.h"
#include "core/app/ApplicationLoader.h"
#include "core/frame/DelegateExtensions.h"
#include "core/frame/FrameUpdateEvent.h"
#include "core/pool/PrefabsManager.h"
#include "core/registry/CacheComponents.h"
#include "core/registry/IDComponent.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/render/Renderers.h"
#include "progression/QuestManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qel {
namespace {

// One instance lives in engine::Global and is shared by all Health components, so a listener can
// follow every unit without subscribing to each.
struct HealthEvents {
    engine::Event<Health*, int> onSomeDeath;
    engine::Event<Health*, int, float, engine::GameObject*> onSomeDamaged;
};

// A fraction read back from the save file, which the player can edit: NaN counts as
// absent, anything else is kept inside [0, 1].
std::optional<float> SavedFraction(const std::string& key) {
    if (!SaveLoadDataManager::Contains(key)) return std::nullopt;
    float f = SaveLoadDataManager::Load<float>(key);
    // This test must come before the clamp, which would let NaN through because its comparisons
    // are all false.
    if (std::isnan(f)) return std::nullopt;
    return std::clamp(f, 0.0f, 1.0f);
}

// The unit's animator, when it has one.
engine::Animator* AnimatorOf(engine::GameObject* go) {
    auto* holder = CacheComponents::GetCachedComponent<AnimatorHolder>(go);
    return holder ? holder->Animator() : nullptr;
}

}  // namespace

engine::Event<Health*, int>& Health::OnSomeDeath() { return engine::Global<HealthEvents>().onSomeDeath; }
engine::Event<Health*, int, float, engine::GameObject*>& Health::OnSomeDamaged() {
    return engine::Global<HealthEvents>().onSomeDamaged;
}

::qel::Characteristics* Health::Characteristics() {
    // The component is looked up on first use and remembered; while none is found, each call tries
    // again.
    if (!characteristics_) characteristics_ = CacheComponents::GetCachedComponent<::qel::Characteristics>(gameObject());
    return characteristics_.get();
}

// A unit without characteristics has a maximum of 0, a case UpdateHealthPercent has to guard its
// division against.
float Health::MaxHealth() {
    auto* c = Characteristics();
    return c ? c->GetCharacteristic(CHARACTERISTIC_ID) : 0.0f;
}

void Health::Awake() {
    if (GetInTargetDistanceMultiplier == 0) engine::Log::Error("GetInTargetDistanceMultiplier == 0");
    // References already set are kept; the search covers inactive children too and just fills the
    // gaps.
    if (!effectReceiver) effectReceiver = gameObject()->GetComponentInChildren<::qel::EffectReceiver>(true);
    if (!spellCaster) spellCaster = gameObject()->GetComponentInChildren<::qel::SpellCaster>(true);
    if (!move) move = GetComponent<MoveBase>();
    auto* characteristics = Characteristics();
    if (!characteristics) {
        engine::Log::Error("[Health] => {} has no Characteristics", gameObject()->name());
    } else {
        characteristics->OnUpdate.Add(engine::HandlerKey(this),
                                      [this](const std::vector<int>& ids) { OnUpdateCharacteristics(ids); });
        regenerationValue_ = characteristics->GetCharacteristic(REGEN_CHARACTERISTIC_ID);
    }
    // Units without a save key start full and are not saved. With a key, Load runs first, so the
    // save handler is added once there is a state worth writing.
    if (saveKey.empty()) {
        RestoreHealth();
    } else {
        Load();
        ApplicationLoader::SaveEvent().Add(engine::HandlerKey(this), [this] { Save(); });
    }
    const float max = MaxHealth();
    if (auto* bar = healthBar.get()) bar->SetMaxValue(max);
    if (auto* bar = healthBarCanvas.get()) bar->SetMaxValue(max);
    if (auto* turns = InGameManager::TurnManager()) {
        turns->OnTurnStart.Add(engine::HandlerKey(this), [this](InGamePersonage* p) { OnTurnStart(p); });
        // The flag lets OnDestroy skip the turn manager when this unit did not subscribe to it.
        turnHooked_ = true;
    }
    // Regeneration runs on one clock or the other: the second tick is hooked just for units that
    // do not regenerate per turn, and OnTurnStart checks the same flag.
    if (!regenerationOnTurn) FrameUpdateEvent::OnSecondTick.Add(engine::HandlerKey(this), [this] { Regeneration(); });
    // Rebuilds the value from the fraction that RestoreHealth or Load has just set: 0.4 with a
    // maximum of 200 gives 80. It must therefore come after them.
    OnUpdateCharacteristics({CHARACTERISTIC_ID});
    hitProtection_ = CacheComponents::GetCachedComponent<::qel::HitProtection>(gameObject());
    // Set before the event so that a listener asking about it already sees the unit as ready.
    initialized_ = true;
    OnInitialization.Invoke();
}

void Health::OnDestroy() {
    FrameUpdateEvent::OnSecondTick.Remove(engine::HandlerKey(this));
    ApplicationLoader::SaveEvent().Remove(engine::HandlerKey(this));
    if (turnHooked_)
        if (auto* turns = InGameManager::TurnManager()) turns->OnTurnStart.Remove(engine::HandlerKey(this));
    // The stored reference is used rather than Characteristics(), which could start a new lookup
    // during destruction.
    if (auto* c = characteristics_.get()) c->OnUpdate.RemoveOwner(this);
    autoHealDelay_.Cancel();
    autoHealDelay_ = {};
    EffectsManager::ForgetCaster(this);
    OnDestroyHealth.Invoke(this);
}

// The characteristic is read as a percentage to take off: a Physic hit of -40 against a value of
// 25 becomes -30. Other damage types, and units without characteristics, leave the count
// unchanged.
float Health::GetDamageCount(float count, DamageType damageType) {
    auto* c = Characteristics();
    float factor = 1;
    if (c && damageType == DamageType::Physic) factor = 1 - c->GetCharacteristic(16) / 100;
    if (c && damageType == DamageType::Magic) factor = 1 - c->GetCharacteristic(15) / 100;
    return count * factor;
}

// Negative counts damage and positive ones heal. The result holds the change that really took
// place and whether the unit is now dead; a unit that was dead already returns zero and false.
std::pair<float, bool> Health::ChangeHealth(float count, engine::GameObject* source, DamageType damageType,
                                            bool isCrit) {
    if (isDeath_) return {0.0f, false};
    if (count < 0) {
        auto* protection = hitProtection_.get();
        // Hit protection is tested before immortality, so an immortal unit spends its charges too.
        // A protected hit goes on with a count of 0, which still reaches the listeners and
        // restarts the auto-heal wait, whereas an immortal one returns at once.
        if (protection && protection->CurrentCount() >= 1) {
            protection->RemoveHitProtection(1);
            count = 0;
        } else if (immortal_) {
            return {0.0f, false};
        }
    }
    float amount = GetDamageCount(count, damageType);
    auto* sh = shield.get();
    if (amount < 0 && sh && sh->CurrentShieldCapacity() != 0) {
        // The remainder is worked out before the shield is updated, since that changes the
        // capacity. With 30 capacity, a hit of -50 leaves -20 for health, and a hit of -20 gives
        // 10, which the clamp turns into 0.
        const float r = amount + sh->CurrentShieldCapacity();
        sh->UpdateShieldCapacity(amount);
        amount = std::clamp(r, -2147483648.0f, 0.0f);
    }
    const float old = currentHealth_;
    float next = old + amount;
    // After clamping, delta can be smaller than amount: at 10 health, an amount of -25 gives a
    // delta of -10, and healing at full health gives 0.
    next = next < 0 ? 0 : std::min(next, MaxHealth());
    const float delta = next - old;
    currentHealth_ = next;

    if (delta != 0) SpawnDamageNumber(delta, isCrit, damageType);
    if (delta > 0) {
        if (auto* fx = healEffect.get()) fx->Play();
    } else if (delta < 0) {
        // The flinch is played just for a source whose own pushing power is not zero.
        if (reactOnHit && source) {
            auto* sourceStats = CacheComponents::GetCachedComponent<::qel::Characteristics>(source);
            if (sourceStats && sourceStats->GetCharacteristic(PUSHING_POWER_ID) != 0)
                if (auto* animator = AnimatorOf(gameObject())) animator->SetTrigger("Hitted");
        }
        OnSomeDamaged().Invoke(this, SceneObjectIDComponentExtension::GetID(gameObject()), delta, source);
    }
    lastHitSource_ = source;
    // Listeners get the amount left after resistance and shield, not the clamped delta. The call
    // comes before Death so that they know the last source by the time the death events fire.
    OnChangeHealth.Invoke(amount, gameObject(), source);
    UpdateBars();
    UpdateHealthPercent();
    if (currentHealth_ <= 0) Death();
    // Each change that gets this far cancels the pending auto-heal, and a surviving unit starts
    // the wait afresh below. A death leaves none pending.
    autoHealDelay_.Cancel();
    autoHealDelay_ = {};
    if (isDeath_) return {delta, true};
    if (autoHeal) {
        engine::Ref<Health> self(this);
        autoHealDelay_ = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
            [self] {
                if (auto* h = self.get()) h->RestoreHealth();
            },
            AUTO_HEAL_DELAY));
    }
    return {delta, false};
}

void Health::SpawnDamageNumber(float delta, bool isCrit, DamageType damageType) {
    auto* prefab = PrefabsManager::Instantiate(DamageView::kTemplateId);
    if (!prefab) return;
    auto* view = prefab->GetComponent<DamageView>();
    if (!view) {
        engine::Log::Error("[Health] => the damage number template has no DamageView");
        PrefabsManager::Destroy(prefab->gameObject(), 0);
        return;
    }
    // Flooring rounds towards the larger loss and the smaller gain: -12.5 shows as -13, a heal of
    // 12.5 as 12.
    view->StartAnimation(static_cast<int>(std::floor(delta)), transform()->position(), isCrit, damageType);
}

void Health::UpdateBars() {
    if (auto* bar = healthBar.get()) bar->UpdateValue(currentHealth_);
    if (auto* bar = healthBarCanvas.get()) bar->UpdateValue(currentHealth_);
}

void Health::Death() {
    // The guard makes the death events fire once, however many callers find health at zero.
    if (isDeath_) return;
    isTechnicDeath_ = false;
    currentHealth_ = 0;
    // Set before any event, so listeners already find the unit dead and its colliders off.
    SetDeathState(true);
    isKilled_ = true;
    if (auto* bar = healthBar.get()) bar->Hide(0, true);
    if (auto* bar = healthBarCanvas.get()) bar->Hide(0, true);
    // A death listener may destroy this unit, so the reference is checked after each round of
    // listeners before members are touched again.
    engine::Ref<Health> self(this);
    DelegateExtensions::SafeInvoke(OnDeath, this);
    if (!self) return;
    DelegateExtensions::SafeInvoke(OnSomeDeath(), this, SceneObjectIDComponentExtension::GetID(gameObject()));
    if (!self) return;
    QuestEvents kill;
    kill.EventName = "Kill";
    QuestManager::Event(kill, gameObject(), 1);
    // Progress trackers listen here; isKilled_ is already set, so GetEventValue answers 1 when
    // they ask.
    OnDeathEditorEvent.Invoke();
    if (auto* animator = AnimatorOf(gameObject())) animator->SetTrigger("Death");
}

// Removes the unit without counting it as a kill: OnDeath fires, but the shared death event, the
// quest event and isKilled_ are left out. The technical flag is up just while OnDeath runs, so its
// listeners can tell the two deaths apart.
void Health::TechnicDeath() {
    if (isDeath_) return;
    isTechnicDeath_ = true;
    SetDeathState(true);
    DelegateExtensions::SafeInvoke(OnDeath, this);
    isTechnicDeath_ = false;
    PrefabsManager::Destroy(gameObject(), 0);
}

void Health::CheckHealth() {
    if (currentHealth_ <= 0) Death();
}

// The unit's own collider and the receiver's are switched together, so the unit stops or starts
// being found by both routes at once.
void Health::SetDeathState(bool isDeath) {
    ColliderAccess::SetEnabled(ColliderAccess::OnObject(gameObject()), !isDeath);
    isDeath_ = isDeath;
    if (auto* r = effectReceiver.get()) {
        if (isDeath)
            r->DisableCollider();
        else
            r->EnableCollider();
    }
}

// Listeners are told the full maximum as the change, not the missing part, and a null source. A
// dead unit stays dead, since isDeath_ is not touched.
void Health::RestoreHealth() {
    const float max = MaxHealth();
    currentHealth_ = max;
    UpdateHealthPercent();
    OnChangeHealth.Invoke(max, gameObject(), nullptr);
    UpdateBars();
}

void Health::UpdateHealthPercent() {
    const float max = MaxHealth();
    // With a maximum of 0 the last fraction is kept, so it is still there to rebuild the value
    // from when a real maximum arrives.
    if (max != 0) healthPercent = currentHealth_ / max;
    if (auto* indicator = lowHealthIndicator.get()) indicator->SetActive(healthPercent < LOW_HEALTH);
}

void Health::OnUpdateCharacteristics(const std::vector<int>& ids) {
    auto has = [&](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    // A dead unit ignores every change; its effects leaving on death must not bring its bar back.
    if (has(CHARACTERISTIC_ID) && !isDeath_) {
        const float max = MaxHealth();
        // Keeps the fraction rather than the points: at half health, a maximum rising from 100 to
        // 150 moves the value from 50 to 75.
        currentHealth_ = max * healthPercent;
        if (auto* bar = healthBarCanvas.get()) {
            bar->SetMaxValue(max);
            bar->UpdateValue(currentHealth_);
        }
    }
    if (has(REGEN_CHARACTERISTIC_ID))
        if (auto* c = Characteristics()) regenerationValue_ = c->GetCharacteristic(REGEN_CHARACTERISTIC_ID);
}

void Health::Regeneration() {
    // A negative rate is ignored here, since passing it on would make ChangeHealth treat it as
    // damage.
    if (isDeath_ || regenerationValue_ <= 0) return;
    ChangeHealth(regenerationValue_, nullptr, DamageType::None, false);
    UpdateBars();
    UpdateHealthPercent();
}

void Health::OnTurnStart(InGamePersonage* personage) {
    if (!regenerationOnTurn || !personage) return;
    // The event fires for whichever personage begins its turn, so the unit acts just when that is
    // the one on its own object.
    if (personage == GetComponent<InGamePersonage>()) Regeneration();
}

void Health::SetHealthType(::qel::HealthType healthType) {
    healthType_ = healthType;
    // The tag follows the type, with everything other than Ally tagged as an enemy.
    gameObject()->setTag(healthType == ::qel::HealthType::Ally ? "Ally" : "Enemy");
}

// Shares its two events with SetNonTarget, so listeners treat an immortal unit as one not to be
// targeted. Setting the same value again raises nothing.
void Health::SetImmortal(bool value) {
    if (immortal_ == value) return;
    immortal_ = value;
    if (value)
        OnStartNonTarget.Invoke(this);
    else
        OnEndNonTarget.Invoke(this);
}

// Unlike immortality, this flag is not looked at in ChangeHealth, so a hit that does arrive still
// hurts.
void Health::SetNonTarget(bool value) {
    if (nonTarget == value) return;
    nonTarget = value;
    if (value)
        OnStartNonTarget.Invoke(this);
    else
        OnEndNonTarget.Invoke(this);
}

void Health::Save() {
    if (saveKey.empty()) return;
    SaveLoadDataManager::Save(saveKey + "_Percent", healthPercent);
    SaveLoadDataManager::Save(saveKey + "_Value", currentHealth_);
}

void Health::Load() {
    // The fraction decides: when it is absent or NaN the unit starts full, and otherwise it holds
    // even if the maximum has changed since the save.
    auto fraction = SavedFraction(saveKey + "_Percent");
    if (!fraction) {
        RestoreHealth();
        return;
    }
    healthPercent = *fraction;
    // The value follows from the fraction once the maximum is known (set-up step after this).
    currentHealth_ = MaxHealth() * healthPercent;
}

float Health::GetEventValue(const std::string& eventName) const {
    return eventName == "Kill" && isKilled_ ? 1.0f : 0.0f;
}

// Stays true for names other than Kill, and for Kill until a real death sets isKilled_.
bool Health::CanComplete(const std::string& eventName) const { return !(eventName == "Kill" && isKilled_); }

void Health::AbilityHighlight(bool isHighlight) {
    isHighlighted_ = isHighlight;
    if (auto* h = abilityHighlight.get()) h->SetActive(isHighlight);
}

// The key must be the one later passed to the unsubscribe call, which removes the handler by it.
void Health::ProgressTrackerSubscribeOnCompleteEvent(engine::HandlerKey key, std::function<void()> onComplete) {
    OnDeathEditorEvent.Add(key, std::move(onComplete));
}

void Health::ProgressTrackerUnsubscribeOnCompleteEvent(engine::HandlerKey key) { OnDeathEditorEvent.Remove(key); }

}  // namespace qel
