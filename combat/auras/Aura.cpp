/*
 * Casts a spell again and again around the unit that carries it, or just once when the spell has
 * no effect period. The constructor starts the end timer and joins the frame update; Update counts
 * a period down and StartEffect casts on the targets in reach. While there is a holder the end
 * goes through it, and it calls Stop to leave the frame update and drop the effects filed under
 * auraId_.
 */
#include "combat/auras/Aura.h"

#include "combat/auras/AuraHolder.h"
#include "combat/effects/EffectsManager.h"
#include "combat/health/Health.h"
#include "combat/spells/SpellCaster.h"
#include "combat/spells/SpellDataExtensions.h"
#include "combat/targets/SpellTarget.h"
#include "core/delay/DelayCallManager.h"
#include "core/frame/FrameUpdateEvent.h"
#include "core/pool/PrefabComponent.h"
#include "core/pool/PrefabsManager.h"
#include "core/registry/SourceIdManager.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace qel {

Aura::Aura(int spellId, const SourceData& sourceData, ::qel::AuraHolder* auraHolder, SpellCaster* spellCaster)
    : auraId_(SourceIdManager::RegisterNewSource("Aura_")),
      sourceId_(sourceData.SourceId),
      spellId_(spellId),
      auraHolder_(auraHolder),
      spellData_(SpellDataExtensions::GetModifiedSpellData(spellId, sourceData.Modificators())),
      spellCaster_(spellCaster) {
    CancelEnd();
    if (spellData_.Duration > 0) {
        std::weak_ptr<int> alive = alive_;
        endDurationCallData_ = DelayCallManager::DelayCall(
            [this, alive] {
                if (alive.expired()) return;
                // Cleared first, so the CancelEnd that Stop runs does not cancel the call now
                // being carried out.
                endDurationCallData_ = -1;
                RemoveAura();
            },
            spellData_.Duration, true);
    }
    tickTime_ = spellData_.EffectPeriod;
    if (tickTime_ <= 0) {
        // Without a period the one tick runs inside the constructor, before any caller holds the
        // aura.
        StartEffect();
    } else {
        currentTickTime_ = tickTime_;
        ticking_ = true;
        FrameUpdateEvent::OnUpdate.Add(engine::HandlerKey(this), [this] { Update(); });
    }
    engine::Log::Info("Aura start work");
    if (!spellData_.SpellViewData.AuraEffect.empty() && auraHolder) {
        if (auto* view = PrefabsManager::Instantiate(spellData_.SpellViewData.AuraEffect)) {
            view->transform()->SetParent(auraHolder->transform(), false);
            view->transform()->setLocalPosition({0, 0.3f, 0});
            auraEffect_ = view->gameObject();
        }
    }
}

Aura::~Aura() {
    if (ticking_) FrameUpdateEvent::OnUpdate.Remove(engine::HandlerKey(this));
    CancelEnd();
}

::qel::AuraHolder* Aura::AuraHolder() const { return auraHolder_.get(); }

// The tick falls on the frame after the countdown has run out, and any overshoot is dropped. With
// a period of 1 and frames of 0.25, four frames bring it to 0 and the fifth casts.
void Aura::Update() {
    if (currentTickTime_ > 0) {
        currentTickTime_ -= engine::Time::deltaTime();
        return;
    }
    currentTickTime_ = tickTime_;
    StartEffect();
}

void Aura::StartEffect() {
    auto* holder = auraHolder_.get();
    Health* health = holder ? holder->HolderHealth() : nullptr;
    if (!health || health->IsDeath()) return;
    auto candidates = holder->GetTargets(spellData_.RadiusToTarget);
    auto target = EffectsManager::GetTarget(spellData_, health->HealthType(), candidates, health);
    SourceData source(auraId_, health, false, 0);
    auto* caster = spellCaster_.get();
    if (!caster) return;
    // The cast can kill the holder and so free this aura, so the event is raised only if alive_
    // still exists.
    std::weak_ptr<int> alive = alive_;
    if (caster->CastSpell(spellId_, source, std::move(target), true, false, true) && !alive.expired())
        OnAuraSuccesTick.Invoke(this);
}

void Aura::RemoveAura() {
    if (auto* holder = auraHolder_.get()) holder->RemoveAura(this);
    else Stop();
}

void Aura::Stop() {
    // Makes a repeated Stop, such as one from inside the effect removal below, return at once.
    if (!isWork_) return;
    if (auraEffect_) PrefabsManager::Destroy(auraEffect_.get(), 0);
    auraEffect_ = nullptr;
    isWork_ = false;
    if (ticking_) FrameUpdateEvent::OnUpdate.Remove(engine::HandlerKey(this));
    ticking_ = false;
    CancelEnd();
    EffectsManager::RemoveEffects(auraId_);
    engine::Log::Info("Aura stop work");
}

void Aura::CancelEnd() {
    if (endDurationCallData_ >= 0) DelayCallManager::Cancel(endDurationCallData_);
    endDurationCallData_ = -1;
}

}  // namespace qel
