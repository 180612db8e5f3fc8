/*
 * Runs the battle as a loop of turns. StartNextTurn drops the dead, picks the next personage and
 * sends the camera; its arrival and a delay lead to OnMyTurn, and EndTurn waits for ragdolls
 * before StartNextTurn runs again. Deaths are only recorded when they happen: the order is cut and
 * the winner decided at the next turn start, after which a delayed celebration finishes the game.
 * turnSerial_ numbers the turns so that late callbacks can tell theirs is over, and
 * waitForNextTurn_ is up from EndTurn until the next turn.
 */
#include "battle/turns/TurnManager.h"

#include "battle/actions/PersonageActionModes.h"
#include "battle/camera/CameraController.h"
#include "battle/explosions/MayExplodeRagdoll.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/personages/InGamePersonagesManager.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/health/Health.h"
#include "core/frame/FrameUpdateEvent.h"
#include "core/levels/LevelsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"

#include <algorithm>

namespace qel {
namespace {
// On levels below this the countdown does not run and OnTurnUpdate is not raised.
constexpr int kTimedTurnsFromLevel = 4;

std::string NameOf(const engine::Ref<InGamePersonage>& p) { return p ? p->gameObject()->name() : "null"; }

}  // namespace

void TurnManager::Init(const std::vector<InGamePersonage*>& teamA, const std::vector<InGamePersonage*>& teamB,
                       int oneTeamPattern) {
    turnOrder_.clear();
    bool aFirst = true;
    if (oneTeamPattern == -1)
        aFirst = engine::Random::Range(0, 2) == 0;
    else
        aFirst = oneTeamPattern == 0;
    const auto& first = aFirst ? teamA : teamB;
    const auto& second = aFirst ? teamB : teamA;
    const std::size_t n = std::max(teamA.size(), teamB.size());
    // With -1 the teams alternate and the longer one fills the end: three against one, A first,
    // gives A1 B1 A2 A3. Any other pattern puts one team alone in the order, teamA for 0 and teamB
    // otherwise.
    for (std::size_t i = 0; i < n; ++i) {
        if (i < first.size()) turnOrder_.emplace_back(first[i]);
        if (oneTeamPattern == -1 && i < second.size()) turnOrder_.emplace_back(second[i]);
    }
    isFirstTurn_ = true;
    currentIndex_ = 0;
    isGameOver_ = false;
    winnerTeam_ = -1;

    // Removing first keeps one handler of each kind however often Init runs; a second tick handler
    // would count the time twice.
    Health::OnSomeDeath().Remove(engine::HandlerKey(this));
    Health::OnSomeDeath().Add(engine::HandlerKey(this), [this](Health* h, int) { OnSomeDeath(h); });
    FrameUpdateEvent::OnSecondTick.Remove(engine::HandlerKey(this));
    FrameUpdateEvent::OnSecondTick.Add(engine::HandlerKey(this), [this] { OnSecondTick(); });
    StartNextTurn();
}

InGamePersonage* TurnManager::CurrentPlayer() const {
    if (turnOrder_.empty() || currentIndex_ < 0 || currentIndex_ >= static_cast<int>(turnOrder_.size())) return nullptr;
    return turnOrder_[currentIndex_].get();
}

void TurnManager::StartNextTurn() {
    if (turnOrder_.empty()) return;
    StopAllCoroutines();
    // The clock restarts here, so on timed levels the camera move and the delay already use up
    // turn time.
    isPaused_ = false;
    turnTimer_ = turnTime;
    CleanupDeadPlayers();
    if (turnOrder_.empty()) {
        engine::Log::Error("[TurnManager] => StartNextTurn. turnOrder count = 0");
        return;
    }
    // The first turn keeps the index, since advancing would skip the personage at 0. Later turns
    // wrap round from the last to the first.
    if (isFirstTurn_) {
        isFirstTurn_ = false;
        currentIndex_ = std::max(currentIndex_, 0);
    } else {
        currentIndex_ = (currentIndex_ + 1) % static_cast<int>(turnOrder_.size());
    }
    currentPlayer_ = CurrentPlayer();
    engine::Log::Info("[TurnManager] => StartNextTurn. currentPlayer: {}", NameOf(currentPlayer_));
    // The new number makes callbacks and delays left from earlier turns fail their serial check.
    const std::uint64_t serial = ++turnSerial_;
    auto* personage = currentPlayer_.get();
    auto type = personage && personage->TeamId == 0 ? CameraController::CameraType::PlayerAiming
                                                    : CameraController::CameraType::EnemyTurn;
    if (auto* camera = InGameManager::CameraController())
        camera->SwitchMode(type, personage ? personage->transform() : nullptr,
                           [self = engine::Ref<TurnManager>(this), serial] {
                               if (self) self->OnCameraArrived(serial);
                           });
    else
        OnCameraArrived(serial);
}

void TurnManager::OnCameraArrived(std::uint64_t turnSerial) {
    if (turnSerial != turnSerial_) return;
    StartCoroutine(StartTurnAfterAllDelay(turnSerial));
}

engine::Routine TurnManager::StartTurnAfterAllDelay(std::uint64_t turnSerial) {
    co_await engine::WaitForSeconds(DefaultTurnDelay);
    // The personage may have died or had its turn ended while the camera moved; that turn
    // is over before it began.
    if (turnSerial != turnSerial_ || waitForNextTurn_) co_return;
    auto* personage = currentPlayer_.get();
    if (!personage || personage->IsDead()) co_return;
    engine::Log::Info("[TurnManager] => StartTurnAfterAllDelay. currentPlayer: {}", NameOf(currentPlayer_));
    UnhookActor();
    // Hooked before OnMyTurn, so an action started inside it already stops the countdown.
    if (auto* modes = personage->Modes()) {
        modes->OnActionEvent.Add(engine::HandlerKey(this), [this](bool on) { OnActionEvent(on); });
        hookedActor_ = personage;
    }
    personage->OnMyTurn();
    OnTurnStart.Invoke(personage);
}

// Null ends whoever's turn it is, as the countdown does; a personage can end only its own turn.
// Calls after the first are ignored until the next turn, so a death and a timeout together end it
// once. A death during the camera move comes through here too, so OnEndTurn and OnTurnEnd can
// follow a turn that never had its OnMyTurn.
void TurnManager::EndTurn(InGamePersonage* personage) {
    if (waitForNextTurn_) return;
    auto* current = currentPlayer_.get();
    if (!current) {
        engine::Log::Error("[TurnManager] => Try EndTurn but currentPlayer is null");
        return;
    }
    if (personage && personage != current) {
        engine::Log::Error("[TurnManager] => Try EndTurn from {0}, but current player turn: {1}",
                           personage->gameObject()->name(), current->gameObject()->name());
        return;
    }
    waitForNextTurn_ = true;
    // The countdown stands still until the next turn begins.
    isPaused_ = true;
    engine::Log::Info("[TurnManager] => EndTurn. currentPlayer: {}", current->gameObject()->name());
    // Unhooked before OnEndTurn, so an action that stops because of it cannot set the countdown
    // going again.
    UnhookActor();
    current->OnEndTurn();
    OnTurnEnd.Invoke(current);
    StartCoroutine(WaitRagdollsThenNextTurn());
}

engine::Routine TurnManager::WaitRagdollsThenNextTurn() {
    // The wait comes before the check, so even a turn without explosions is followed by one full
    // period.
    do {
        co_await engine::WaitForSeconds(RagdollCheckPeriod);
    } while (MayExplodeRagdoll::AnyExplodedNow());
    // Lowered before the next turn starts, or that turn could neither begin nor be ended.
    waitForNextTurn_ = false;
    StartNextTurn();
}

void TurnManager::OnDoFinalAction() { isPaused_ = true; }

void TurnManager::OnSecondTick() {
    if (LevelsManager::CurrentLevel() < kTimedTurnsFromLevel || isPaused_ || turnOrder_.empty()) return;
    // A turnTime of 3 raises OnTurnUpdate with 2, 1 and 0, and the turn ends on the 0.
    turnTimer_ -= 1;
    OnTurnUpdate.Invoke(currentPlayer_.get(), turnTimer_);
    if (turnTimer_ <= 0) EndTurn(nullptr);
}

void TurnManager::OnActionEvent(bool isActionNow) {
    if (isActionNow) {
        isPaused_ = true;
        return;
    }
    // A finished walk leaves the personage free to act again; a throw or an ability does not.
    auto* personage = currentPlayer_.get();
    auto* modes = personage ? personage->Modes() : nullptr;
    // After a walk the countdown goes on from the time left; only StartNextTurn refills it.
    isPaused_ = !(modes && modes->CurrentMode == PersonageActionModeType::Move);
}

void TurnManager::OnSomeDeath(Health* health) {
    if (!health) return;
    if (auto* personage = health->GetComponent<InGamePersonage>()) OnPlayerDeath(personage);
}

void TurnManager::OnPlayerDeath(InGamePersonage* personage) {
    engine::Log::Info("[TurnManager] => OnPlayerDeath. deadPlayer: {}. currentPlayer: {} ",
                      personage->gameObject()->name(), NameOf(currentPlayer_));
    bool known = std::any_of(deadThisTurn_.begin(), deadThisTurn_.end(),
                             [&](const engine::Ref<InGamePersonage>& p) { return p.get() == personage; });
    // The dead stay in turnOrder_ until CleanupDeadPlayers, so currentIndex_ keeps naming the same
    // personage for the rest of the turn.
    if (!known) deadThisTurn_.emplace_back(personage);
    if (personage == CurrentPlayer()) EndTurn(personage);
}

void TurnManager::CleanupDeadPlayers() {
    if (deadThisTurn_.empty()) return;
    engine::Log::Info("[TurnManager] => CleanupDeadPlayers");
    for (auto& dead : deadThisTurn_) {
        auto it = std::find_if(turnOrder_.begin(), turnOrder_.end(),
                               [&](const engine::Ref<InGamePersonage>& p) { return p.key() == dead.key(); });
        if (it == turnOrder_.end()) continue;
        // In A B C D with C acting at index 2, losing B moves the index to 1, which is still C;
        // losing C moves it to 1, which is B. Either way the next advance lands on D.
        const int index = static_cast<int>(it - turnOrder_.begin());
        turnOrder_.erase(it);
        // The advance that follows lands on whoever followed the dead one.
        if (index <= currentIndex_) --currentIndex_;
    }
    // No advance follows on the first turn, so an index pushed down to -1 is put back to 0.
    if (currentIndex_ < 0 && isFirstTurn_) currentIndex_ = 0;
    deadThisTurn_.clear();
    CheckForGameOver();
}

// Team 0 needs a living member to win, so with nobody left on either side the win goes to team 1.
void TurnManager::CheckForGameOver() {
    auto livingOf = [&](int team) {
        return std::any_of(turnOrder_.begin(), turnOrder_.end(), [&](const engine::Ref<InGamePersonage>& p) {
            return p && p->TeamId == team && !p->IsDead();
        });
    };
    const bool team0 = livingOf(0);
    if (team0 && livingOf(1)) return;
    winnerTeam_ = team0 ? 0 : 1;
    isGameOver_ = true;
    // With the order empty, StartNextTurn and OnSecondTick return early, so no further turn begins
    // during the delay.
    turnOrder_.clear();
    gameOverCall_ = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
        [self = engine::Ref<TurnManager>(this)] {
            if (self) self->Celebrate();
        },
        GameOverDelay));
}

