/*
 * Takes a unit's spell from request to delivery and keeps its cooldowns and one pending animated
 * cast. A spell with an animation name goes from StartCastSpellWithAnimation through a wait for an
 * animator state to SpellCastAction; then a Hit event or an action's callback reaches
 * CastCurrentSpellCast, and AfterCastAction closes it. A spell without one goes straight to
 * CastSpell, which picks a strategy by attack type and takes cooldown and mana after the delivery
 * was accepted. Callbacks can end the pending cast midway, so its pointer is compared again before
 * the work goes on.
 */
#include "combat/spells/SpellCaster.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <utility>

#include "combat/actions/ActionsManager.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/auras/AuraHolder.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/effects/EffectsManager.h"
#include "combat/health/Health.h"
#include "combat/health/Mana.h"
#include "combat/spells/SpellCasterAura.h"
#include "combat/spells/SpellCasterBounce.h"
#include "combat/spells/SpellCasterMultiTarget.h"
#include "combat/spells/SpellCasterNone.h"
#include "combat/spells/SpellCasterSingle.h"
#include "combat/spells/SpellCasterTargetSplash.h"
#include "combat/spells/SpellCasterZone.h"
#include "combat/spells/SpellDataExtensions.h"
#include "combat/spells/SpellRegistryObjects.h"
#include "combat/stats/Characteristics.h"
#include "combat/targets/SpellTarget.h"
#include "combat/triggers/TriggerHolder.h"
#include "combat/units/BattleUnitBase.h"
#include "combat/units/MoveBase.h"
#include "combat/zones/SpellZone.h"
#include "core/app/ApplicationLoader.h"
#include "core/pool/PrefabComponent.h"
#include "core/pool/PrefabsManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace qel {

namespace {

// One static set serves every caster, so anything a strategy stored would be shared between units;
// the caster is handed in with each call instead.
struct Strategies {
    SpellCasterNone none;
    SpellCasterSingle single;
    SpellCasterBounce bounce;
    SpellCasterMultiTarget multiTarget;
    SpellCasterAura aura;
    SpellCasterZone zone;
    SpellCasterTargetSplash targetSplash;
};

// The mana belongs to the source of the damage, which need not be this caster's own unit. Without
// a source health the result is null, and the mana checks then let the cast through unpaid.
Mana* SourceMana(const SourceData& sourceData) {
    Health* h = sourceData.SourceHealth.get();
    return h ? h->gameObject()->GetComponent<Mana>() : nullptr;
}

}  // namespace

// Null means that no delivery exists for the type; CastSpell logs that and refuses the cast.
SpellCasterBase* SpellCaster::Strategy(SpellAttackType type) {
    static Strategies s;
    switch (type) {
        case SpellAttackType::None: return &s.none;
        case SpellAttackType::Single: return &s.single;
        case SpellAttackType::Bounce: return &s.bounce;
        case SpellAttackType::MultiTarget: return &s.multiTarget;
        case SpellAttackType::Aura: return &s.aura;
        case SpellAttackType::Zone: return &s.zone;
        case SpellAttackType::TargetSplash: return &s.targetSplash;
        case SpellAttackType::Splash: return nullptr;
    }
    return nullptr;
}

// A fraction is cut off, so a cost of 7.9 becomes 7, both for the check and for the payment.
int SpellCaster::ManaCost(const SpellData& spellData, bool isAuraTick) {
    return static_cast<int>(isAuraTick ? spellData.ManaCostPerTick : spellData.ManaCostUse);
}

bool SpellCaster::IsEnoughMana(float manaCount, Mana* mana) {
    if (manaCount == 0) return true;
    if (!mana) return true;  // a source without a pool pays nothing
    return manaCount <= mana->CurrentMana();
}

// Takes the whole cost or nothing: when the pool is short it is left unchanged and the answer is
// false.
bool SpellCaster::TrySpendMana(float manaCount, Mana* mana) {
    if (!mana) return true;
    if (manaCount > mana->CurrentMana()) return false;
    mana->ChangeValue(-manaCount);
    return true;
}

