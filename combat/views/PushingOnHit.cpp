/*
 * Moves a unit by tween, either away from whoever damaged it or by a requested push. Enabling
 * hooks the health events of a non-player unit and disabling unhooks them. Both moves share one
 * tween, so a new push replaces the running one and death stops it.
 */
#include "combat/views/PushingOnHit.h"

#include "combat/health/Health.h"
#include "combat/stats/Characteristics.h"
#include "core/registry/CacheComponents.h"

#include <glm/geometric.hpp>

namespace qel {

void PushingOnHit::OnEnable() {
    if (!health) health = GetComponent<Health>();
    Health* h = health.get();
    // A player is not hooked, so hits do not shove it, though PushBack still can. The flag keeps a
    // repeated enable from hooking twice.
    if (!h || h->IsPlayer() || listening_) return;
    listening_ = true;
    h->OnChangeHealth.Add(engine::HandlerKey(this),
                          [this](float d, engine::GameObject* self, engine::GameObject* source) {
                              OnChangeHealth(d, self, source);
                          });
    h->OnDeath.Add(engine::HandlerKey(this), [this](Health*) { OnDeath(); });
}

void PushingOnHit::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (Health* h = health.get()) {
        h->OnChangeHealth.RemoveOwner(this);
        h->OnDeath.RemoveOwner(this);
    }
}

void PushingOnHit::OnChangeHealth(float delta, engine::GameObject* self, engine::GameObject* source) {
    Health* h = health.get();
    if (delta >= 0 || !self || !source || !h || h->IsDeath()) return;
    auto* stats = CacheComponents::GetCachedComponent<Characteristics>(source);
    if (!stats || stats->GetCharacteristic(PUSHING_POWER_ID) == 0) return;
    engine::Vector3 d = transform()->position() - source->transform()->position();
    const float len = glm::length(d);
    // An offset of (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). At almost the same spot there
    // is no usable direction, so the push is zero instead of a division by nearly nothing.
    d = len <= 1e-5f ? engine::Vector3(0) : d / len;
    pushingTween_.Kill();
    pushingTween_ = engine::DOMove(transform(), transform()->position() + d * kHitDistance, kHitSeconds);
}

void PushingOnHit::PushBack(float power, float duration) {
    Health* h = health ? health.get() : GetComponent<Health>();
    if (h && h->IsDeath()) return;
    pushingTween_.Kill();
    pushingTween_ = engine::DOMove(transform(), transform()->position() + engine::Vector3(0, 0, 1) * power, duration);
}

void PushingOnHit::OnDeath() { pushingTween_.Kill(); }

}  // namespace qel
