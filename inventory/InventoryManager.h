#pragma once
// The player's store of equipment items: every held item under a unique id, with its
// level. Rewards, the shop, merging and the cheat panels add items; the slots, boosts,
// merging and every inventory view read it. Each change is announced by a static event
// after the store already shows it. Refused requests change nothing and raise nothing.
#include "core/data/ComponentRecords.h"
#include "core/data/CostRecords.h"
#include "core/data/ManagerRecords.h"
#include "engine/Event.h"
#include "inventory/InsertionOrderedMap.h"

#include <boost/describe.hpp>

#include <memory>
#include <vector>

namespace qel {

struct InventorySaveData {
    int Id = 0;     // equipment entity id
    int Level = 0;  // 0-based, shown plus 1
    // Copied from the entity when the item is added; never changed afterwards.
    ::qel::RarityType RarityType = ::qel::RarityType::Common;
    bool operator==(const InventorySaveData&) const = default;
};
BOOST_DESCRIBE_STRUCT(InventorySaveData, (), (Id, Level, RarityType))

using InventoryItemsMap = InsertionOrderedMap<int, InventorySaveData>;

struct InventorySave {
    InventoryItemsMap InventoryItems;  // unique id -> item, in display (or insertion) order
};
BOOST_DESCRIBE_STRUCT(InventorySave, (), (InventoryItems))

class InventoryManager {
public:
    static constexpr const char* kSaveKey = "Inventory";

    // Start-up, after the data store: loads the record and brings up the slots and boosts.
    static void Initialization();

    // The next id not held; the counter only grows within a run.
    static int GenerateUniqueItemId();
    // True when the item was stored. A missing or non-equipment entity, or a second weapon
    // of one entity or one weapon type, is refused with a log.
    static bool Add(int uniqueId, int itemId, int itemLevel);
    static bool Add(int itemId, int itemLevel);
    static void AddRange(int itemId, int count);
    // Silent for an id not held.
    static void Take(int uniqueId);
    static void Take(const std::vector<int>& uniqueIds);
    // Whether Add would store the entity, as if the item `leavingUniqueId` were already
    // gone (0: none). Silent; lets a replacement be checked before anything is taken.
    static bool CanAdd(int itemId, int leavingUniqueId = 0);

    // The record, good until that item leaves; null with a log for an id not held.
    static const InventorySaveData* GetInventoryItem(int uniqueId);
    // 0 with a log for an id not held.
    static int GetInventoryItemId(int uniqueId);
    static int GetInventoryItemLevel(int uniqueId);
    // The store itself, in its current order; callers only read it.
    static const InventoryItemsMap& GetInventoryItems();
    static const InventoryItemsMap& GetSortedInventoryItems();
    // Rarity down (Epic first), then equipment type, entity id, level down; stable.
    static void SortedInventoryItems();
    static bool ContainsInventoryItemId(int itemId);
    static bool ContainsInventoryItemId(WeaponType weaponType);

    // Ids added since the inventory window last closed, oldest first (a copy).
    static std::vector<int> GetNewInventoryItems();
    static void ResetNewStatus(int uniqueId);

    // Paid level changes; nothing for an id not held or a price the wallet cannot pay.
    static void LevelUpItem(int uniqueId, const CostData& cost);
    static void MaxLevelItem(int uniqueId, const CostData& cost, int maxLevel);
    // Pays the refund and sets level 0; nothing for an id not held.
    static void LevelDownItem(int uniqueId, const CostData& refund);

    static void Save();
    static const InventorySave& save();
    static std::shared_ptr<const EquipmentRarityDataManager> equipmentDataManager();

    // (uniqueId, itemId)
    static engine::Event<int, int>& OnAdd();
    static engine::Event<int, int>& OnTake();
    static engine::Event<int, int>& OnUpdateItem();
    // Right after OnUpdateItem.
    static engine::Event<>& OnUpdateItemLevel();

private:
    static void ChangeLevel(int uniqueId, int level);
};

}  // namespace qel
