/*
 * Switches a quest zone on while its quest is current, or permanently when alwaysActive is set.
 * Quest start and completion events lead to CheckStatus, which starts or stops the polling
 * coroutine just when the state flips. Complete reports the arrival to QuestManager.
 */
#include "progression/QuestZoneTarget.h"

#include "progression/QuestManager.h"
#include "progression/QuestTarget.h"

namespace qel {

void QuestZoneTarget::Bind() {
    // Retried until the component is found; the id is then read once, so later changes to
    // SecondName have no effect.
    if (questTarget_) return;
    questTarget_ = GetComponent<QuestTarget>();
    if (questTarget_) questId_ = QuestNumber(questTarget_->SecondName, "Quest zone id");
}

void QuestZoneTarget::Start() {
    Bind();
    started_ = true;
    QuestManager::OnCompleteQuest().Add(this, [this](const QuestData*, int) { CheckStatus(); });
    QuestManager::OnStartNewQuest().Add(this, [this](const QuestData*, int) { CheckStatus(); });
    CheckStatus();
}

void QuestZoneTarget::OnEnable() {
    if (isActive_) Restart();
}

void QuestZoneTarget::OnDestroy() {
    if (started_) {
        QuestManager::OnCompleteQuest().Remove(this);
        QuestManager::OnStartNewQuest().Remove(this);
    }
    StopPolling();
}

void QuestZoneTarget::CheckStatus() {
    Bind();
    // A zone without a readable id holds 0, so equal ids alone could match when there is no quest;
    // the data check rules that out.
    const bool own = QuestManager::GetCurrentQuestId() == questId_ && QuestManager::GetCurrentQuestData() != nullptr;
    if (own || alwaysActive) {
        if (!isActive_) {
            isActive_ = true;
            Restart();
        }
    } else if (isActive_) {
        isActive_ = false;
        StopPolling();
    }
}

void QuestZoneTarget::Restart() {
    // Ending the old loop first keeps two loops from both raising polls_.
    StopPolling();
    routine_ = StartCoroutine(Poll());
}

void QuestZoneTarget::StopPolling() {
    StopCoroutine(routine_);
    routine_ = engine::RoutineHandle();
}

engine::Routine QuestZoneTarget::Poll() {
    for (;;) {
        co_await engine::WaitForSeconds(kPollSeconds);
        ++polls_;
    }
}

void QuestZoneTarget::Complete() {
    QuestEvents e;
    e.EventName = EVENT_NAME;
    QuestManager::Event(e, gameObject(), 1);
}

float QuestZoneTarget::GetEventValue(const std::string&) const { return 0; }
bool QuestZoneTarget::CanComplete(const std::string&) const { return true; }

}  // namespace qel
