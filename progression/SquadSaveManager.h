#pragma once
// The squad: up to three open units, in slot order, that fight as team 0. Starts as unit
// 168, takes newly opened units into free slots, and replaces or swaps members for the
// formation panel. Sets itself up on first use; start-up calls Init so the roster listens
// before any unit can open.
#include "engine/Event.h"

#include <vector>

namespace qel {

class SquadSaveManager {
public:
    static constexpr int SquadCount = 3;

    // (newId, wasId), after a member was replaced or two members swapped.
    static engine::Event<int, int>& OnUpdateSquad();

    static void Init();
    // The live list, slot 0 first; readers do not change it.
    static const std::vector<int>& GetSave();
    // Puts newId where wasId is, or swaps the two when both are members; anything else is
    // refused with an error log and no change.
    static void SetPersonage(int newId, int wasId);
    // Appends a newly opened unit while a slot is free.
    static void OnOpenUnit(int unitId);
    // Fills one free slot with the first open unit, in opening order, outside the squad.
    static void CheckSquadSlots();
    // After each battle.
    static void OnFinishLevel();
    static int GetSquadCount(int level);
    static bool IsSquadFull();

    static void LoadSave();
    static const std::vector<int>& CreateDefaultSave();
    static void Save();
};

}  // namespace qel