// The turn order is already empty, so the winners come from the personages manager. Each gets its
// own random delay of up to a second, which keeps them from moving in unison.
void TurnManager::Celebrate() {
    winners_.clear();
    if (auto all = InGamePersonagesManager::GetPersonages(-1))
        for (auto* p : *all)
            if (p->TeamId == winnerTeam_) winners_.emplace_back(p);
    for (auto& winner : winners_) {
        float delay = engine::Random::Range(0.0f, 1.0f);
        celebrationCalls_.emplace_back(DelayCallManager::DelayCall(
            [self = engine::Ref<TurnManager>(this), winner] {
                if (self && winner) self->SetVictory(winner.get(), true);
            },
            delay));
    }
    // The game finishes when the finish camera is done, or at once without a camera.
    if (auto* camera = InGameManager::CameraController())
        camera->SwitchMode(CameraController::CameraType::Finish, nullptr, [self = engine::Ref<TurnManager>(this)] {
            if (self) self->OnFinishCameraComplete();
        });
    else
        OnFinishCameraComplete();
}

void TurnManager::OnFinishCameraComplete() {
    for (auto& winner : winners_)
        if (winner) SetVictory(winner.get(), false);
    InGameManager::FinishGame();
}

void TurnManager::SetVictory(InGamePersonage* personage, bool on) {
    // A personage without a holder or an animator is passed over.
    auto* holder = personage->GetComponent<AnimatorHolder>();
    if (auto* animator = holder ? holder->Animator() : nullptr) animator->SetBool("Victory", on);
}

