/*
 * Runs a pooled area spell from placement to release. SetParameters resets the state, shows the
 * area and hooks the source's death. ActivateZone waits out any delay, spawns the effect, ticks
 * once and then either ends the zone or starts the duration that Update counts down. A tick
 * collects units through the trigger holder, lets EffectsManager choose among them and applies the
 * effects. DestroyZone is the common end, and since effects can reach it in the middle of a tick,
 * the callers check isDestroyed_ afterwards.
 */
#include "combat/zones/SpellZone.h"

#include <algorithm>
#include <cmath>

#include "combat/effects/EffectReceiver.h"
#include "combat/effects/EffectsManager.h"
#include "combat/health/Health.h"
#include "combat/spells/SpellCasterBase.h"
#include "combat/triggers/TriggerHolder.h"
#include "core/delay/DelayCallManager.h"
#include "core/pool/PrefabComponent.h"
#include "core/pool/PrefabsManager.h"
#include "core/sound/SoundManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Renderers.h"

namespace qel {

void SpellZone::SetParameters(int spellId, const SourceData& sourceData, const SpellData& spellData) {
    // The flag starts out true, so ActivateZone does nothing until this call opens the zone.
    isDestroyed_ = false;
    onZoneCreateForward_ = {0, 0, 0};
    spellData_ = spellData;
    spellId_ = spellId;
    sourceData_ = sourceData;
    tickCount_ = 0;
    leftDuration_ = 0;
    leftActivationDelay_ = 0;
    SetZoneView();
    if (viewsContainer) viewsContainer->SetActive(true);
    needPosition_ = transform()->position();
    // Drops the hook on an earlier source; otherwise, after a second call without an end in
    // between, the first source's death would still destroy the zone.
    UnhookSource();
    if (Health* source = sourceData.SourceHealth.get()) {
        hookedSource_ = source;
        source->OnDeath.Add(this, [this](Health*) { DestroyZone(); });
    }
}

void SpellZone::SetZoneView() {
    const auto& zd = spellData_.SpellZoneData;
    if (circleZone) circleZone->gameObject()->SetActive(false);
    if (coneZone) coneZone->gameObject()->SetActive(false);
    const engine::Vector3 scale = engine::Vector3(1, 1, 1) * zd.RadiusOrRange * 0.4f;
    switch (zd.ZoneType) {
        case SpellZoneType::Circle:
            if (circleZone) {
                circleZone->transform()->setLocalScale(scale);
                circleZone->gameObject()->SetActive(true);
            }
            break;
        case SpellZoneType::Cone: {
            // What lies outside the cone is split evenly between its two sides: an angle of 90
            // leaves 270, so each cut is 135.
            coneArc1_ = coneArc2_ = (360 - zd.Angle) / 2;
            if (coneZone) {
                coneZone->transform()->setLocalScale(scale);
                coneZone->gameObject()->SetActive(true);
            }
            if (engine::GameObject* source = sourceData_.GetSceneObject()) {
                onZoneCreateForward_ = source->transform()->forward();
                transform()->LookAt(transform()->position() + onZoneCreateForward_);
            }
            break;
        }
        case SpellZoneType::Line: break;
    }
}

void SpellZone::ActivateZone(bool ignoreDelay) {
    if (isDestroyed_) return;
    // An activation during the delay replaces the waiting call, so the zone is not activated a
    // second time when the delay runs out.
    CancelDelayedActivation();
    const auto& zd = spellData_.SpellZoneData;
    if (!ignoreDelay && zd.ActivationDelay != 0) {
        leftActivationDelay_ = zd.ActivationDelay;
        engine::Ref<SpellZone> self(this);
        delayedActivation_ = DelayCallManager::DelayCall(
            [self] {
                if (self) {
                    // Cleared first, because ActivateZone would otherwise try to cancel the very
                    // call that is running.
                    self->delayedActivation_ = -1;
                    self->ActivateZone(true);
                }
            },
            zd.ActivationDelay, true);
        return;
    }
    leftActivationDelay_ = 0;
    if (timerText) timerText->gameObject()->SetActive(false);
    if (circleZone) circleZone->gameObject()->SetActive(false);
    const auto& view = spellData_.SpellViewData;
    if (!view.ZoneEffect.empty()) {
        if (auto* effect = PrefabsManager::Instantiate(view.ZoneEffect)) {
            effect->transform()->setPosition(transform()->position());
            if (zd.ZoneType != SpellZoneType::Cone && !view.IgnoreZoneScaleByRadius)
                effect->transform()->setLocalScale(effect->transform()->localScale() * zd.RadiusOrRange);
            effect->transform()->LookAt(effect->transform()->position() + transform()->forward());
            // A zone without duration ends right after its first tick, so it keeps no hold on the
            // effect and DestroyZone leaves that to run on.
            if (spellData_.Duration > 0) zoneEffect_ = effect->gameObject();
        }
    }
    if (!spellData_.SpellSoundData.OnZoneCreate.empty()) {
        SoundManager::PlayOptions o;
        o.cooldawn = 0.1f;
        o.position = transform()->position();
        SoundManager::PlaySound(spellData_.SpellSoundData.OnZoneCreate, o);
    }
    oneHit_ = zd.OneHitPerTarget;
    hitedTargets_.clear();
    Tick();
    // The first tick can kill the source, whose death handler ends the zone. Going on would give a
    // duration to a zone already released.
    if (isDestroyed_) return;
    if (spellData_.Duration <= 0) {
        DestroyZone();
        return;
    }
    // The first tick has just run, so the next is due a full period later: duration 5 with period
    // 2 ticks at 0, about 2 and about 4, and ends at 5.
    leftDuration_ = spellData_.Duration;
    currentTickTime_ = spellData_.EffectPeriod;
}

void SpellZone::Tick() {
    ++tickCount_;
    if (!triggerHolder) return;
    const auto& zd = spellData_.SpellZoneData;
    auto candidates = triggerHolder->GetTriggersHealths(true, zd.RadiusOrRange, static_cast<TriggerZoneType>(zd.ZoneType),
                                                        transform()->forward(), zd.Angle, nullptr, false, false, false, 0);
    auto target = EffectsManager::GetTarget(spellData_, sourceData_.HealthType, candidates, sourceData_.SourceHealth.get());
    if (!target || !target->IsAvailableTarget()) return;
    // A result without a target list is wrapped as a list of one, so the same loop serves both
    // cases.
    std::vector<TargetPair> list = target->Targets() ? *target->Targets() : std::vector<TargetPair>{target->MainTarget()};
    for (const auto& entry : list) {
        Health* unit = entry.health.get();
        if (!unit || !unit->EffectReceiver()) continue;
        EffectReceiver* receiver = unit->EffectReceiver();
        if (oneHit_) {
            if (std::any_of(hitedTargets_.begin(), hitedTargets_.end(),
                            [&](const engine::Ref<EffectReceiver>& r) { return r.get() == receiver; }))
                continue;
            // Remembered until the next activation, so a unit that leaves the area and comes back
            // is not affected again.
            hitedTargets_.emplace_back(receiver);
        }
        receiver->AddEffects(spellData_.Effects, sourceData_, spellData_.DontRemoveEffectOnEnd);
        SpellCasterBase::HitView(spellData_, unit, transform()->position());
        // DestroyZone has cleared sourceData_ by then, so the remaining targets would get the
        // effects with an empty source.
        if (isDestroyed_) return;  // an effect ended the zone's source
    }
}

void SpellZone::Update() {
    if (leftDuration_ > 0) {
        const float dt = engine::Time::deltaTime();
        leftDuration_ -= dt;
        currentTickTime_ -= dt;
        if (currentTickTime_ <= 0) {
            // Set to the full period without making up lost time, so an update runs at most one
            // periodic tick. With period 1, a tick that comes at 1.2 puts the next at about 2.2.
            currentTickTime_ = spellData_.EffectPeriod;
            Tick();
        }
        // Tested after the tick, so one due in the last frame still lands. If that tick already
        // ended the zone, DestroyZone returns at its own check.
        if (leftDuration_ <= 0) DestroyZone();
    }
    // The stored direction is zero unless a cone was placed with a scene object as its source, and
    // a zero vector gives nothing to look along.
    if (!isDestroyed_ && spellData_.SpellZoneData.BlockRotateProperty() &&
        glm::length(onZoneCreateForward_) > 0)
        transform()->LookAt(transform()->position() + onZoneCreateForward_);
}

void SpellZone::LateUpdate() {
    if (!timerText) return;
    if (leftActivationDelay_ > 0) {
        leftActivationDelay_ -= engine::Time::deltaTime();
        timerText->gameObject()->SetActive(true);
        // Rounded up, so 2.1 seconds left shows as 3.
        timerText->text = std::to_string(static_cast<int>(std::ceil(std::max(leftActivationDelay_, 0.f))));
        engine::Vector3 e = timerText->transform()->eulerAngles();
        // Keeps the tilt but zeroes the other two angles, so the label does not turn with the
        // zone.
        timerText->transform()->setRotation(engine::QuaternionFromEuler({e.x, 0, 0}));
    } else {
        timerText->gameObject()->SetActive(false);
    }
}

void SpellZone::DestroyZone() {
    if (isDestroyed_) return;
    // Set before the clean-up, so a call that comes back in during it stops at the check above.
    isDestroyed_ = true;
    if (circleZone) circleZone->gameObject()->SetActive(false);
    currentTickTime_ = 0;
    leftDuration_ = 0;
    leftActivationDelay_ = 0;
    if (timerText) timerText->gameObject()->SetActive(false);
    UnhookSource();
    CancelDelayedActivation();
    sourceData_ = SourceData{};
    ReleaseZoneEffect();
    PrefabsManager::Destroy(gameObject());
}

void SpellZone::OnDestroy() {
    UnhookSource();
    CancelDelayedActivation();
    ReleaseZoneEffect();
}

void SpellZone::UnhookSource() {
    if (hookedSource_) hookedSource_->OnDeath.Remove(this);
    hookedSource_ = nullptr;
}

void SpellZone::CancelDelayedActivation() {
    if (delayedActivation_ >= 0) DelayCallManager::Cancel(delayedActivation_);
    delayedActivation_ = -1;
}

void SpellZone::ReleaseZoneEffect() {
    if (!zoneEffect_) return;
    auto* prefab = zoneEffect_->GetComponent<PrefabComponent>();
    // An effect already in the pool must not be released twice, so just the reference is dropped.
    if (prefab && prefab->InPoolNow) {
        engine::Log::Error("SpellEffect already in pool");
    } else {
        zoneEffect_->transform()->SetParent(nullptr, true);
        PrefabsManager::Destroy(zoneEffect_.get());
    }
    zoneEffect_ = nullptr;
}

}  // namespace qel
