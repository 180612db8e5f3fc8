#pragma once
// Keeps a summoned unit near its master: twice a second it walks to its formation slot
// (standing within 3 of it, 0.5 with alwaysFollowMaster), it is put back on the slot when
// farther than maxDistanceFromMaster from it, and in battle it drops the fight once it has
// strayed that far from the master. Made ready by the Summon effect through Initialization.
#include "combat/health/SourceData.h"
#include "combat/units/summons/SummonUnitState.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace qel {

class BattleUnitBase;
class Health;
class MoveBase;
class Summons;

class SummonedUnit : public engine::Component {
public:
    static constexpr float CHECK_DELAY = 0.5f;
    static constexpr float FOLLOW_RANGE = 3.0f;
    static constexpr float TIGHT_FOLLOW_RANGE = 0.5f;

    engine::Event<SummonedUnit*> OnTeleportToMaster;

    // Template values.
    float maxDistanceFromMaster = 10;
    bool alwaysFollowMaster = false;

    // The source (the effect's id and the master's health) and the master's registry.
    void Initialization(const SourceData& sourceData, Summons* summons);
    void SetState(SummonUnitState state);
    void TeleportTo(const engine::Vector3& position);
    void CheckTeleportDistance();

    SummonUnitState CurrentState() const { return currentState_; }
    BattleUnitBase* BattleUnit() const { return battleUnit_.get(); }
    MoveBase* Move() const { return move_.get(); }
    ::qel::Health* Health() const { return health_.get(); }
    ::qel::Summons* GetSummons() const { return summons_.get(); }
    const SourceData& GetSourceData() const { return sourceData_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Check();
    static engine::Routine CheckRoutine(SummonedUnit* self);

    SummonUnitState currentState_ = SummonUnitState::None;
    engine::Ref<BattleUnitBase> battleUnit_;
    engine::Ref<MoveBase> move_;
    engine::Ref<::qel::Health> health_;
    engine::Ref<::qel::Summons> summons_;
    SourceData sourceData_;
    engine::Vector3 needPosition_{0, 0, 0};
    float moveRange_ = 1;
    engine::RoutineHandle check_;
};

}  // namespace qel