// Without CastOnlyIfHasTarget, the types None, Splash and Aura pass with a null target, and so
// does a Zone that is not placed at the target's position. The other cases, and every type once
// the flag is set, need an available target.
bool SpellCaster::CanUseThisTarget(const SpellTarget* target, const SpellData& spellData) {
    if (!spellData.CastOnlyIfHasTarget) {
        switch (spellData.AttackType) {
            case SpellAttackType::None:
            case SpellAttackType::Splash:
            case SpellAttackType::Aura: return true;
            case SpellAttackType::Zone:
                if (spellData.SpellZoneData.GetSpellZonePosition() != SpellZonePosition::TargetPosition) return true;
                break;
            default: break;
        }
    }
    return target && target->IsAvailableTarget();
}

// The value is a fraction added to 1, despite its name: 0.5 gives 1.5, and 100 or more gives 101.
// Below -0.9 the result is held at 0.1, so the speed does not reach zero or turn negative.
float SpellCaster::CastSpeed(float animationSpeedUpPercent) {
    if (animationSpeedUpPercent < -0.9f) return 0.1f;
    return 1 + std::min(animationSpeedUpPercent, 100.f);
}

engine::Transform* SpellCaster::SpellStartTransform() const {
    return spellStartTransform ? spellStartTransform->transform() : gameObject()->transform();
}

std::any SpellCaster::GetAdditionalData(int spellId) const {
    if (!SpellRegistryObjects) return {};
    return SpellRegistryObjects->GetAdditionalDataForSpell(spellId);
}

void SpellCaster::RemoveEffectOrAuraBySourceId(const std::string& sourceId) {
    if (casterHealth_ && casterHealth_->EffectReceiver()) casterHealth_->EffectReceiver()->RemoveEffects(sourceId, true);
    if (auraHolder) auraHolder->RemoveAurasBySourceId(sourceId);
}

void SpellCaster::PlaySpellSound(const std::string& soundName) {
    SoundManager::PlayOptions o;
    o.cooldawn = 0.05f;
    o.position = transform()->position();
    SoundManager::PlaySound(soundName, o);
}

// --- cooldowns ---

float SpellCaster::GetLeftCoolDownTime(int spellId) const {
    // coolDownIds_ and coolDowns_ are parallel: entry i of one belongs to entry i of the other, so
    // they must grow and shrink together. An id not found answers 0, which callers read as ready.
    for (std::size_t i = 0; i < coolDownIds_.size(); ++i)
        if (coolDownIds_[i] == spellId) return coolDowns_[i];
    return 0;
}

// The reduction divides the time and does not subtract from it: 10 s with a reduction of 25 gives
// 10 / 1.25 = 8 s, and 100 gives 5 s. A spell that is still cooling keeps its running time, which
// also keeps its id from being listed twice.
void SpellCaster::AddCoolDown(int spellId, const SpellData& spellData) {
    if (spellData.Cooldown == 0 || GetLeftCoolDownTime(spellId) > 0) return;
    float reduction = 0;
    if (casterHealth_ && casterHealth_->Characteristics())
        reduction = casterHealth_->Characteristics()->GetCharacteristic(COOLDOWN_REDUCTION_ID);
    coolDownIds_.push_back(spellId);
    coolDowns_.push_back(spellData.Cooldown / (1 + reduction / 100));
}

// The entries are dropped silently: OnEndCooldown is not invoked for them.
void SpellCaster::RemoveAllCooldowns() {
    coolDownIds_.clear();
    coolDowns_.clear();
}

void SpellCaster::Save() {
    if (saveKey.empty()) return;
    SaveLoadDataManager::Save(saveKey + "coolDownIds", coolDownIds_);
    SaveLoadDataManager::Save(saveKey + "coolDowns", coolDowns_);
}

