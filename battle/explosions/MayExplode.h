#pragma once
// A body an explosion can hit: it is pushed, flies with its speed capped, notices when it
// has come to rest, and reports the start and end of its flight (aiming and walking of its
// personage are interrupted meanwhile). Its power factor from an explosion becomes damage.
#include "engine/Event.h"
#include "engine/FramePhases.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace qel {

class Explosion;
class Health;
class HittedRagdoll;

class MayExplode : public engine::Component {
public:
    static constexpr float MAX_VELOCITY = 10.0f;
    static constexpr float MIN_VELOCUTY_FOR_STOP = 0.2f;
    static constexpr float TRENCH_HEIGHT = 4.0f;
    static constexpr float FIRST_CHECK_DELAY = 2.5f;
    static constexpr float CHECK_PERIOD = 0.5f;
    static constexpr float MAX_FLIGHT_TIME = 10.0f;

    // Hit by an explosion; came to rest.
    engine::Event<> OnExplodeAction, OnEndExplodeAction;

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> collider;  // this object's own when not set
    bool destroyAfterExplode = false;
    engine::Ref<qel::Health> health;
    float forceMultiplier = 1;
    bool freeze = false;  // never pushed; a flight ends at the next frame
    // The upright capsule that stands for the body in distance tests.
    float height = 2;
    float width = 1;
    float hitInteractionMultiplier = 1;  // 0: flying shells ignore the body
    std::vector<std::string> explodeSounds;
    bool blockDamage = false;  // blocks explosions' lines of sight
    bool CantHit = false;      // flying, it does not knock personages over

    float checkStopExplodeTime = 0;
    bool IsExplodeNow = false;
    engine::Vector3 Velocity{0, 0, 0};  // before the speed cap, at the last physics step
    float Magnitude = 0;
    engine::Vector3 StartPosition{0, 0, 0};
    engine::Quaternion StartRotation{1, 0, 0, 0};
    float TimeAfterExplode = 0;

    engine::Event<> onBeforeExplodeUAction, onExplodeUAction, onEndExplodeUAction;
    engine::Ref<HittedRagdoll> hittedRagdoll;

    engine::Rigidbody* RB() const { return rb.get(); }
    engine::Collider* Collider() const { return collider.get(); }
    float HitInteractionMultiplier() const { return hitInteractionMultiplier; }
    float Height() const { return height; }
    float Width() const { return width; }
    bool BlockDamage() const { return blockDamage; }
    qel::Health* Health() const { return health.get(); }

    // Pushes (unless frozen or a shake) and starts or restarts the flight; answers the
    // power factor (1, 0.7 or 0.4).
    virtual float Explode(Explosion& explosion);
    // Ends the flight now (events included); nothing when at rest.
    void StopExplode();
    float GetPowerPercent(const Explosion& explosion) const;
    // The pose the body returns to after its flight.
    void SetStartRotasition(const engine::Vector3& position, const engine::Quaternion& rotation);
    // Distance from a point to the surface of the capsule standing on base along up; 0 inside.
    static float DistanceToVerticalCapsuleSurface(const engine::Vector3& pointWorld, const engine::Vector3& basePos,
                                                  const engine::Vector3& up, float height, float width);

    void Awake() override;
    void OnEnable() override;
    // The rest check.
    void Update() override;
    void OnDisable() override;

protected:
    virtual void OnEndExplode();

private:
    void CapSpeed();
    engine::FramePhases::Handle capHandle_ = 0;
};

}  // namespace qel
