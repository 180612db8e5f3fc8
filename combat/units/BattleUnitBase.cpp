/*
 * Runs a unit's None, Idle and Battle states and keeps its target search, after-battle behaviour
 * and immortality in step with them. Findings of the search and the unit's death lead to SetState;
 * a hit only names a main target for the search, which then reports back through OnFoundTarget.
 * Initialization wires these callbacks once, at the latest on the first SetState. While an action
 * animation plays, animation events are muted and the after-battle behaviour is halted. OnDestroy
 * takes the subscriptions off again.
 */
#include "combat/units/BattleUnitBase.h"

#include "combat/animation/AnimatorHolder.h"
#include "combat/health/Health.h"
#include "combat/stats/Characteristics.h"
#include "combat/units/SearchTarget.h"
#include "combat/units/behaviour/AfterBattleBehaviourBase.h"
#include "combat/units/behaviour/AfterBattleBehaviourGoToStartPosition.h"
#include "core/data/EntitiesDataManager.h"
#include "core/registry/CacheComponents.h"
#include "core/registry/IDComponent.h"
#include "core/registry/SourceIdManager.h"

namespace qel {

namespace {
// All three fields at zero stand for "not read yet" in DamageComponent.
bool IsEmpty(const AutoAttackDamageComponent& c) {
    return c.Damage == 0 && c.DamageType == DamageType::None && c.AttackEffect == 0;
}
}  // namespace

SearchTarget* BattleUnitBase::SearchTarget() {
    // Looks through the children, inactive ones included, because templates put the search on a
    // child object. The type needs its full `::qel::` name, as this method's own name hides it;
    // the same holds for Health and Characteristics below.
    if (!searchTarget_) searchTarget_ = gameObject()->GetComponentInChildren<::qel::SearchTarget>(true);
    return searchTarget_.get();
}

Health* BattleUnitBase::Health() {
    if (!health_) health_ = CacheComponents::GetCachedComponent<::qel::Health>(gameObject());
    return health_.get();
}

Characteristics* BattleUnitBase::Characteristics() {
    if (!characteristics_) characteristics_ = CacheComponents::GetCachedComponent<::qel::Characteristics>(gameObject());
    return characteristics_.get();
}

void BattleUnitBase::Initialization() {
    if (initialized_) return;
    if (auto* h = Health()) {
        h->OnDeath.Add(this, [this](::qel::Health*) { OnDeath(); });
        h->OnChangeHealth.Add(this, [this](float change, engine::GameObject* own, engine::GameObject* source) {
            OnHit(change, own, source);
        });
    }
    // Set before the rest of the wiring: a callback fired during it may reach SetState, which
    // would otherwise start Initialization over again.
    initialized_ = true;
    animatorHolder_ = CacheComponents::GetCachedComponent<AnimatorHolder>(gameObject());
    if (auto* holder = animatorHolder_.get()) {
        // A replaced relay drops its subscribers; take the new one unless an action mutes us.
        holder->OnEventHandlerReset.Add(this, [this] {
            if (!actionAnimationNow_) SubscribeAnimationEvents();
        });
        SubscribeAnimationEvents();
    }
    UpdateCharacteristics();
    if (auto* stats = Characteristics())
        stats->OnUpdate.Add(this, [this](const std::vector<int>&) { UpdateCharacteristics(); });
    if (auto* search = SearchTarget())
        search->Initialization([this](::qel::Health* target) { OnFoundTarget(target); });
    afterBattleBehaviour_ = CacheComponents::GetCachedComponent<AfterBattleBehaviourBase>(gameObject());
    if (auto* behaviour = afterBattleBehaviour_.get()) {
        // While the after-battle work runs the unit has no main target and cannot be hurt;
        // OnEndWork or the start of a battle lifts that.
        behaviour->OnStartWork.Add(this, [this] {
            if (auto* s = SearchTarget()) s->ClearMainTarget();
            if (auto* h = Health()) h->SetImmortal(true);
        });
        behaviour->OnEndWork.Add(this, [this] {
            if (auto* h = Health()) h->SetImmortal(false);
            // The check keeps a unit in None, such as a dead one, from being brought back to Idle
            // when its work is stopped.
            if (state_ != BattleUnitState::None) SetState(BattleUnitState::Idle);
        });
    }
    attackEffectSourceData_ = SourceData(SourceIdManager::RegisterNewSource("AutoAttackEffect_"), Health(), false, 0);
}

void BattleUnitBase::OnFoundTarget(::qel::Health* target) {
    // Runs before the state changes, so OnFindTarget has dealt with the new target by the time
    // Battle starts. Swapping one target for another during a battle leaves the state alone.
    OnFindTarget(target);
    if (state_ == BattleUnitState::Battle && !target) SetState(BattleUnitState::Idle);
    if (state_ != BattleUnitState::Battle && target) SetState(BattleUnitState::Battle);
}

void BattleUnitBase::UpdateCharacteristics() {
    auto* holder = animatorHolder_.get();
    auto* stats = Characteristics();
    if (holder && stats) holder->SetAttackSpeed(stats->GetCharacteristic(11));
}

// Setting the current state again repeats its side effects; only the OnSetState event is held
// back. state_ is written first, so callbacks raised on the way already see the new state.
void BattleUnitBase::SetState(BattleUnitState state) {
    if (!initialized_) Initialization();
    const BattleUnitState previous = state_;
    state_ = state;
    auto* search = SearchTarget();
    auto* behaviour = afterBattleBehaviour_.get();
    auto* walkBack = dynamic_cast<AfterBattleBehaviourGoToStartPosition*>(behaviour);
    switch (state) {
        case BattleUnitState::None:
            // state_ is None by now, so an OnEndWork raised from here does not switch the unit to
            // Idle.
            if (behaviour) behaviour->StopWork();
            if (search) search->SetState(SearchTargetState::None);
            StopWork();
            break;
        case BattleUnitState::Idle:
            if (search) search->SetState(SearchTargetState::Search);
            if (previous == BattleUnitState::Battle) {
                // Walking back, the unit looks for nobody.
                if (walkBack && search) search->SetState(SearchTargetState::None);
                // During an action animation the work is not started here; OnStopActionAnimation
                // starts the walk back later.
                if (!actionAnimationNow_ && behaviour) behaviour->StartWork();
            }
            break;
        case BattleUnitState::Battle:
            // The battle may cut the after-battle work short, and the immortality it granted must
            // not last into the fight.
            if (auto* h = Health()) h->SetImmortal(false);
            if (behaviour) {
                behaviour->StopWork();
                // Acts as a leash: going too far from the start point ends the battle through
                // OnTooFar.
                if (walkBack) walkBack->StartCheckDistanceFromStartPoint([this] { OnTooFar(false); });
            }
            if (search) search->SetState(SearchTargetState::ActiveSearch);
            break;
    }
    if (state != previous) OnSetState.Invoke(state);
}

// Coming from Battle, SetState(Idle) already starts the walk back unless an action animation is
// playing. startBehaviour also covers the cases where it did not, and IsWork prevents a second
// start.
void BattleUnitBase::OnTooFar(bool startBehaviour) {
    SetState(BattleUnitState::Idle);
    // Must follow SetState, which may have just switched the search on for Idle.
    if (auto* s = SearchTarget()) s->SetState(SearchTargetState::None);
    OnFindTarget(nullptr);
    if (!startBehaviour) return;
    if (auto* b = afterBattleBehaviour_.get(); b && !b->IsWork()) b->StartWork();
}

// The flag backs up the unsubscribing: if the animation relay is replaced meanwhile, the reset
// handler sees it and does not subscribe again.
void BattleUnitBase::OnStartActionAnimation() {
    UnsubscribeAnimationEvents();
    actionAnimationNow_ = true;
    if (auto* b = afterBattleBehaviour_.get()) b->StopWork();
    OnActionAnimationState.Invoke(true);
}

void BattleUnitBase::OnStopActionAnimation() {
    SubscribeAnimationEvents();
    actionAnimationNow_ = false;
    if (auto* b = afterBattleBehaviour_.get()) {
        b->StopWork();
        // Only the walk back is taken up again; other behaviours stay stopped. In battle just its
        // distance check restarts, this time with OnTooFar(true), so that going too far also
        // starts the walk.
        if (auto* walkBack = dynamic_cast<AfterBattleBehaviourGoToStartPosition*>(b)) {
            if (state_ == BattleUnitState::Idle) {
                if (b->IsWork()) walkBack->StartCheckDistanceFromStartPoint([this] { OnTooFar(true); });
                else walkBack->StartWork();
            } else {
                walkBack->StartCheckDistanceFromStartPoint([this] { OnTooFar(true); });
            }
        }
    }
    OnActionAnimationState.Invoke(false);
}

void BattleUnitBase::OnHit(float damage, engine::GameObject* /*hitTarget*/, engine::GameObject* source) {
    // Losses arrive as negative changes: -12 from a source makes an idle unit turn on it, while a
    // heal of +5 is ignored. In battle the present target is kept.
    if (damage >= 0 || state_ == BattleUnitState::Battle || !source) return;
    SetMainTarget(CacheComponents::GetCachedComponent<::qel::Health>(source));
}

void BattleUnitBase::SetMainTarget(::qel::Health* targetHealth) {
    if (!targetHealth || targetHealth->IsDeath()) return;
    if (auto* s = SearchTarget()) s->SetMainTarget(targetHealth, MAIN_TARGET_TIME, true);
}

void BattleUnitBase::SetBattleSide(HealthType healthType) {
    if (auto* h = Health()) h->SetHealthType(healthType);
    if (auto* s = SearchTarget())
        s->targets = {healthType == HealthType::Ally ? HealthType::Enemy : HealthType::Ally};
}

const AutoAttackDamageComponent& BattleUnitBase::DamageComponent() {
    // Reads the entity on first use and keeps the result. If the entity is missing or its
    // component is all zero, the next call tries again.
    if (IsEmpty(damageComponent_)) {
        const int id = SceneObjectIDComponentExtension::GetID(gameObject());
        if (auto entity = EntitiesDataManager::GetEntity(id))
            damageComponent_ = EntityDataExtension::GetComponent<AutoAttackDamageComponent>(entity);
    }
    return damageComponent_;
}

std::pair<float, DamageType> BattleUnitBase::GetAutoAttackDamage() {
    const auto& c = DamageComponent();
    auto* stats = Characteristics();
    const float power = stats ? stats->GetCharacteristic(3) : 0;
    const float damage = static_cast<float>(c.Damage);
    // The characteristic is a percentage on top: a Damage of 40 with 25 gives 40 + 40 * 25 / 100 =
    // 50. Without stats the bonus is 0.
    return {damage + damage * power / 100, c.DamageType};
}

void BattleUnitBase::ReadAttackSpell() {
    const int id = SceneObjectIDComponentExtension::GetID(gameObject());
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(id);
    attackSpellId_ = entity ? EntityDataExtension::GetComponent<AutoAttackSpellComponent>(entity).SpellId : 0;
    // A spell id of 0 means no attack spell, and then no source is registered.
    if (attackSpellId_ != 0)
        spellAttackSourceData_ = SourceData(SourceIdManager::RegisterNewSource("UnitAutoAttack_"), Health(), false, 0);
}

void BattleUnitBase::SetCurrentTargetHealth(::qel::Health* health) { currentTarget_ = health; }

void BattleUnitBase::OnDeath() { SetState(BattleUnitState::None); }

void BattleUnitBase::OnAnimationEventCheck(const std::string& eventName) {
    if (!actionAnimationNow_) OnAnimationEvent(eventName);
}

void BattleUnitBase::SubscribeAnimationEvents() {
    auto* holder = animatorHolder_.get();
    auto* relay = holder ? holder->AnimationEventHandler() : nullptr;
    if (!relay) return;
    // Removing first keeps a single subscription however often this is called; two would deliver
    // each animation event twice.
    relay->OnEvent.Remove(this);
    relay->OnEvent.Add(this, [this](std::string name) { OnAnimationEventCheck(name); });
}

void BattleUnitBase::UnsubscribeAnimationEvents() {
    auto* holder = animatorHolder_.get();
    if (auto* relay = holder ? holder->AnimationEventHandler() : nullptr) relay->OnEvent.Remove(this);
}

void BattleUnitBase::OnDestroy() {
    // Uses the cached references rather than the accessors, so nothing is looked up while the
    // object is being torn down. Whatever is already gone is skipped.
    if (auto* h = health_.get()) {
        h->OnDeath.Remove(this);
        h->OnChangeHealth.Remove(this);
    }
    if (auto* stats = characteristics_.get()) stats->OnUpdate.Remove(this);
    if (auto* holder = animatorHolder_.get()) holder->OnEventHandlerReset.Remove(this);
    UnsubscribeAnimationEvents();
    if (auto* b = afterBattleBehaviour_.get()) {
        b->OnStartWork.Remove(this);
        b->OnEndWork.Remove(this);
    }
}

}  // namespace qel
