#pragma once
// The mover every unit caller talks to: walk to a point, follow an object with an offset,
// stop. Subclasses drive a navigation agent (NavMeshMove) or the transform itself
// (TransformMove) and keep the animator's "Move" flag in step. Callers: battle units,
// behaviours, summons, patrols, the caster and fall effect (stop), Health (its mover).
#include "engine/Object.h"

namespace qel {

class AnimatorHolder;
class Characteristics;

class MoveBase : public engine::Component {
public:
    static constexpr int CHARACTERISTIC_ID = 2002;

    bool IsMoveNow() const { return isMoveNow_; }
    // Characteristic 2002 of the object's stats (0 without them).
    float Speed() const;
    engine::Vector3 TargetOffset() const { return targetOffset_; }

    virtual void MoveTo(const engine::Vector3& position);
    virtual void MoveTo(engine::Transform* target, bool updatePosition, const engine::Vector3& offset);
    virtual void Stop();
    virtual void OnSpeedChange() = 0;
    virtual void SetSpeedMulty(float speedMulty) = 0;
    virtual void ResetSpeedMulty() = 0;

    void Awake() override;
    void OnDestroy() override;

protected:
    static void SetAnimatorBool(AnimatorHolder* holder, const char* name, bool value);
    engine::Vector3 targetOffset_{0, 0, 0};
    bool isMoveNow_ = false;

private:
    engine::Ref<Characteristics> stats_;
};

}  // namespace qel
