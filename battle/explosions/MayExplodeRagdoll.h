#pragma once
// The personage's kind of explosion-reactive body: while it flies its animation and its
// navigation agent are off and its jointed parts are loose; when the flight ends it is put
// back where it stood. The turn order waits while any ragdoll is listed in ExplodedNow.
#include "battle/explosions/MayExplode.h"

#include <string>
#include <vector>

namespace engine {
class NavMeshAgent;
class ParticleSystem;
}  // namespace engine

namespace qel {

class AnimatorHolder;

class MayExplodeRagdoll : public MayExplode {
public:
    struct Part {
        engine::Ref<engine::Collider> collider;
        engine::Ref<engine::Rigidbody> rigidbody;
        // Where the part sits under its parent at rest, so a landed body stands up again.
        engine::Vector3 localPosition{0, 0, 0};
        engine::Quaternion localRotation{1, 0, 0, 0};
    };

    // Ragdolls still flying from an explosion, in the order they were hit.
    static std::vector<MayExplodeRagdoll*> ExplodedNow();
    static bool AnyExplodedNow();

    std::vector<Part> parts;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<AnimatorHolder> animatorHolder;
    engine::Ref<engine::ParticleSystem> poofParticle;
    std::vector<std::string> flyAwaySounds;
    bool isFlyAwayNow = false;

    const std::vector<Part>& Parts() const { return parts; }
    engine::ParticleSystem* PoofParticle() const { return poofParticle.get(); }

    float Explode(Explosion& explosion) override;
    // Loosens or stiffens every jointed part (collider and body together).
    void SetPartsLoose(bool loose);
    // Puts every part back where it sat under its parent at creation.
    void RestorePartsPose();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void OnEndExplode() override;

private:
    void Leave();
};

}  // namespace qel
