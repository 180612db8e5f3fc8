/*
 * Gathers the colliders within the radius, orders them by the distance of their transforms from
 * the explosion, and lets each body with a clear line push itself and hand back its factor. Result
 * is cleared at the start of every run, so a reference returned earlier shows the newest blast.
 * The sound starts before the search, while particles, vibration and camera shake follow once the
 * bodies have been handled.
 */
#include "battle/explosions/Explosion.h"

#include "battle/camera/CameraShakeAdditive.h"
#include "battle/explosions/MayExplode.h"
#include "battle/haptics/EasyVibration.h"
#include "battle/los/RayCaster.h"
#include "core/registry/CacheComponents.h"
#include "core/sound/SoundManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderers.h"

#include <algorithm>

namespace qel {

using engine::Collider;

const std::vector<std::pair<engine::Ref<MayExplode>, float>>& Explosion::Explode() {
    SoundManager::PlaySound(explosionSound, false, false, 1, false, 1);
    Result.clear();

    const engine::Vector3 centre = transform()->position();
    auto found = engine::Physics::OverlapSphere(centre, radius, layerMask);
    std::vector<std::pair<float, Collider*>> byDistance;
    byDistance.reserve(found.size());
    for (auto* c : found) byDistance.emplace_back(glm::length(c->transform()->position() - centre), c);
    std::stable_sort(byDistance.begin(), byDistance.end(), [](auto& a, auto& b) { return a.first < b.first; });

    // A body reached through several colliders is pushed and listed once, through the
    // nearest one it can be seen by; twice would double its push and its damage.
    std::vector<const MayExplode*> hit;
    for (auto& [distance, c] : byDistance) {
        auto* body = CacheComponents::GetCachedComponent<MayExplode>(c->gameObject());
        if (!body || std::find(hit.begin(), hit.end(), body) != hit.end()) continue;
        // A blocked collider does not mark its body as hit, so a farther collider of the same body
        // still gets its chance.
        if (!IsClear3Dots(*c, raycastLayerMask)) continue;
        hit.push_back(body);
        float power = body->Explode(*this);
        Result.emplace_back(body, power);
    }

    if (effect) effect->Play();
    try {
        EasyVibration::Vibrate(force > 1500 ? VibrationType::HeavyImpact : VibrationType::MediumImpact);
    } catch (...) {
    }
    // The shake grows with force times radius: 1000 and 5 give 0.5, while 1500 and 8 give 1.2,
    // held to 1. An exception here or in the vibration is swallowed, so the caller still gets the
    // list of hit bodies.
    try {
        CameraShakeAdditive::Shake(std::clamp(force * radius / 10000.0f, 0.5f, 1.0f));
    } catch (...) {
    }
    return Result;
}

const std::vector<std::pair<engine::Ref<MayExplode>, float>>& Explosion::Explode(qel::ExplosionType type, float r,
                                                                                  float f, float zone) {
    // The four values replace the component's own and stay, so a later Explode without arguments
    // uses them too.
    explosionType = type;
    radius = r;
    force = f;
    fullDamageZone = zone;
    return Explode();
}

bool Explosion::IsClear3Dots(const Collider& target, int mask) const {
    return RayCaster::IsClear3Dots(transform()->position(), target, mask).first;
}

void Explosion::Update() {
#ifdef QEL_DEVTOOLS
    if (engine::Input::GetKeyDown(engine::KeyCode::E)) Explode();
#endif
}

}  // namespace qel