void SpellCaster::Load() {
    RemoveAllCooldowns();
    const std::string idsKey = saveKey + "coolDownIds", timesKey = saveKey + "coolDowns";
    if (!SaveLoadDataManager::Contains(idsKey) || !SaveLoadDataManager::Contains(timesKey)) return;
    auto ids = SaveLoadDataManager::Load<std::vector<int>>(idsKey);
    auto times = SaveLoadDataManager::Load<std::vector<float>>(timesKey);
    // Lists of different lengths can't be paired, so the caster starts with no cooldowns.
    if (ids.size() != times.size()) return;
    // The file is the player's to edit: no entry outlasts the spell's own cooldown.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        float t = times[i];
        // isfinite is needed besides the sign test, because a NaN would fail t <= 0 and get in. An
        // id that is already loaded is skipped, so the first of two duplicates stays.
        if (!std::isfinite(t) || t <= 0 || GetLeftCoolDownTime(ids[i]) > 0) continue;
        auto data = SpellDataExtensions::GetModifiedSpellData(ids[i], casterHealth_ ? casterHealth_->Modificators() : nullptr);
        if (data.Cooldown <= 0) continue;
        coolDownIds_.push_back(ids[i]);
        // A saved time of 12 s for a spell with an 8 s cooldown is loaded as 8 s. The reduction is
        // not applied again, since AddCoolDown already worked it into the time that was saved.
        coolDowns_.push_back(std::min(t, data.Cooldown));
    }
}

// --- lifecycle ---

void SpellCaster::Awake() {
    // Found first, because the animator and the unit are looked up on its object and Load reads
    // its modifiers.
    casterHealth_ = GetComponentInParent<Health>(true);
    if (casterHealth_) {
        casterHealth_->OnDeath.Add(this, [this](Health* h) { OnCasterDeath(h); });
        animatorHolder_ = casterHealth_->gameObject()->GetComponent<AnimatorHolder>();
        battleUnitBase_ = casterHealth_->gameObject()->GetComponent<BattleUnitBase>();
    }
    // A unit that goes Idle while a cast is pending ends that cast, delivered or not.
    if (battleUnitBase_)
        battleUnitBase_->OnSetState.Add(this, [this](BattleUnitState state) {
            if (state == BattleUnitState::Idle && currentSpellCast_) AfterCastAction();
        });
    if (animatorHolder_) {
        // The event handler can be replaced, so the subscription is renewed at each reset as well
        // as made now.
        animatorHolder_->OnEventHandlerReset.Add(this, [this] { SubscribeHandler(); });
        SubscribeHandler();
    }
    triggerHolder_ = GetComponent<::qel::TriggerHolder>();
    // A holder that is already set is kept; otherwise the search starts at the parent, so it also
    // reaches this object's siblings.
    if (!auraHolder) {
        engine::Transform* parent = transform()->parent();
        if (parent) auraHolder = parent->gameObject()->GetComponentInChildren<::qel::AuraHolder>(true);
    }
    if (!saveKey.empty()) {
        Load();
        ApplicationLoader::SaveEvent().Add(this, [this] { Save(); });
        saveHooked_ = true;
    }
}

// The handlers added in Awake and SubscribeHandler capture this, so they are taken off here under
// the same key. saveHooked_ records whether the save event was joined at all.
void SpellCaster::OnDestroy() {
    if (saveHooked_) ApplicationLoader::SaveEvent().Remove(this);
    if (casterHealth_) casterHealth_->OnDeath.Remove(this);
    if (battleUnitBase_) battleUnitBase_->OnSetState.Remove(this);
    if (animatorHolder_) {
        animatorHolder_->OnEventHandlerReset.Remove(this);
        if (auto* handler = animatorHolder_->AnimationEventHandler()) handler->OnEvent.Remove(this);
    }
}

void SpellCaster::SubscribeHandler() {
    if (!animatorHolder_) return;
    auto* handler = animatorHolder_->AnimationEventHandler();
    if (!handler) return;
    // Removing first makes repeated calls harmless: two subscriptions would run each Hit twice,
    // and the second would be logged as a double cast.
    handler->OnEvent.Remove(this);
    handler->OnEvent.Add(this, [this](std::string name) { OnAnimationEvent(name); });
}

void SpellCaster::OnCasterDeath(Health* health) {
    // The pending cast is closed before the effects manager hears of the death, so its early zone
    // and its action are dealt with first.
    AfterCastAction();
    EffectsManager::OnDeathCaster(health);
}

