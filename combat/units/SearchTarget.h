#pragma once
// Finds the enemy a battle unit should attack. It keeps the live enemies inside its sphere
// trigger (or, in the shared mode, those of a process-wide set scanned every 2 s), picks
// the nearest twice a second and reports it, or the loss of every target, through one
// callback. A main target can be imposed for a while. States: None (off), Search (default
// radius) and ActiveSearch (4 s after a target was seen, with the active radius).
#include "combat/health/Health.h"
#include "core/data/CombatRecords.h"
#include "core/delay/DelayCallManager.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/physics/Collision.h"

#include <functional>
#include <vector>

namespace engine {
class SphereCollider;
}

namespace qel {

enum class SearchTargetState : int { None = 0, Search = 1, ActiveSearch = 2 };

class SearchTarget : public engine::Component, public engine::ITriggerReceiver {
public:
    static constexpr float ACTIVE_SEARCH_TIME = 4.0f;
    static constexpr float SELECT_TARGET_TIME = 0.5f;
    static constexpr float AVAILABLE_TARGETS_CHECK_TIME = 2.0f;

    // The shared available set gained or lost a member.
    static engine::Event<Health*>& OnAddTargetToAvailable();
    static engine::Event<Health*>& OnRemoveTargetFromAvailable();
    static void AddTargetToAvailable(Health* health);
    static void RemoveTargetFromAvailable(Health* health);
    static std::size_t AvailableTargetsCount();

    // Template values.
    std::vector<HealthType> targets;
    bool onlyAvailableTargets = false;
    float defaultSearchRadius = 5;  // taken from the sphere trigger when there is one
    float activeSearchRadius = 15;
    bool IgnoreActiveSearchRadius = false;
    bool SearchOnlyBattleUnits = false;
    bool AlwaysActiveSearch = false;

    void Initialization(std::function<void(Health*)> onFindTarget);
    void SetState(SearchTargetState state);
    SearchTargetState State() const { return currentState_; }
    void SetMainTarget(Health* target, float time, bool canSearchOtherWithMainTargetTarget);
    void ClearMainTarget();
    Health* MainTarget() const { return mainTarget_.get(); }
    Health* LastTarget() const { return lastTarget_.get(); }
    Health* GetClosesTarget();
    void SetSearchRadius(float defaultRadius, float activeRadius);
    void SetTargetsType(std::vector<HealthType> list) { targets = std::move(list); }
    float CurrentSearchRadius() const { return currentSearchRadius_; }
    std::size_t CandidateCount() const { return candidates_.size(); }
    engine::SphereCollider* SearchCollider() const { return searchCollider_.get(); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SelectClosesTarget();
    void CallActionSelectTarget(Health* target);
    void AddToList(Health* health);
    void RemoveFromList(Health* health);
    void OnTargetStartNonTarget(Health* health);
    void OnMainTargetEnd();
    void CancelMainTargetEnd();
    void CheckTargets();
    void RestartCheckTargets();
    bool Holds(const Health* health) const;
    bool Qualifies(Health* health) const;
    static engine::Routine CheckTargetsCoro(SearchTarget* self);

    engine::Ref<engine::SphereCollider> searchCollider_;
    std::function<void(Health*)> onFindTargetAction_;
    SearchTargetState currentState_ = SearchTargetState::None;
    float currentSelectClosesTargetDelay_ = 0;
    float currentActiveSearchTime_ = 0;
    bool initialized_ = false;
    float currentSearchRadius_ = 5;
    engine::Ref<Health> mainTarget_;
    bool canSearchOtherWithMainTarget_ = false;
    engine::Ref<Health> lastTarget_;
    DelayCallManager::DelayCallData mainTargetClearAction_;
    DelayCallManager::DelayCallData firstPick_;
    // Candidates in the order they came.
    std::vector<engine::Ref<Health>> candidates_;
    engine::RoutineHandle checkTargets_;
};

}  // namespace qel
