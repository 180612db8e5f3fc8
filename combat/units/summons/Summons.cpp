/*
 * Keeps a master's summons in two lists, the units and their formation offsets, and passes over
 * entries whose unit is gone. AddUnit subscribes to a unit's events, hands out the slots and then
 * sets the unit following. A death comes back through OnUnitDeath, which takes the unit off both
 * lists and releases its object. The methods that kill units only call Death and leave the
 * clean-up to that path.
 */
#include "combat/units/summons/Summons.h"

#include "combat/health/Health.h"
#include "combat/units/BattleUnitBase.h"
#include "combat/units/MoveBase.h"
#include "combat/units/SearchTarget.h"
#include "combat/units/summons/SummonedUnit.h"
#include "core/pool/PrefabsManager.h"
#include "core/registry/CacheComponents.h"
#include "engine/Log.h"
#include "engine/Statics.h"

#include <algorithm>

namespace qel {

namespace {
struct SummonsEvents {
    engine::Event<Summons*> onAddToPlayer;
};
}  // namespace

engine::Event<Summons*>& Summons::OnAddSummonsComponentToPlayer() {
    // One event shared by all registries, so a listener can subscribe before any of them exists.
    return engine::Global<SummonsEvents>().onAddToPlayer;
}

void Summons::Awake() {
    battleUnit_ = CacheComponents::GetCachedComponent<BattleUnitBase>(gameObject());
    if (auto* unit = battleUnit_.get())
        unit->OnSetState.Add(this, [this](BattleUnitState s) { OnBattleUnitSetState(s); });
    auto* master = MasterHealth();
    // Settled once here; RemoveUnit later uses it to decide whether the formation closes up.
    isPlayer_ = master && master->IsPlayer();
    if (isPlayer_) OnAddSummonsComponentToPlayer().Invoke(this);
}

void Summons::OnDestroy() {
    if (auto* unit = battleUnit_.get()) unit->OnSetState.Remove(this);
    // The units can outlive this registry, and their handlers capture this, so they must be taken
    // off before it goes.
    for (auto& u : units_)
        if (auto* s = u.get()) {
            if (auto* h = s->Health()) h->OnDeath.Remove(this);
            s->OnTeleportToMaster.Remove(this);
        }
}

Health* Summons::MasterHealth() {
    // Looked up on first use and again while nothing is found, so it also works before Awake has
    // run.
    if (!masterHealth_) masterHealth_ = CacheComponents::GetCachedComponent<Health>(gameObject());
    return masterHealth_.get();
}

// Returns a separate list without the lost units, so a caller can loop over it while units_
// changes.
std::vector<SummonedUnit*> Summons::Units() const {
    std::vector<SummonedUnit*> out;
    for (auto& u : units_)
        if (auto* s = u.get()) out.push_back(s);
    return out;
}

bool Summons::Holds(const SummonedUnit* unit) const {
    // A null argument would match an entry whose unit is gone, so callers have to rule out null
    // first.
    return std::any_of(units_.begin(), units_.end(), [&](const auto& r) { return r.get() == unit; });
}

void Summons::OnBattleUnitSetState(BattleUnitState state) {
    if (state != BattleUnitState::Battle) return;
    for (auto* u : Units())
        if (auto* unit = u->BattleUnit())
            if (auto* search = unit->SearchTarget()) search->SetState(SearchTargetState::ActiveSearch);
}

void Summons::AddUnit(SummonedUnit* unit) {
    if (!unit) return;
    // A unit already held gets no second entry or handlers, but still goes through the slots,
    // state and events below.
    if (Holds(unit)) {
        engine::Log::Error("SomethingWrong");
    } else {
        if (auto* h = unit->Health()) {
            h->OnDeath.Remove(this);
            h->OnDeath.Add(this, [this](Health* dead) { OnUnitDeath(dead); });
        }
        unit->OnTeleportToMaster.Remove(this);
        unit->OnTeleportToMaster.Add(this, [this](SummonedUnit* u) { OnSummonTeleportToMaster.Invoke(u); });
        units_.emplace_back(unit);
    }
    // Slots come before SetState, whose distance check reads them. A unit without one would be
    // measured against the world origin and could be teleported there.
    UpdateUnitsOffsets();
    unit->SetState(SummonUnitState::FollowMaster);
    auto* master = battleUnit_.get();
    // The search is switched on only at the moment the master enters battle. A unit that arrives
    // during the fight misses that, so it gets the master's target directly.
    if (master && master->CurrentUnitState() == BattleUnitState::Battle && master->CurrentTargetHealth())
        if (auto* own = unit->BattleUnit())
            if (auto* search = own->SearchTarget()) search->SetMainTarget(master->CurrentTargetHealth(), 2, true);
    OnAddSummon.Invoke(unit);
    // Raised for every added unit, whether or not SetState has just moved it.
    OnSummonTeleportToMaster.Invoke(unit);
}

// Rebuilds the slots in list order: odd units stand at x = -1, even ones at 1, and z is k / 2 in
// whole numbers. Four units get (-1, 0), (1, 1), (-1, 1) and (1, 2) in x and z. Each unit is
// stopped because SummonedUnit::Check gives a new order only to a standing unit, and a walking one
// would keep heading for its old offset.
void Summons::UpdateUnitsOffsets() {
    unitsOffsets_.clear();
    int k = 0;
    for (auto* u : Units()) {
        ++k;
        if (auto* move = u->Move()) move->Stop();
        const float x = k % 2 == 1 ? -1.0f : 1.0f;
        unitsOffsets_.emplace_back(u, engine::Vector3(x, 0, static_cast<float>(k / 2)));
    }
}

engine::Vector3 Summons::GetPositionByMasterOffset(const SummonedUnit* unit) const {
    for (auto& [u, offset] : unitsOffsets_)
        if (u.get() == unit) return offset;
    return {0, 0, 0};
}

engine::Vector3 Summons::GetPositionByMaster(const SummonedUnit* unit) const {
    for (auto& [u, offset] : unitsOffsets_)
        if (u.get() == unit) return transform()->position() + offset;
    return {0, 0, 0};
}

void Summons::OnUnitDeath(Health* health) {
    // The event passes only the health, so the unit is found through the health's object.
    auto* unit = health ? CacheComponents::GetCachedComponent<SummonedUnit>(health->gameObject()) : nullptr;
    if (!unit) {
        engine::Log::Error("Something wrong");
        return;
    }
    // The unit leaves the lists and loses its handlers before its object is released, so nothing
    // here still refers to it afterwards.
    RemoveUnit(unit);
    PrefabsManager::Destroy(unit->gameObject());
}

void Summons::RemoveUnit(SummonedUnit* unit) {
    units_.erase(std::remove_if(units_.begin(), units_.end(), [&](const auto& r) { return !r || r.get() == unit; }),
                 units_.end());
    if (auto* h = unit->Health()) h->OnDeath.Remove(this);
    unit->OnTeleportToMaster.Remove(this);
    unitsOffsets_.erase(std::remove_if(unitsOffsets_.begin(), unitsOffsets_.end(),
                                       [&](const auto& e) { return !e.first || e.first.get() == unit; }),
                        unitsOffsets_.end());
    // Only a player's formation closes up: if the first of three dies, the second moves from (1,
    // 1) to (-1, 0). For other masters the rest keep their slots until the next AddUnit.
    if (isPlayer_) UpdateUnitsOffsets();
}

void Summons::RemoveUnitsByEffectId(const std::string& effectId) {
    // Loops over a copy, because a death leads to RemoveUnit, which erases from units_.
    for (auto* u : Units())
        if (u->GetSourceData().SourceId == effectId)
            if (auto* h = u->Health()) h->Death();
}

void Summons::KillAllSummons() {
    for (auto* u : Units())
        if (auto* h = u->Health()) h->Death();
}

void Summons::MoveSummonsToMaster() {
    // Moves every unit whatever its distance, and raises no teleport event.
    for (auto* u : Units()) u->TeleportTo(GetPositionByMaster(u));
}

}  // namespace qel