void SpellCaster::Update() {
    const float dt = engine::Time::deltaTime();
    // The index moves on only past an entry that stays, because erase shifts the next one into the
    // same place.
    for (std::size_t i = 0; i < coolDownIds_.size();) {
        float left = coolDowns_[i] - dt;
        if (left <= 0) {
            // The id is copied and the entry erased before the event, so a listener finds the
            // spell ready and can cast it again at once. Working by index lets that listener add
            // entries or clear the lists.
            int id = coolDownIds_[i];
            coolDownIds_.erase(coolDownIds_.begin() + static_cast<std::ptrdiff_t>(i));
            coolDowns_.erase(coolDowns_.begin() + static_cast<std::ptrdiff_t>(i));
            OnEndCooldown.Invoke(id);
        } else {
            coolDowns_[i++] = left;
        }
    }
    // Tested after the cooldown events, since their listeners may have started or ended a cast.
    if (!currentSpellCast_) return;
    auto& cast = *currentSpellCast_;
    cast.CurrentCastDuration += dt;
    if (cast.Target && !cast.IgnoreLookAtTarget && cast.Target->IsAvailableTarget() && casterHealth_) {
        TargetPair first = cast.Target->GetFirstTarget();
        if (first.health) {
            engine::Vector3 dir = first.health->transform()->position() - casterHealth_->transform()->position();
            // A caster standing on its target gives no direction, and a zero vector can't be
            // normalized.
            if (glm::length(dir) > 1e-6f) {
                auto wanted = glm::quatLookAtLH(glm::normalize(dir), engine::Vector3(0, 1, 0));
                // The turn covers a share of dt * 10 of the remaining angle: 0.2 in a frame of
                // 0.02 s, and the whole of it from 0.1 s up.
                auto blended = glm::slerp(transform()->rotation(), wanted, std::clamp(dt * 10, 0.f, 1.f));
                // Only the yaw is kept, so a target higher or lower does not tilt the unit.
                float yaw = engine::EulerFromQuaternion(blended).y;
                casterHealth_->transform()->setRotation(engine::QuaternionFromEuler({0, yaw, 0}));
            }
        }
    }
    if (currentSpellCast_ && currentSpellCast_->CurrentCastDuration > MAX_CAST_DURATION) {
        // Written out before AfterCastAction, which destroys the cast.
        std::string json = currentSpellCast_->ToJson();
        AfterCastAction();
        engine::Log::Error("Something wrong:{}", json);
    }
}

// --- casting ---

std::vector<TargetPair> SpellCaster::Candidates(const SpellData& spellData) {
    if (!triggerHolder_) return {};
    return triggerHolder_->GetTriggersHealths(true, spellData.RadiusToTarget, TriggerZoneType::Circle, {0, 0, 0}, 0,
                                              nullptr, false, false, false, spellData.MinRadiusToTarget);
}

std::shared_ptr<SpellTarget> SpellCaster::ChooseTarget(const SpellData& spellData) {
    auto candidates = Candidates(spellData);
    Health* h = casterHealth_.get();
    return EffectsManager::GetTarget(spellData, h ? h->HealthType() : HealthType::None, candidates, h);
}

