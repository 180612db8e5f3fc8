#pragma once
// Merging three held items into one. The merge window fills three slots; slot 0 decides
// the result and its level, the levels paid into the other two come back in gold. Also
// merges every triple of equal items at once, and replaces a weapon by its successor.
// A result the store refuses consumes nothing. Sets itself up on first use.
#include "core/data/ComponentRecords.h"
#include "core/data/CostRecords.h"
#include "core/data/EntityData.h"
#include "engine/Event.h"
#include "ui/windows/WindowType.h"

#include <boost/describe.hpp>

#include <array>
#include <map>
#include <vector>

namespace qel {

struct MergedData {
    int NewItemId = 0;
    int NewItemLevel = 0;
    int NewUniqueId = 0;  // reserved for the new item
    std::vector<int> MergedUniqueId;  // consumed items, in slot order
    CostData RefaundCostData;
    bool operator==(const MergedData&) const = default;
};

struct MergeSave {
    std::vector<int> MergeItems;  // first-merge gifts already given, in order
};
BOOST_DESCRIBE_STRUCT(MergeSave, (), (MergeItems))

class MergeManager {
public:
    static constexpr const char* kSaveKey = "Merge";
    static constexpr int MergeNeedCount = 3;

    // Into the first empty slot; nothing when full or when the id is already in a slot.
    static void AddToMerge(int uniqueId);
    // Nothing when the id is in no slot.
    static void RemoveFromMerge(int uniqueId);
    static bool CanMerge();
    // Held, and Common or carrying a merge successor.
    static bool CorrectMergeData(int uniqueId);
    // The result of the current slots; the store is not changed.
    static MergedData Merge();
    // 0 (logged) when the random rule finds no Uncommon item of the type.
    static int GetNewItemId(const EntityData* entity, EquipmentType type);
    static void MergeOneItem();
    static void MergeAll();
    static bool CanMergeAll();
    // Replaces the weapon by item `itemId` at `level`; the new unique id, or 0 when the
    // successor cannot be held (then nothing changes).
    static int MergeWeapon(int uniqueId, int itemId, int level);
    static void Cleanup();
    static void OnOpenWindow(WindowType type);
    static void Save();

    static const std::array<int, MergeNeedCount>& currUniqueIds();
    static const std::map<int, std::vector<int>>& FirstMergeItems();
    static const std::map<EquipmentType, std::vector<int>>& cacheMergeEquipments();
    static const MergeSave& save();

    // (uniqueId, slot index)
    static engine::Event<int, int>& OnAddToMerge();
    static engine::Event<int, int>& OnRemoveFromMerge();
    static engine::Event<>& OnResetMerge();
    // (unitId shown by the inventory window, result): the single merge.
    static engine::Event<int, const MergedData&>& OnMergedOneItemDataUnit();
    // Weapon rarity-ups and each result of a merge-all.
    static engine::Event<const MergedData&>& OnMergedOneItemData();
    static engine::Event<>& OnMergedUpdate();
};

}  // namespace qel
