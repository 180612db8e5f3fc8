/*
 * Steers a summoned unit from a half-second loop that compares its position with the slot its
 * master's Summons hands out, and starts or stops walking to match. Initialization scales the unit
 * from its master and starts the loop, but the loop does nothing while the state is None.
 * Following therefore begins with SetState, which Summons::AddUnit calls after giving out the
 * slots. Death sets the state back to None, which idles the loop without ending it.
 */
#include "combat/units/summons/SummonedUnit.h"

#include "combat/health/Health.h"
#include "combat/stats/Characteristics.h"
#include "combat/stats/CharacteristicsPowerMultiplier.h"
#include "combat/units/BattleUnitBase.h"
#include "combat/units/MoveBase.h"
#include "combat/units/SearchTarget.h"
#include "combat/units/summons/Summons.h"
#include "core/registry/CacheComponents.h"
#include "engine/Log.h"
#include "engine/nav/NavMeshAgent.h"

namespace qel {

void SummonedUnit::Awake() {
    battleUnit_ = CacheComponents::GetCachedComponent<BattleUnitBase>(gameObject());
    move_ = CacheComponents::GetCachedComponent<MoveBase>(gameObject());
    health_ = CacheComponents::GetCachedComponent<::qel::Health>(gameObject());
    if (auto* h = health_.get()) h->OnDeath.Add(this, [this](::qel::Health*) { SetState(SummonUnitState::None); });
}

void SummonedUnit::OnDestroy() {
    if (auto* h = health_.get()) {
        h->OnDeath.Remove(this);
        SearchTarget::RemoveTargetFromAvailable(h);
    }
}

void SummonedUnit::Initialization(const SourceData& sourceData, Summons* summons) {
    sourceData_ = sourceData;
    summons_ = summons;
    auto* multiplier = gameObject()->AddComponent<CharacteristicsPowerMultiplier>();
    if (auto* master = sourceData.SourceHealth.get()) {
        multiplier->AdditionalHealthMultiplierPerTier = 0;
        auto* stats = master->Characteristics();
        // The master's characteristic 73 feeds the multiplier, or 0 if the master has no stats.
        // Without a master both fields keep the component's own values. They have to be set before
        // ApplyMultiplier.
        multiplier->ZoneNetWorthMultiplier = stats ? stats->GetCharacteristic(73) : 0;
    } else {
        engine::Log::Error("Something wrong");
    }
    multiplier->Multiplier = sourceData.Power;
    multiplier->ApplyMultiplier();
    if (auto* m = move_.get()) m->MoveTo(transform()->position() + transform()->forward() * 0.1f);
    // Stopping the earlier routine first keeps a single loop per unit when Initialization is
    // called again.
    StopCoroutine(check_);
    check_ = StartCoroutine(CheckRoutine(this));
    if (auto* master = sourceData.SourceHealth.get(); master && master->IsPlayer())
        SearchTarget::AddTargetToAvailable(health_.get());
}

// Every state but None puts the battle unit to Idle, so a unit called back from a fight is no
// longer in Battle at the next Check. The unit needs a slot by now, because the distance check
// would otherwise measure to the world origin.
void SummonedUnit::SetState(SummonUnitState state) {
    currentState_ = state;
    if (auto* unit = battleUnit_.get()) {
        if (state == SummonUnitState::None) unit->SetState(BattleUnitState::None);
        else unit->SetState(BattleUnitState::Idle);
    }
    if (state != SummonUnitState::None) CheckTeleportDistance();
}

void SummonedUnit::CheckTeleportDistance() {
    auto* summons = summons_.get();
    if (!summons) return;
    const engine::Vector3 slot = summons->GetPositionByMaster(this);
    // Measured to the slot, not to the master: with a limit of 10, a slot at x = -1 and the master
    // at 0, a unit at x = 9.5 is 10.5 away and gets moved.
    if (glm::distance(transform()->position(), slot) <= maxDistanceFromMaster) return;
    TeleportTo(slot);
    OnTeleportToMaster.Invoke(this);
}

void SummonedUnit::TeleportTo(const engine::Vector3& position) {
    auto* agent = GetComponent<engine::NavMeshAgent>();
    // The agent is off while the position is set, so that it does not hold the unit to its old
    // place on the mesh.
    if (agent) agent->setEnabled(false);
    needPosition_ = position;
    transform()->setPosition(position);
    if (agent) agent->setEnabled(true);
}

engine::Routine SummonedUnit::CheckRoutine(SummonedUnit* self) {
    for (;;) {
        co_await engine::WaitForSeconds(CHECK_DELAY);
        self->Check();
    }
}

void SummonedUnit::Check() {
    if (currentState_ == SummonUnitState::None) return;
    auto* summons = summons_.get();
    if (!summons) return;  // the master is gone
    auto* unit = battleUnit_.get();
    if (unit && unit->CurrentUnitState() == BattleUnitState::Battle && !alwaysFollowMaster) {
        // A fighting unit is left to its fight until it is too far from the master. The return
        // follows in both cases, so the walk back starts at the next check.
        if (glm::distance(transform()->position(), summons->transform()->position()) > maxDistanceFromMaster)
            SetState(SummonUnitState::FollowMaster);
        return;
    }
    engine::Vector3 offset(0);
    if (alwaysFollowMaster || currentState_ == SummonUnitState::FollowMaster) {
        CheckTeleportDistance();
        // The master's position and the slot offset are kept apart, since MoveTo takes the
        // master's transform and the offset separately. Their sum is the slot.
        needPosition_ = summons->transform()->position();
        offset = summons->GetPositionByMasterOffset(this);
        moveRange_ = alwaysFollowMaster ? TIGHT_FOLLOW_RANGE : FOLLOW_RANGE;
    }
    auto* move = move_.get();
    if (!move) return;
    const float d = glm::distance(transform()->position(), needPosition_ + offset);
    // Orders are given only on a change: with a range of 3, a standing unit 4 away starts walking,
    // a walking one at 3 or less stops, and a unit already on its way gets no new order.
    if (d > moveRange_ && !move->IsMoveNow()) move->MoveTo(summons->transform(), true, offset);
    else if (d <= moveRange_ && move->IsMoveNow()) move->Stop();
}

}  // namespace qel
