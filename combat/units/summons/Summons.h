#pragma once
// The registry of a master's summoned units, on the master's object (the Summon effect adds
// it when missing). It gives each unit a formation slot beside the master along the world
// axes, switches the units to an active search when the master fights, hands a new unit the
// master's target, removes and releases a unit when it dies, and kills the units of an
// effect when that effect ends.
#include "engine/Event.h"
#include "engine/Object.h"

#include <string>
#include <utility>
#include <vector>

namespace qel {

class BattleUnitBase;
class Health;
class SummonedUnit;
enum class BattleUnitState : int;

class Summons : public engine::Component {
public:
    // Raised when a registry is made on the player's unit (there is no player unit yet).
    static engine::Event<Summons*>& OnAddSummonsComponentToPlayer();
    engine::Event<SummonedUnit*> OnSummonTeleportToMaster;
    engine::Event<SummonedUnit*> OnAddSummon;

    void AddUnit(SummonedUnit* unit);
    // Every unit made under the effect dies; each death then removes and releases it.
    void RemoveUnitsByEffectId(const std::string& effectId);
    void KillAllSummons();
    void MoveSummonsToMaster();
    // The master's position plus the unit's slot; the world origin for a unit without one.
    engine::Vector3 GetPositionByMaster(const SummonedUnit* unit) const;
    engine::Vector3 GetPositionByMasterOffset(const SummonedUnit* unit) const;
    Health* MasterHealth();
    BattleUnitBase* BattleUnit() const { return battleUnit_.get(); }
    std::vector<SummonedUnit*> Units() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnBattleUnitSetState(BattleUnitState state);
    void UpdateUnitsOffsets();
    void OnUnitDeath(Health* health);
    void RemoveUnit(SummonedUnit* unit);
    bool Holds(const SummonedUnit* unit) const;

    std::vector<engine::Ref<SummonedUnit>> units_;
    std::vector<std::pair<engine::Ref<SummonedUnit>, engine::Vector3>> unitsOffsets_;
    engine::Ref<BattleUnitBase> battleUnit_;
    engine::Ref<Health> masterHealth_;
    bool isPlayer_ = false;
};

}  // namespace qel
