#pragma once
// A thrown shell, for now one kind: the timer grenade. The throw manager parents it to the
// hand and calls Initialization, then at release BeforeThrow, the impulse and OnThrow. The
// first hit arms it; `timer` seconds later it explodes, reports the bodies hit, and
// completes exactly once (also when it falls out of the level).
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/physics/Collision.h"

#include "engine/Routine.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace qel {

class Explosion;
class MayExplode;

class Shell : public engine::Component, public engine::ICollisionReceiver {
public:
    static constexpr float MINIMUM_Y_POSITION_DESTROY = -1.0f;
    static constexpr float DESTROY_TIME = 3.0f;

    // Each body an explosion hit, with its power factor.
    using Hits = std::vector<std::pair<engine::Ref<MayExplode>, float>>;
    using CompleteHandler = std::function<void(Shell*)>;
    using ExplodeHandler = std::function<void(Shell*, const Hits&)>;

    // Set on the template.
    bool IsMainShell = true;  // thrown by the personage itself, not a sub-shell
    float timer = 2;
    engine::Vector3 handPosition{0, 0, 0};
    engine::Quaternion handRotation{1, 0, 0, 0};
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> collider;
    bool colliderEnableOnStart = false;
    float delayedColliderTime = 0.5f;
    bool customDestroyLogic = false;
    std::string throwSound = "NadeThrow";
    engine::Ref<Explosion> explosion;  // none: the blast hits nothing

    int TeamId = -1;
    engine::GameObject* SourceGO() const { return sourceGO_.get(); }
    bool IsThrowed() const { return isThrowed_; }
    bool IsActivated() const { return isActivated_; }
    bool IsCompleted() const { return isCompleted_; }
    engine::Rigidbody* RB() const { return rb.get(); }

    engine::Event<Shell*> OnCompleteAction;
    engine::Event<Shell*> OnHitSomethingAction;

    void Initialization();
    void BeforeThrow();
    void OnThrow(CompleteHandler onComplete, ExplodeHandler onExplodeSomeone, engine::GameObject* sourceGO);
    void OnComplete();
    void DestroyShell();

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;

private:
    engine::Routine EnableColliderLater();
    engine::Routine ExplodeAfterTimer();

    engine::Ref<engine::GameObject> sourceGO_;
    CompleteHandler onComplete_;
    ExplodeHandler onExplodeSomeone_;
    bool isThrowed_ = false;
    bool isActivated_ = false;
    bool isCompleted_ = false;
};

}  // namespace qel
