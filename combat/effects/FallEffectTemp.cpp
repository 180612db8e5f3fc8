/*
 * Activate switches off the unit's push and melee components and its hit reaction, then starts the
 * Fall routine. After one second Fall stops movement and schedules Deactivate, which switches
 * everything back on. OnDisable cancels that call and restores at once.
 */
#include "combat/effects/FallEffectTemp.h"

#include "combat/animation/AnimatorHolder.h"
#include "combat/health/Health.h"
#include "combat/units/MeleUnit.h"
#include "combat/units/MoveBase.h"
#include "combat/views/PushingOnHit.h"
#include "engine/Random.h"

namespace qel {

void FallEffectTemp::Activate() {
    if (isActiveNow_) return;
    pushingOnHit_ = GetComponent<PushingOnHit>();
    // Checked before anything changes, so a refused fall leaves nothing to restore.
    if (!pushingOnHit_) return;
    meleeUnit_ = GetComponent<MeleUnit>();
    moveBase_ = GetComponent<MoveBase>();
    health_ = GetComponent<Health>();
    isActiveNow_ = true;
    pushingOnHit_->setEnabled(false);
    if (auto* m = meleeUnit_.get()) m->setEnabled(false);
    fallSpeed_ = engine::Random::Range(0.8f, 1.2f);
    auto* holder = GetComponent<AnimatorHolder>();
    animator_ = holder ? holder->Animator() : nullptr;
    if (auto* a = animator_.get()) {
        a->SetFloat("FallSpeed", fallSpeed_);
        a->SetTrigger("Fall");
    }
    if (auto* h = health_.get()) h->reactOnHit = false;
    StartCoroutine(Fall(this));
}

engine::Routine FallEffectTemp::Fall(FallEffectTemp* self) {
    co_await engine::WaitForSeconds(1);
    if (auto* m = self->moveBase_.get()) m->Stop();
    // The delayed call holds a Ref, since the component may be destroyed before it runs. With
    // LyingTime 2 and a fall speed of 0.8 the delay is 2 + 1 / 0.8 = 3.25 seconds.
    engine::Ref<FallEffectTemp> ref(self);
    self->delayedDeactivate_ = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
        [ref] {
            if (auto* f = ref.get()) {
                f->delayedDeactivate_ = {};
                f->Deactivate();
            }
        },
        self->LyingTime + 1 / self->fallSpeed_));
}

void FallEffectTemp::Deactivate() {
    // Makes a repeated call harmless.
    if (!isActiveNow_) return;
    isActiveNow_ = false;
    if (auto* a = animator_.get()) a->ResetTrigger("Fall");
    if (auto* p = pushingOnHit_.get()) p->setEnabled(true);
    if (auto* m = meleeUnit_.get()) m->setEnabled(true);
    if (auto* h = health_.get()) h->reactOnHit = true;
}

void FallEffectTemp::OnDisable() {
    delayedDeactivate_.Cancel();
    delayedDeactivate_ = {};
    Deactivate();
}

}  // namespace qel
