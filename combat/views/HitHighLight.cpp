/*
 * Turns a loss of health into a timed blink: each hit restarts one coroutine that swaps the listed
 * renderers to the highlight material and back, with an optional scale punch per flash. Awake
 * records the renderers and hooks the health events. The death handler stops the coroutine and
 * restores the materials.
 */
#include "combat/views/HitHighLight.h"

#include "combat/health/Health.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"

namespace qel {

void HitHighLight::Awake() {
    if (!health) health = GetComponent<Health>();
    Health* h = health.get();
    if (!h) {
        engine::Log::Error("Missing Health");
        return;
    }
    h->OnDeath.Add(engine::HandlerKey(this), [this](Health*) { OnDeath(); });
    // With no renderers the health change is never hooked, so damage starts neither blink nor
    // punch.
    if (renderers.empty()) return;
    for (auto& r : renderers)
        if (auto* renderer = r.get()) defaultMaterialInRenderer_.emplace_back(r, renderer->material);
    h->OnChangeHealth.Add(engine::HandlerKey(this),
                          [this](float d, engine::GameObject*, engine::GameObject*) { OnChangeHealth(d); });
}

void HitHighLight::OnDestroy() {
    if (Health* h = health.get()) {
        h->OnDeath.RemoveOwner(this);
        h->OnChangeHealth.RemoveOwner(this);
    }
}

void HitHighLight::OnChangeHealth(float delta) {
    Health* h = health.get();
    if (delta >= 0 || !h || h->IsDeath()) return;
    if (routine_) StopCoroutine(routine_);
    blinkCount_ = 0;
    routine_ = StartCoroutine(Blink(this));
}

engine::Routine HitHighLight::Blink(HitHighLight* self) {
    self->blinking_ = true;
    float r = self->highLightDuration;
    // A flash uses up two periods, one lit and one unlit. With duration 0.5 and period 0.1, r goes
    // 0.3, 0.1, -0.1: three flashes, the last without an unlit wait. A duration of 0 still flashes
    // once.
    while (r >= 0) {
        r -= 2 * self->highLightPeriod;
        self->StartHighLight();
        ++self->blinkCount_;
        if (self->needPunch) self->Punch();
        co_await engine::WaitForSeconds(self->highLightPeriod);
        Health* h = self->health.get();
        if (!h || h->IsDeath()) break;
        self->StopHighLight();
        if (r > 0) co_await engine::WaitForSeconds(self->highLightPeriod);
    }
    self->blinking_ = false;
}

void HitHighLight::StartHighLight() {
    for (auto& [r, material] : defaultMaterialInRenderer_)
        if (auto* renderer = r.get()) renderer->SetMaterial(highLightMaterial);
}

void HitHighLight::StopHighLight() {
    for (auto& [r, material] : defaultMaterialInRenderer_)
        if (auto* renderer = r.get()) renderer->RestoreMaterial();
}

void HitHighLight::Punch() {
    auto* v = view.get();
    if (!v) return;
    punch_.Kill();
    // A punch killed midway can leave the scale off, so it is reset before the next one starts
    // from it.
    v->transform()->setLocalScale({1, 1, 1});
    punch_ = engine::DOPunchScale(v->transform(), testPunch, testTIme, testVibrato, 1);
}

void HitHighLight::OnDeath() {
    if (routine_) StopCoroutine(routine_);
    routine_ = {};
    blinking_ = false;
    StopHighLight();
}

}  // namespace qel