// True means the request was taken, not that the spell was delivered. Cooldown and mana are
// checked here without being charged; CastSpell checks them again at the hit and charges them
// then.
bool SpellCaster::StartCastSpellWithAnimation(int spellId, const SourceData& sourceData,
                                              std::shared_ptr<SpellTarget> target, bool ignoreCooldown,
                                              bool ignoreMana, bool isAuraTick) {
    if (!casterHealth_ || casterHealth_->IsDeath()) return false;
    SpellData spellData = SpellDataExtensions::GetModifiedSpellData(spellId, sourceData.Modificators());
    // This path returns before the test for a pending cast, so a spell without an animation can go
    // off during an animated one.
    if (spellData.SpellViewData.AnimationName.empty())
        return CastSpell(spellId, sourceData, std::move(target), ignoreCooldown, ignoreMana, isAuraTick);
    if (!ignoreCooldown && GetLeftCoolDownTime(spellId) > 0) return false;
    if (!ignoreMana && !IsEnoughMana(static_cast<float>(ManaCost(spellData, isAuraTick)), SourceMana(sourceData)))
        return false;
    const bool auraTickOfAura = isAuraTick && spellData.AttackType == SpellAttackType::Aura;
    // An aura needs no target to start; other types choose one now, so a spell without a usable
    // target is refused before its animation begins.
    if (!target && !auraTickOfAura && spellData.AttackType != SpellAttackType::Aura) {
        target = ChooseTarget(spellData);
        if (!CanUseThisTarget(target.get(), spellData)) return false;
    }
    if (currentSpellCast_) return false;

    if (animatorHolder_ && animatorHolder_->Animator())
        animatorHolder_->Animator()->SetBool(ACTION_PARAMETER_NAME, true);
    const bool standStill = spellData.NeedStopToUse && battleUnitBase_;
    // The name also decides the animator layer in SpellCast: Idle is awaited on layer 0 and None
    // on layer 1.
    const std::string waitState = standStill ? "Idle" : "None";
    currentSpellCast_ = std::make_unique<SpellCast>(spellId, sourceData, target, ignoreCooldown, ignoreMana,
                                                    isAuraTick, waitState, spellData.SpellViewData.IgnoreLookAtTarget);
    // This copy drives what is shown when the animation starts. CastSpell fetches the modified
    // data anew, so a modifier that changes in between can still alter the delivery.
    pendingSpellData_ = spellData;
    if (auto* unit = battleUnitBase_.get()) unit->OnStartActionAnimation();
    if (standStill && casterHealth_->Move()) casterHealth_->Move()->Stop();
    OnStartAnimation.Invoke();
    if (!currentSpellCast_) return true;  // a listener ended it already
    // Set before WaitForState, so that a callback run at once can clear it. Until then Hit events
    // are ignored, since they may come from a clip that was already playing.
    waitForState_ = true;
    if (animatorHolder_) {
        engine::Ref<SpellCaster> self(this);
        SpellCast* cast = currentSpellCast_.get();
        // The raw pointer is compared and not followed: if the cast has ended or been replaced
        // meanwhile, the callback does nothing. The Ref covers a caster that is gone.
        animatorHolder_->WaitForState(cast->WaitAnimationState, cast->WaitAnimationLayerIndex, [self, cast] {
            if (self && self->currentSpellCast_.get() == cast) self->SpellCastAction();
        });
    }
    return true;
}

// With a position the view is placed in world space, with just a parent it is put at the parent's
// origin, and with neither it stays where it was made. An empty id means no view.
void SpellCaster::MakeView(const std::string& templateId, engine::Transform* parent, const engine::Vector3* position) {
    if (templateId.empty()) return;
    auto* view = PrefabsManager::Instantiate(templateId, parent);
    if (!view) return;
    if (position)
        view->transform()->setPosition(*position);
    else if (parent)
        view->transform()->setLocalPosition({0, 0, 0});
}

