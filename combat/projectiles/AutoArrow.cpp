/*
 * Moves a pooled arrow along an arc by elapsed time, without physics. FlyToTarget resets the state
 * and hooks the deaths of target and source; Update follows the moving target until the duration
 * is over, then calls Hit. Hit deals the damage, hides the view and gives the object back after a
 * second, while a death or a vanished target goes straight to DestroyArrow. The hooks use this
 * object as their key, so Unsubscribe can remove them at each of these ends.
 */
#include "combat/projectiles/AutoArrow.h"

#include "combat/projectiles/FlightArc.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/spells/SpellDataExtensions.h"
#include "core/delay/DelayCallManager.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Time.h"


namespace qel {

namespace {
constexpr float kArrowSpeed = 20;
}

void AutoArrow::FlyToTarget(Health* target, float damage, DamageType damageType, const SourceData& attackSourceData,
                            int attackEffect) {
    // Must run while target_ still names the old target, or its death handler would stay behind.
    // The pending release is dropped for the same reason: it would take the arrow away in
    // mid-flight.
    Unsubscribe();
    if (delayedRelease_ >= 0) DelayCallManager::Cancel(delayedRelease_);
    delayedRelease_ = -1;
    if (target) target->OnDeath.Add(engine::HandlerKey(this), [this](Health*) { DestroyArrow(); });
    if (Health* source = attackSourceData.SourceHealth.get()) {
        hookedSource_ = source;
        source->OnDeath.Add(engine::HandlerKey(this), [this](Health*) { DestroyArrow(); });
    }
    currentDuration_ = 0;
    initialPosition_ = transform()->position();
    damage_ = damage;
    attackEffect_ = attackEffect;
    damageType_ = damageType;
    // Fixed at launch: 10 units take 0.5 seconds, even if the target then moves away or closer.
    duration_ = target ? glm::length(target->transform()->position() - initialPosition_) / kArrowSpeed : 0;
    source_ = attackSourceData;
    target_ = target;
    isWork_ = true;
    if (view) view->SetActive(true);
}

void AutoArrow::Update() {
    if (!isWork_) return;
    Health* target = target_.get();
    if (!target) {
        // Destroyed rather than killed: released as a death would release it.
        DestroyArrow();
        return;
    }
    currentDuration_ += engine::Time::deltaTime();
    targetPosition_ = target->transform()->position() + engine::Vector3(0, 1, 0);
    // A zero duration ends here too, so the division below has a positive divisor.
    if (currentDuration_ >= duration_) {
        Hit();
        return;
    }
    const float t = currentDuration_ / duration_;
    const engine::Vector3 p = FlightArc(initialPosition_, targetPosition_, t, height);
    const engine::Vector3 step = p - transform()->position();
    if (glm::length(step) > 1e-5f) transform()->LookAt(p);
    transform()->setPosition(p);
}

void AutoArrow::Hit() {
    Health* target = target_.get();
    if (!target || target->IsDeath()) return;
    isWork_ = false;
    // Unhooked before the damage, because a killing hit would otherwise call DestroyArrow at once
    // and skip the one second wait.
    Unsubscribe();
    if (view) view->SetActive(false);
    target->ChangeHealth(-damage_, source_.GetSceneObject(), damageType_, false);
    // The damage may have killed or destroyed the target, so both are checked again before effects
    // are added.
    if (target_ && !target->IsDeath() && attackEffect_ != 0) {
        const SpellData data = SpellDataExtensions::GetModifiedSpellData(attackEffect_, source_.Modificators());
        source_.UpdatePower();
        if (auto* receiver = target->EffectReceiver()) receiver->AddEffects(data.Effects, source_, false);
    }
    engine::Ref<AutoArrow> self(this);
    delayedRelease_ = DelayCallManager::DelayCall(
        [self] {
            if (!self) return;
            self->delayedRelease_ = -1;
            self->DestroyArrow();
        },
        1, true);
}

void AutoArrow::DestroyArrow() {
    // Comes before target_ is cleared, since it needs that reference to remove the handler.
    Unsubscribe();
    isWork_ = false;
    target_ = nullptr;
    PrefabsManager::Destroy(gameObject());
}

void AutoArrow::Unsubscribe() {
    if (target_) target_->OnDeath.Remove(engine::HandlerKey(this));
    if (hookedSource_) hookedSource_->OnDeath.Remove(engine::HandlerKey(this));
    hookedSource_ = nullptr;
}

void AutoArrow::OnDisable() { Unsubscribe(); }

void AutoArrow::OnDestroy() {
    Unsubscribe();
    if (delayedRelease_ >= 0) DelayCallManager::Cancel(delayedRelease_);
}

}  // namespace qel
