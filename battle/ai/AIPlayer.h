#pragma once
// The computer's side of a battle: at each turn of one of its personages it decides, with
// some randomness sharpened by its skill, whether to walk to a better trench point, use the
// personage's special ability or throw at one of the other team's personages, and drives
// the same entry points a player's input drives. It also ends its own turns after
// maxTurnTimer seconds and aims worse once the battle has lasted long.
#include "battle/actions/PersonageActionModeType.h"
#include "battle/flow/LevelConfig.h"
#include "core/delay/DelayCallManager.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qel {

class AiPersonage;
class IAbilityTarget;
class InGamePersonage;
class PersonageActionModes;
class TrenchPoint;
class TurnManager;
struct InGameAbilityData;

class AIPlayer : public engine::Component {
public:
    enum class AIActionType : int { UseAbility = 0, Move = 1, KnockUp = 2 };

    static constexpr bool LOG_ENABLED = true;
    static constexpr float MAX_ACTION_DELAY = 3.5f;
    static constexpr float HP_PERCENT_FOR_HELP = 0.65f;
    static constexpr float WEEAK_ACCURACY_AFTER_TIME = 360;
    static constexpr float WEAK_ACCURACY_MULTIPLIER = 0.6f;
    static constexpr float HP_PERCENT_FOR_KILL = 0.4f;
    static constexpr float RagdollActionDelay = 2.2f;
    static constexpr float ThrowMaxOffset = 5;
    static constexpr float MineScore = 999;
    static constexpr int MinesAttractBelowLevel = 4;

    // Set in the scene.
    int teamId = 1;
    bool useMaxTimer = true;
    float maxTurnTimer = 30;

    // Raised at the end of every Initialization, with the AI that was set up.
    static engine::Event<AIPlayer*>& OnInitialized();

    void Initialization();
    void OnTurn(InGamePersonage* personage);
    void OnTurnEnd(InGamePersonage* personage);
    void TryDoAction();
    bool TryMove();
    bool TryUseAbility();
    bool TryThrowGrenade();

    float GetPointEfficiency(TrenchPoint* point) const;
    float GetPointEfficiency(TrenchPoint* point, const ::qel::AISettings& settings, bool escapeCrowd) const;
    bool IsSomeoneNearBy(TrenchPoint* point, int range) const;
    bool IsCanClaimPoint(TrenchPoint* point, AiPersonage* aiPersonage) const;
    bool SomeoneNeedHelpBuff() const;
    bool SomeoneNeedKill() const;
    bool IsAbilityAvailable(InGamePersonage* personage) const;
    bool IsAbilityCanBuffSomeone(InGamePersonage* personage) const { return IsAbilityAvailable(personage); }
    std::pair<IAbilityTarget*, TrenchPoint*> GetTargetForAbility(InGamePersonage* personage, bool inRadius) const;
    IAbilityTarget* GetBestTargetForAbility(const std::vector<IAbilityTarget*>& targets,
                                            const InGameAbilityData* ability) const;
    InGamePersonage* GetTargetForGrenade() const;
    static engine::Vector3 ApplyAccuracy(const engine::Vector3& target, float accuracy, float maxOffset,
                                         std::optional<int> seed = std::nullopt);
    static float GetMaxActionDelay(float skill) { return MAX_ACTION_DELAY - skill; }
    // Developer hook: a turn for the first personage of the team.
    void TestTurnComponent();

    // State a test or a panel may read.
    const ::qel::AISettings& AISettings() const { return settings_; }
    void SetAISettings(const ::qel::AISettings& settings) { settings_ = settings; }
    float CurrentTurnTimer() const { return currentTurnTimer_; }
    float CurrentWeakAccuracyTime() const { return currentWeakAccuracyTime_; }
    const std::string& CurrentPlayerId() const { return currentPlayerId_; }
    bool IsActionAvailable() const { return isActionAvailable_; }
    bool TryKillNow() const { return tryKillNow_; }
    bool TryHelpNow() const { return tryHelpNow_; }
    PersonageActionModeType WaitForNextStage() const { return waitForNextStage_; }
    AiPersonage* AiOf(const InGamePersonage* personage) const;
    // The personage and point the last throw aimed at.
    InGamePersonage* LastGrenadeTarget() const { return lastGrenadeTarget_.get(); }
    engine::Vector3 LastAimPoint() const { return lastAimPoint_; }
    InGamePersonage* CurrentPersonage() const;

    void Update() override;
    void OnDestroy() override;

private:
    float Skill() const { return settings_.Skill; }
    int OpponentTeam() const { return 1 - teamId; }
    std::vector<InGamePersonage*> Living(int team) const;
    void OnPersonageCompleteAction(AiPersonage* aiPersonage);
    void OnSetMode(PersonageActionModes* modes);
    void HookInterruptions();
    void UnhookInterruptions();
    void UnhookSetMode();
    void OnThrowInterruption();
    void OnEndThrowInterruption();
    void Shoot(engine::Vector3 aimPoint);
    void EndTurnWithoutAction(const char* why);
    void UnhookTurns();

    ::qel::AISettings settings_;
    std::vector<std::pair<engine::Ref<InGamePersonage>, engine::Ref<AiPersonage>>> personages_;
    engine::Ref<InGamePersonage> currentPersonage_;
    engine::Ref<AiPersonage> currentAIPersonage_;
    std::string currentPlayerId_;
    float currentTurnTimer_ = 0;
    float currentWeakAccuracyTime_ = WEEAK_ACCURACY_AFTER_TIME;
    bool initialized_ = false;
    bool isActionAvailable_ = false;
    PersonageActionModeType waitForNextStage_ = PersonageActionModeType::None;
    DelayCallManager::DelayCallData delayedDoAction_, delayedUseAbility_, delayedShootToPosition_;
    bool tryKillNow_ = false;
    bool tryHelpNow_ = false;
    bool alreadyTryJustWantRun_ = false;
    engine::Ref<PersonageActionModes> setModeHooked_;
    engine::Ref<InGamePersonage> interruptionsHooked_;
    engine::Ref<TurnManager> turnsHooked_;
    engine::Ref<InGamePersonage> lastGrenadeTarget_;
    engine::Vector3 lastAimPoint_{0, 0, 0};
};

}  // namespace qel