void SpellCaster::SpellCastAction() {
    waitForState_ = false;
    if (!currentSpellCast_ || !pendingSpellData_) return;
    SpellCast& cast = *currentSpellCast_;
    // Taken as a copy because AfterCastAction resets pendingSpellData_, and view refers into this
    // data until the end of the method.
    const SpellData spellData = *pendingSpellData_;
    const auto& view = spellData.SpellViewData;
    // The zone appears when the animation starts, except for a thrown one. It is kept in the cast,
    // so StopCasting can destroy it if the delivery does not go through.
    if (spellData.AttackType == SpellAttackType::Zone &&
        spellData.SpellZoneData.ActivationType != ZoneActivationType::Throw) {
        // The cast holds only as long as Strategy answers its SpellCasterZone for this type.
        auto* zoneStrategy = static_cast<SpellCasterZone*>(Strategy(SpellAttackType::Zone));
        cast.SpellZone = zoneStrategy->GetSpellZone(cast.SpellId, cast.SourceData, cast.Target.get(), this);
    }
    engine::Transform* healthTransform = casterHealth_->transform();
    MakeView(view.StartAnimationCastPointSpellEffect,
             spellStartTransform ? spellStartTransform->transform() : healthTransform, nullptr);
    if (!view.StartAnimationEffect.empty()) {
        engine::Vector3 p = healthTransform->position();
        // The effect starts at height zero even when the unit stands higher.
        p.y = 0;
        MakeView(view.StartAnimationEffect, healthTransform, &p);
    }
    if (!spellData.SpellSoundData.OnAnimationStart.empty()) PlaySpellSound(spellData.SpellSoundData.OnAnimationStart);
    const float castSpeed = CastSpeed(view.AnimationSpeedUpPercent);
    engine::Animator* animator = animatorHolder_ ? animatorHolder_->Animator() : nullptr;
    if (animator) animator->SetFloat(CAST_SPEED_NAME, castSpeed);
    if (ActionsManager::IsAction(view.AnimationName)) {
        // Marked before the action starts, so a Hit event from a clip is ignored and the action's
        // own callback makes the delivery.
        cast.IsAction = true;
        engine::Ref<SpellCaster> self(this);
        ActionsManager::StartAction(view.AnimationName, spellData, casterHealth_.get(), this, cast.Target, castSpeed,
                                    [self] {
                                        if (self) self->CastCurrentSpellCast();
                                    });
    } else if (animatorHolder_) {
        // Here the delivery waits for the clip's Hit event, which arrives in OnAnimationEvent.
        animatorHolder_->SetTriggerWithReplaceMechanic(view.AnimationName, DEFAULT_CAST_TRIGGER,
                                                       REPLACABLE_CAST_TRIGGER, ANIMATION_FROM_REPLACE,
                                                       view.AnimationName);
    }
}

void SpellCaster::OnAnimationEvent(const std::string& eventName) {
    if (eventName != "Hit" || !currentSpellCast_ || currentSpellCast_->IsAction || waitForState_) return;
    CastCurrentSpellCast();
}

void SpellCaster::CastCurrentSpellCast() {
    if (!currentSpellCast_) return;
    // A clip with a second Hit event, or a repeated callback, ends up here and does not deliver
    // again.
    if (currentSpellCast_->IsCastComplete) {
        engine::Transform* parent = transform()->parent();
        engine::Log::Error("Something wrong, double cast{}_SpellId{}",
                           parent ? parent->gameObject()->name() : std::string(), currentSpellCast_->SpellId);
        return;
    }
    SpellCast* cast = currentSpellCast_.get();
    bool delivered = CastSpell(cast->SpellId, cast->SourceData, cast->Target, cast->IgnoreCooldown, cast->IgnoreMana,
                               cast->IsAuraTick);
    // The delivery and its listeners can end this cast or start another, so the pointer is
    // compared before it is used again.
    if (currentSpellCast_.get() != cast) return;
    // Complete says that the attempt was made, delivered says whether it succeeded; a refused cast
    // is complete and still loses its early zone.
    cast->IsCastComplete = true;
    cast->IsDelivered = delivered;
    if (cast->WaitAnimationState.empty() || !animatorHolder_) {
        AfterCastAction();
        return;
    }
    // The cast stays pending until the animator is back in the awaited state, which keeps another
    // animated cast from starting during the rest of the clip.
    engine::Ref<SpellCaster> self(this);
    animatorHolder_->WaitForState(cast->WaitAnimationState, cast->WaitAnimationLayerIndex, [self, cast] {
        if (self && self->currentSpellCast_.get() == cast) self->AfterCastAction();
    });
}

void SpellCaster::StopCasting() { AfterCastAction(); }

// The common end of a cast, whether it finished, was stopped, ran past the time limit or lost its
// caster. The animator and the unit are reset even when no cast is pending.
void SpellCaster::AfterCastAction() {
    if (animatorHolder_) {
        animatorHolder_->ClearWaitForStatesList();
        if (auto* animator = animatorHolder_->Animator()) animator->SetBool(ACTION_PARAMETER_NAME, false);
    }
    if (auto* unit = battleUnitBase_.get()) unit->OnStopActionAnimation();
    if (!currentSpellCast_) return;
    // Moved out before the calls below, so a nested call finds no pending cast and returns early,
    // and an OnEndAnimation listener is free to start the next one.
    std::unique_ptr<SpellCast> cast = std::move(currentSpellCast_);
    pendingSpellData_.reset();
    waitForState_ = false;
    // An action that has already delivered is not stopped here.
    if (cast->IsAction && !cast->IsCastComplete && casterHealth_) ActionsManager::StopAction(casterHealth_.get());
    cast->StopCasting();
    OnEndAnimation.Invoke();
}

