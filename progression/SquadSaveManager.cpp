/*
 * Holds the player's squad as a list of unit ids in shared state, loaded from the save on first
 * use. Init also subscribes to the save event, to newly opened units and to the end of a battle,
 * and the last two fill free slots. Most members reach the list through Squad(), which runs Init
 * first. Edits change memory; storage is written when Save runs.
 */
#include "progression/SquadSaveManager.h"

#include "battle/flow/InGameManager.h"
#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "progression/UnitUpgradeManager.h"
#include "progression/UnitUpgradeSaveManager.h"
#include "progression/data/SquadSave.h"

#include <algorithm>
#include <iterator>

namespace qel {
namespace {
struct SquadState {
    bool initialized = false;
    engine::Event<int, int> onUpdateSquad;
    SquadSave save;
};
SquadState& S() { return engine::Global<SquadState>(); }
const int kTag = 0;

std::vector<int>& Squad() {
    SquadSaveManager::Init();
    return S().save.PersonageIds;
}

std::vector<int>::iterator Slot(std::vector<int>& squad, int id) { return std::find(squad.begin(), squad.end(), id); }

// A named function, because Init removes and adds the handler by its address.
void SaveHandler() { SquadSaveManager::Save(); }

// After the battle's own finish (result, rewards and rank all done), so a unit a rank
// just opened can fill the free slot.
void HookFinishLevel() {
    auto& finished = InGameManager::OnFinishLevel();
    finished.Remove(&kTag);
    finished.Add(&kTag, [] { SquadSaveManager::OnFinishLevel(); });
}
}  // namespace

// Reads the state directly, so subscribing neither loads the save nor hooks any events.
engine::Event<int, int>& SquadSaveManager::OnUpdateSquad() { return S().onUpdateSquad; }

void SquadSaveManager::Init() {
    auto& s = S();
    if (s.initialized) return;
    // Set before loading, so a call that comes back through Squad() during set-up does not start
    // it again.
    s.initialized = true;
    LoadSave();
    ApplicationLoader::SaveEvent().Remove(&SaveHandler);
    ApplicationLoader::SaveEvent().Add(&SaveHandler);
    auto& opened = UnitUpgradeManager::OnOpenUnit();
    opened.Remove(&OnOpenUnit);
    opened.Add(&OnOpenUnit);
    HookFinishLevel();
}

const std::vector<int>& SquadSaveManager::GetSave() { return Squad(); }

// With a squad of 168, 5, 9, SetPersonage(9, 5) swaps to 168, 9, 5, while SetPersonage(7, 5)
// replaces to 168, 7, 9. Equal ids of a member count as a swap with itself and still raise the
// event. Whether newId is an open unit is not checked, so that is up to the caller.
void SquadSaveManager::SetPersonage(int newId, int wasId) {
    auto& squad = Squad();
    auto newSlot = Slot(squad, newId);
    auto wasSlot = Slot(squad, wasId);
    const bool hasNew = newSlot != squad.end();
    const bool hasWas = wasSlot != squad.end();
    if (hasNew && hasWas) {
        std::iter_swap(newSlot, wasSlot);
        S().onUpdateSquad.Invoke(newId, wasId);
        engine::Log::Info("SquadSaveManager => SwapPersonages. NewID: {0}. WasID: {1}", newId, wasId);
    } else if (hasNew) {
        // Nothing is written, since placing newId again would list the unit twice.
        engine::Log::Error("SquadSaveManager => SetPersonage. save already contains news: {0}", newId);
    } else if (hasWas) {
        *wasSlot = newId;
        S().onUpdateSquad.Invoke(newId, wasId);
        engine::Log::Info("SquadSaveManager => SetPersonage. NewID: {0}. WasID: {1}", newId, wasId);
    } else {
        // Also with a free slot: there is no slot of wasId to fill, so nothing is guessed.
        engine::Log::Error("SquadSaveManager => SetPersonage. save doesn't contains wasId: {0}", wasId);
    }
}

void SquadSaveManager::OnOpenUnit(int unitId) {
    auto& squad = Squad();
    if (static_cast<int>(squad.size()) >= SquadCount) return;
    if (Slot(squad, unitId) != squad.end()) return;  // each member once
    // Appending does not raise OnUpdateSquad.
    squad.push_back(unitId);
}

void SquadSaveManager::CheckSquadSlots() {
    auto& squad = Squad();
    if (static_cast<int>(squad.size()) >= SquadCount) return;
    auto open = UnitUpgradeManager::GetAllUnits();
    // With at least three different units open and at most two in the squad, the loop below is
    // sure to find one outside it.
    if (static_cast<int>(open.size()) < SquadCount) return;
    for (int id : open) {
        if (Slot(squad, id) == squad.end()) {
            squad.push_back(id);
            // One slot per call: a squad of one needs two calls to become full.
            return;
        }
    }
}

void SquadSaveManager::OnFinishLevel() { CheckSquadSlots(); }

int SquadSaveManager::GetSquadCount(int /*level*/) { return SquadCount; }

bool SquadSaveManager::IsSquadFull() { return true; }

void SquadSaveManager::LoadSave() {
    auto save = SaveLoadDataManager::Load<SquadSave>(SquadSave::SaveKey);
    // The squad never becomes empty; a record without members (absent, unreadable or
    // emptied) starts again from the first unit.
    if (save.PersonageIds.empty()) {
        // Returning here keeps the empty record from overwriting the default squad.
        CreateDefaultSave();
        return;
    }
    S().save = std::move(save);
}

const std::vector<int>& SquadSaveManager::CreateDefaultSave() {
    // Replaces the squad in memory; the stored record stays as it was until Save runs.
    S().save = SquadSave{{UnitUpgradeSaveManager::kFirstUnitId}};
    return S().save.PersonageIds;
}

// Does not run Init itself, so it has to come after it, or the still empty list would be written.
// The save event keeps that order because Init attaches the handler after loading.
void SquadSaveManager::Save() { SaveLoadDataManager::Save(SquadSave::SaveKey, S().save); }

}  // namespace qel
