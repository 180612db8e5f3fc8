#pragma once
// One entry of a unit's scripted battle list. Each kind starts in DoAction and reports its
// end through the behaviour's CompleteAction; StopAction ends it without a report.
#include <string>

namespace qel {

class UnitBattleBehaviour;

struct UnitBattleBehaviourActionAdditionalData {
    std::string description;
    bool IsEnabled = true;
    bool Necessarily = false;      // repeat until it succeeds
    float MaxCompleteTime = 0;     // seconds; 0: no limit; below 2 is raised to 2
    int MaxCompleteCount = 0;      // completions per battle; 0: no limit
    float ChanceDoAction = 1;      // [0, 1]
    bool DontWaitComplete = false; // counted done as soon as it has started
};

class UnitBattleBehaviourAction {
public:
    static constexpr float MIN_COMPLETE_TIME = 2.0f;

    UnitBattleBehaviourActionAdditionalData additionalData;

    virtual ~UnitBattleBehaviourAction() = default;
    virtual void Initialization(UnitBattleBehaviour* behaviour, int actionIndex);
    virtual void DoAction() = 0;
    virtual void StopAction() = 0;
    virtual void OnStopAllActions() {}
    virtual void OnBehaviourDestroyed() {}
    virtual const char* TypeName() const = 0;

    int ActionIndex() const { return actionIndex_; }
    // The type name, or "description(type name)".
    std::string Name() const;

protected:
    UnitBattleBehaviour* Behaviour() const { return behaviour_; }
    void Complete(bool success);

private:
    UnitBattleBehaviour* behaviour_ = nullptr;  // owns this action
    int actionIndex_ = 0;
};

}  // namespace qel
