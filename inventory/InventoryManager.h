#pragma once
// The player's store of equipment items. So far only its start-up, its save record and
// the events and lookups the core services use.
#include "core/data/ComponentRecords.h"
#include "engine/Event.h"

#include <boost/describe.hpp>

#include <map>
#include <vector>

namespace qel {

struct InventorySaveData {
    int Id = 0;     // equipment entity id
    int Level = 0;  // 0-based
    ::qel::RarityType RarityType = ::qel::RarityType::Common;
};
BOOST_DESCRIBE_STRUCT(InventorySaveData, (), (Id, Level, RarityType))

struct InventorySave {
    std::map<int, InventorySaveData> InventoryItems;  // unique id -> item
};
BOOST_DESCRIBE_STRUCT(InventorySave, (), (InventoryItems))

class InventoryManager {
public:
    static constexpr const char* kSaveKey = "Inventory";

    // Start-up, between the server refresh timer and the window manager.
    static void Initialization();
    static void Save();

    // (uniqueId, itemId), after an item was added.
    static engine::Event<int, int>& OnAdd();
    // (uniqueId, itemId), after an item's level changed.
    static engine::Event<int, int>& OnUpdateItem();

    // The item's saved level; 0 with a log for an id not held.
    static int GetInventoryItemLevel(int uniqueId);
    static const InventorySave& save();
};

}  // namespace qel