// Delivers a spell at once. The refusals come before the charges, so a false answer costs neither
// cooldown nor mana.
bool SpellCaster::CastSpell(int spellId, const SourceData& sourceData, std::shared_ptr<SpellTarget> target,
                            bool ignoreCooldown, bool ignoreMana, bool isAuraTick) {
    if (!casterHealth_ || casterHealth_->IsDeath()) return false;
    if (!ignoreCooldown && GetLeftCoolDownTime(spellId) > 0) return false;
    SpellData spellData = SpellDataExtensions::GetModifiedSpellData(spellId, sourceData.Modificators());
    const int cost = ManaCost(spellData, isAuraTick);
    Mana* mana = SourceMana(sourceData);
    if (!ignoreMana && !IsEnoughMana(static_cast<float>(cost), mana)) return false;
    const auto& view = spellData.SpellViewData;
    engine::Transform* healthTransform = casterHealth_->transform();

    // The first cast of an aura just creates it on the holder; a call with isAuraTick set takes
    // the other branch and delivers through the aura strategy.
    if (spellData.AttackType == SpellAttackType::Aura && !isAuraTick) {
        if (!auraHolder) {
            engine::Log::Error("[SpellCaster] => spell {} is an aura and {} has no aura holder", spellId,
                               gameObject()->name());
            return false;
        }
        auraHolder->CreateAura(spellId, sourceData);
        MakeView(view.SpellEffect, healthTransform, nullptr);
    } else {
        if (!target) {
            target = ChooseTarget(spellData);
            if (!CanUseThisTarget(target.get(), spellData)) return false;
        }
        SpellCasterBase* strategy = Strategy(spellData.AttackType);
        if (!strategy) {
            engine::Log::Error("[SpellCaster] => spell {} has attack type Splash, which no delivery takes", spellId);
            return false;
        }
        if (!strategy->CastSpell(spellId, sourceData, target.get(), this)) return false;
        if (!view.DirectedProjectile.empty() && target && target->Targets() && !target->Targets()->empty()) {
            const auto& list = *target->Targets();
            // An aura tick shows one directed projectile per listed target, other types one for
            // the first target.
            std::size_t count = spellData.AttackType == SpellAttackType::Aura ? list.size() : 1;
            engine::Vector3 from = spellStartTransform ? spellStartTransform->transform()->position()
                                                       : transform()->position();
            for (std::size_t i = 0; i < count; ++i) {
                if (!list[i].health) continue;
                auto* directed = PrefabsManager::Instantiate(view.DirectedProjectile);
                if (!directed) continue;
                directed->transform()->setPosition(from);
                // Aimed half a unit above the target's position.
                directed->transform()->LookAt(list[i].health->transform()->position() + engine::Vector3(0, 0.5f, 0));
            }
        }
    }
    if (!view.StartCastPointSpellEffect.empty()) {
        engine::Vector3 p = spellStartTransform ? spellStartTransform->transform()->position()
                                                : healthTransform->position();
        // Made without a parent, so it does not follow the unit, unlike StartSpellEffect below.
        MakeView(view.StartCastPointSpellEffect, nullptr, &p);
    }
    MakeView(view.StartSpellEffect, healthTransform, nullptr);
    if (!spellData.SpellSoundData.OnCast.empty()) PlaySpellSound(spellData.SpellSoundData.OnCast);
    // Cooldown and mana are settled before OnCastSpell, so a listener sees the spell cooling and
    // the cost paid. Aura ticks are not announced.
    if (!ignoreCooldown) AddCoolDown(spellId, spellData);
    if (!ignoreMana) TrySpendMana(static_cast<float>(cost), mana);
    if (!isAuraTick) OnCastSpell.Invoke(spellId);
    return true;
}

}  // namespace qel
