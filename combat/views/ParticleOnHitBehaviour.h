#pragma once
// On a spell's visual effect: when the projectile or zone carrying it ends, its particles
// stop, some parts hide, and it releases itself a little later so the trail can fade.
#include "engine/Object.h"

#include <functional>
#include <vector>

namespace engine {
class ParticleSystem;
}

namespace qel {

class PrefabComponent;

enum class ParticleStopBehaviour { StopEmitting = 0, StopEmittingAndClear = 1 };

class ParticleOnHitBehaviour : public engine::Component {
public:
    // Set on the template.
    ParticleStopBehaviour stopBehaviour = ParticleStopBehaviour::StopEmitting;
    std::vector<engine::Ref<engine::ParticleSystem>> particleToStopOnHit;
    std::vector<engine::Ref<engine::GameObject>> objectsToDisableOnHit;
    engine::Ref<PrefabComponent> prefabComponent;
    float destroyTimeAfterHit = 0;  // 0: something else releases the effect
    std::vector<std::function<void()>> onActivated;
    std::vector<std::function<void()>> onDeactivated;

    void OnHit();

    // How carriers let go of the view they carry: detached, then left to finish through its
    // particle-on-hit component, or back to the pool at once without one. Clears `view`.
    static void ReleaseCarriedView(engine::Ref<engine::GameObject>& view);
    // Back to the pool at once, detached first.
    static void ReturnCarriedView(engine::Ref<engine::GameObject>& view);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CancelPending();

    int delayedDestroy_ = -1;
    int delayedActivated_ = -1;
};

}  // namespace qel
