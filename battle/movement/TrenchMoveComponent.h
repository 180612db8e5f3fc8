#pragma once
// The personage's walker along its trench: move points refilled each turn from
// characteristic 2002, a walk on the navigation agent to a point, paused while the personage
// lies in a ragdoll and resumed where it lands, and the arrival report.
#include "battle/turns/ITurnWait.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <functional>

namespace engine {
class NavMeshAgent;
}

namespace qel {

class AnimatorHolder;
class Characteristics;
class Health;
class HittedRagdoll;
class MayExplode;

class TrenchMoveComponent : public engine::Component, public ITurnWait {
public:
    static constexpr const char* MOVE_SOUND = "Step";
    static constexpr float POINT_DISTANCE = 0.5f;
    static constexpr int MovePointsCharacteristicId = 2002;
    static constexpr int WalkingPriority = 51;
    static constexpr int StandingPriority = 50;

    int LeftSpeed = 0;
    bool IsMoveNow = false;
    // Raised on arrival, after the walk's own completion.
    engine::Event<> OnDestinationEvent;

    engine::NavMeshAgent* Agent() const { return agent_.get(); }
    engine::Vector3 EndPoint() const { return endPoint_; }
    float DefaultSpeed() const;
    engine::GameObject* GetSceneObject() const override { return gameObject(); }
    void OnMyTurn() override;
    // Stops the step sound.
    void OnEndTurn() override;
    void MoveToPosition(std::function<void(TrenchMoveComponent*)> onComplete, const engine::Vector3& point,
                        const engine::Vector3& forward);
    void RemovePoints(int count);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnDestination();
    void HookInterrupts();
    void UnhookInterrupts();
    void OnInterrupt();
    void OnEndInterrupt();
    void OnDeath();
    void SetMoveBool(bool value);
    bool IsDead() const;

    engine::Ref<engine::NavMeshAgent> agent_;
    engine::Ref<Characteristics> characteristics_;
    engine::Ref<AnimatorHolder> animator_;
    engine::Ref<MayExplode> mayExplode_;
    engine::Ref<HittedRagdoll> hittedRagdoll_;
    engine::Ref<Health> health_;
    std::function<void(TrenchMoveComponent*)> onCompleteMove_;
    engine::Vector3 endPoint_{0, 0, 0};
    engine::Vector3 endForward_{0, 0, 1};
};

}  // namespace qel
