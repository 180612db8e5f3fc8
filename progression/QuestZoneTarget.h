#pragma once
// A place a quest sends the player to. Active while its quest is current (or always), it
// polls every 0.7 s of game time; reaching it counts one "OnPosition" event.
#include "combat/health/IQuestTarget.h"
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace qel {

class QuestTarget;

class QuestZoneTarget : public engine::Component, public IQuestTarget {
public:
    static constexpr const char* EVENT_NAME = "OnPosition";
    static constexpr const char* ARROW_TEMPLATE_ID = "2351689372160";
    static constexpr float kPollSeconds = 0.7f;

    float completeDistance = 3;
    bool alwaysActive = false;
    bool ignoreAttack = false;

    int QuestId() const { return questId_; }
    bool IsActive() const { return isActive_; }
    int PollCount() const { return polls_; }

    void CheckStatus();
    void Complete();
    float GetEventValue(const std::string& eventName) const override;
    bool CanComplete(const std::string& eventName) const override;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Bind();
    void Restart();
    void StopPolling();
    engine::Routine Poll();

    QuestTarget* questTarget_ = nullptr;
    int questId_ = 0;
    bool isActive_ = false;
    bool started_ = false;
    int polls_ = 0;
    engine::RoutineHandle routine_;
};

}  // namespace qel
