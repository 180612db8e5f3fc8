#pragma once
// The turns of one battle, on a scene object of the level scene: the order of both teams'
// personages, each turn started once the camera reached its personage, the countdown from
// level 4 on, the dead taken out between turns, and the end of the battle with the winners'
// celebration before the battle flow finishes. EndTurn is the one way to end a turn.
#include "core/delay/DelayCallManager.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <cstdint>
#include <vector>

namespace qel {

class Health;
class InGamePersonage;

class TurnManager : public engine::Component {
public:
    // Between the camera arriving and the turn starting.
    static constexpr float DefaultTurnDelay = 0.1f;
    static constexpr float RagdollCheckPeriod = 0.5f;
    static constexpr float GameOverDelay = 2.5f;

    // Set in the scene.
    float turnTime = 60;

    engine::Event<InGamePersonage*> OnTurnStart;
    engine::Event<InGamePersonage*> OnTurnEnd;
    // (acting personage, seconds left) once a second of a timed turn.
    engine::Event<InGamePersonage*, float> OnTurnUpdate;

    // oneTeamPattern: -1 both teams alternate, the first drawn at random; 0 only teamA acts;
    // 1 only teamB. Starts the first turn's camera move.
    void Init(const std::vector<InGamePersonage*>& teamA, const std::vector<InGamePersonage*>& teamB,
              int oneTeamPattern);
    // personage: the one asking; none for whoever acts (the timer, the skip button).
    void EndTurn(InGamePersonage* personage);
    // The shell left the hand: the countdown stops for the rest of the turn.
    void OnDoFinalAction();
    InGamePersonage* CurrentPlayer() const;
    InGamePersonage* CurrPlayer() const { return currentPlayer_.get(); }
    float TurnTime() const { return turnTime; }
    // Called by the battle flow at its end: nothing of this battle runs after it.
    void Cleanup();

    // State a test or a panel may read.
    const std::vector<engine::Ref<InGamePersonage>>& TurnOrder() const { return turnOrder_; }
    float TurnTimer() const { return turnTimer_; }
    bool IsPaused() const { return isPaused_; }
    bool WaitForNextTurn() const { return waitForNextTurn_; }
    bool IsGameOver() const { return isGameOver_; }
    int WinnerTeam() const { return winnerTeam_; }

    void OnDestroy() override;

private:
    void StartNextTurn();
    void OnCameraArrived(std::uint64_t turnSerial);
    engine::Routine StartTurnAfterAllDelay(std::uint64_t turnSerial);
    engine::Routine WaitRagdollsThenNextTurn();
    void OnSecondTick();
    void OnActionEvent(bool isActionNow);
    void OnSomeDeath(Health* health);
    void OnPlayerDeath(InGamePersonage* personage);
    void CleanupDeadPlayers();
    void CheckForGameOver();
    void Celebrate();
    void OnFinishCameraComplete();
    void Unhook();
    void UnhookActor();
    void SetVictory(InGamePersonage* personage, bool on);

    std::vector<engine::Ref<InGamePersonage>> turnOrder_;
    std::vector<engine::Ref<InGamePersonage>> deadThisTurn_;
    std::vector<engine::Ref<InGamePersonage>> winners_;
    int currentIndex_ = 0;
    float turnTimer_ = 0;
    bool isPaused_ = false;
    bool waitForNextTurn_ = false;
    bool isFirstTurn_ = true;
    bool isGameOver_ = false;
    int winnerTeam_ = -1;
    engine::Ref<InGamePersonage> currentPlayer_;
    engine::Ref<InGamePersonage> hookedActor_;
    // Each turn start and the clean-up raise it, so a late camera arrival of an older turn
    // does nothing.
    std::uint64_t turnSerial_ = 0;
    DelayCallManager::DelayCallData gameOverCall_;
    std::vector<DelayCallManager::DelayCallData> celebrationCalls_;
};

}  // namespace qel
