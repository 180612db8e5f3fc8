#pragma once
// An explosion on a shell or prop: finds the bodies around it, keeps those it can see,
// pushes them away and lists each with its power factor (the throw manager turns that
// into damage). Each body is hit once, through the nearest of its colliders it can see.
#include "engine/Object.h"
#include "engine/physics/Layers.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace qel {

class MayExplode;

enum class ExplosionType {
    BlowUp = 0,  // pushes bodies
    Shake = 1,   // lists and damages without pushing
};

class Explosion : public engine::Component {
public:
    float radius = 5;
    float force = 1000;
    float fullDamageZone = 0.3f;  // inner share of the radius at full power
    qel::ExplosionType explosionType = qel::ExplosionType::BlowUp;
    engine::Ref<engine::ParticleSystem> effect;
    bool testExplosion = false;  // debug drawing in the editor; nothing here
    float explosionYOffset = 0;  // the push centre's height above the explosion
    std::string explosionSound = "Explosion";
    int layerMask = engine::LayerMask::AllLayers;
    int raycastLayerMask = engine::LayerMask::AllLayers;

    // The bodies hit by the last explosion with their power factors; the same list is
    // refilled by every explosion of this component, so callers use it at once.
    std::vector<std::pair<engine::Ref<MayExplode>, float>> Result;

    float ExplosionYOffset() const { return explosionYOffset; }
    qel::ExplosionType ExplosionType() const { return explosionType; }
    float Radius() const { return radius; }
    float Force() const { return force; }
    float FullDamageZone() const { return fullDamageZone; }
    int RayCastLayerMask() const { return raycastLayerMask; }

    const std::vector<std::pair<engine::Ref<MayExplode>, float>>& Explode();
    // For explosions configured from data: stores the four values, then explodes.
    const std::vector<std::pair<engine::Ref<MayExplode>, float>>& Explode(qel::ExplosionType type, float radius,
                                                                           float force, float fullDamageZone);
    bool IsClear3Dots(const engine::Collider& target, int layerMask) const;

    // Developer builds: the key E sets off every explosion in the scene.
    void Update() override;
};

}  // namespace qel
