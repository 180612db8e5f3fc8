/*
 * Keeps a unit's spells, each paired with its own damage source, and once a second may start one
 * of them through the caster. Setup runs once, from Start or from whichever public method is
 * called first, so callers need not wait for Start. The entity's own spells and the extra ones
 * share one list, while a second list of ids marks which to drop on death.
 */
#include "combat/units/UnitSpellUse.h"

#include "combat/health/Health.h"
#include "combat/spells/SpellCaster.h"
#include "combat/units/BattleUnitBase.h"
#include "core/data/EntitiesDataManager.h"
#include "core/frame/FrameUpdateEvent.h"
#include "core/registry/IDComponent.h"
#include "core/registry/SourceIdManager.h"
#include "engine/Random.h"

#include <algorithm>

namespace qel {

void UnitSpellUse::Start() { Initialization(); }

void UnitSpellUse::Initialization() {
    if (initialized_) return;
    initialized_ = true;
    battleUnitBase_ = GetComponent<BattleUnitBase>();
    health_ = GetComponent<Health>();
    if (auto* h = health_.get()) h->OnDeath.Add(this, [this](Health*) { RemoveExtraSpells(); });
    const int id = SceneObjectIDComponentExtension::GetID(gameObject());
    std::vector<int> spells;
    if (auto entity = EntitiesDataManager::GetEntityIgnoreMissing(id))
        spells = EntityDataExtension::GetComponent<SpellsList>(entity).Spells;
    spellIdToSourceData_.clear();
    extraSpells_.clear();
    for (int spell : spells)
        spellIdToSourceData_.emplace_back(spell,
                                          SourceData(SourceIdManager::RegisterNewSource("UnitSkill_"), health_.get(), false, 0));
    FrameUpdateEvent::OnSecondTick.Add(this, [this] { OnSecondTick(); });
}

void UnitSpellUse::OnDestroy() {
    FrameUpdateEvent::OnSecondTick.Remove(this);
    if (auto* h = health_.get()) h->OnDeath.Remove(this);
}

// The pointer leads into the spell vector, so adding or removing a spell can leave it dangling;
// use it at once and don't store it.
const SourceData* UnitSpellUse::SpellSource(int spellId) {
    Initialization();
    return Find(spellId);
}

const SourceData* UnitSpellUse::Find(int spellId) const {
    for (auto& [id, source] : spellIdToSourceData_)
        if (id == spellId) return &source;
    return nullptr;
}

void UnitSpellUse::AddExtraSpell(int spellId) {
    Initialization();
    // An id already listed is not marked as extra, so RemoveExtraSpells can't take away a spell
    // the entity itself brought.
    if (Find(spellId)) return;
    extraSpells_.push_back(spellId);
    spellIdToSourceData_.emplace_back(spellId,
                                      SourceData(SourceIdManager::RegisterNewSource("UnitSkill_"), health_.get(), false, 0));
}

void UnitSpellUse::RemoveExtraSpells() {
    Initialization();
    auto& list = spellIdToSourceData_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& e) {
                                  return std::find(extraSpells_.begin(), extraSpells_.end(), e.first) != extraSpells_.end();
                              }),
               list.end());
    extraSpells_.clear();
}

std::vector<int> UnitSpellUse::GetSpells() {
    Initialization();
    std::vector<int> out;
    for (auto& e : spellIdToSourceData_) out.push_back(e.first);
    return out;
}

void UnitSpellUse::OnSecondTick() {
    auto* unit = battleUnitBase_.get();
    const bool inBattle = unit && unit->CurrentUnitState() == BattleUnitState::Battle;
    if ((!canCastNonCombat && !inBattle) || spellIdToSourceData_.empty()) return;
    // With the default 2 the roll gives 0 or 1, so about every second allowed tick goes on to
    // cast; with 1 each one does.
    if (engine::Random::Range(0, chanceToCastSpell) != 0) return;
    auto* caster = spellCaster.get();
    if (!caster) return;
    const auto spells = spellIdToSourceData_;  // a cast may end in a death that edits the list
    for (auto& [id, source] : spells) {
        // The power is refreshed on a copy, so the stored source keeps the state it was registered
        // with.
        SourceData copy = source;
        copy.UpdatePower();
        if (caster->StartCastSpellWithAnimation(id, copy, nullptr, false, true, false)) break;
    }
}

}  // namespace qel
