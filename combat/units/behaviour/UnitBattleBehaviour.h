#pragma once
// A battle unit's scripted list, played while the unit is in Battle beside its own chase
// and attack: one action at a time in list order, each chosen by its chance among those
// still allowed to complete, abandoned after its time limit, retried until it succeeds when
// it must, skipped over at once when it need not be waited for. After the last the list
// starts again (next frame), unless it runs once per battle. Leaving Battle stops it.
#include "combat/health/SourceData.h"
#include "combat/units/behaviour/UnitBattleBehaviourAction.h"
#include "engine/Object.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace qel {

class BattleUnitBase;
class Health;
class SpellCaster;
enum class BattleUnitState : int;

class UnitBattleBehaviour : public engine::Component {
public:
    // Template values.
    engine::Ref<::qel::SpellCaster> spellCaster;
    bool oneCycle = false;
    std::vector<std::shared_ptr<UnitBattleBehaviourAction>> actions;

    BattleUnitBase* BattleUnit() const { return battleUnit_.get(); }
    ::qel::Health* Health() const { return health_.get(); }
    ::qel::SpellCaster* SpellCaster() const { return spellCaster.get(); }
    // The entity's spells, and one damage source per spell.
    const std::vector<int>* SpellList() const { return hasSpellList_ ? &spellList_ : nullptr; }
    const std::map<int, SourceData>& SpellIdToSourceData() const { return spellIdToSourceData_; }
    bool IsWork() const { return isWork_; }
    bool LastActionIsSuccess() const { return lastActionIsSuccess_; }
    int CurrentActionIndex() const { return currentActionIndex_; }
    int CompleteCount(const UnitBattleBehaviourAction* action) const;

    void CompleteAction(UnitBattleBehaviourAction* action, bool success, bool ignoreDontWaitComplete);
    UnitBattleBehaviourAction* GetAction(int actionIndex) const;
    void DoAction();
    void StopActions();
    void SkipCurrentAction();
    // (wrapped, found): the next eligible action chosen by its chance.
    std::pair<bool, bool> SetNextActionIndex();
    void OnBattleUnitState(BattleUnitState state);

    void Start() override;
    void OnDestroy() override;

private:
    void OnSecondTick();
    void SubscribeTick();
    void UnsubscribeTick();
    void DoActionNextFrame();

    engine::Ref<BattleUnitBase> battleUnit_;
    engine::Ref<::qel::Health> health_;
    std::vector<int> spellList_;
    bool hasSpellList_ = false;
    std::map<int, SourceData> spellIdToSourceData_;
    bool isWork_ = false;
    bool inert_ = true;
    // Completions in this battle, by action index.
    std::map<int, int> actionsCompleteCount_;
    int currentActionIndex_ = 0;
    float leftTimeForAction_ = 0;
    bool lastActionIsSuccess_ = false;
};

}  // namespace qel