void TurnManager::Cleanup() {
    turnOrder_.clear();
    deadThisTurn_.clear();
    Unhook();
    UnhookActor();
    StopAllCoroutines();
    // Stopping coroutines does not reach a camera callback still on its way; the new serial makes
    // OnCameraArrived drop it.
    ++turnSerial_;
    // Leaving during the game-over delay or the celebration must not finish the battle again.
    gameOverCall_.Cancel();
    for (auto& call : celebrationCalls_) call.Cancel();
    celebrationCalls_.clear();
}

// Both handlers hold a bare pointer to the manager, so they have to be gone before it is.
void TurnManager::Unhook() {
    Health::OnSomeDeath().Remove(engine::HandlerKey(this));
    FrameUpdateEvent::OnSecondTick.Remove(engine::HandlerKey(this));
}

// Works from hookedActor_ rather than currentPlayer_, which may already name someone else.
void TurnManager::UnhookActor() {
    if (auto* p = hookedActor_.get())
        if (auto* modes = p->Modes()) modes->OnActionEvent.Remove(engine::HandlerKey(this));
    hookedActor_.reset();
}

void TurnManager::OnDestroy() {
    Unhook();
    UnhookActor();
    gameOverCall_.Cancel();
    for (auto& call : celebrationCalls_) call.Cancel();
}

}  // namespace qel
