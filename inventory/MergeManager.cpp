/*
 * Turns three held items into one new item, and swaps a weapon for its successor, on top of the
 * inventory store. The window fills the slots one id at a time, Merge works out a result from
 * them, and MergeOneItem or MergeAll then adds that result, takes the used items and pays the
 * refund. The slots, the given gifts and the events live in one state object that S() sets up on
 * first use. Working out a result can already mark a gift as given, so a caller whose result is
 * refused has to take that mark back.
 */
#include "inventory/MergeManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/data/EntitiesDataManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/wallet/Stock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "inventory/InventoryLevelUpgradeCost.h"
#include "inventory/InventoryManager.h"
#include "inventory/windows/InventoryWindow.h"
#include "inventory/windows/RewardItemWindow.h"
#include "inventory/windows/RewardItemsWindow.h"
#include "ui/windows/WindowManager.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>

namespace qel {
namespace {
struct MergeState {
    bool isSetUp = false;
    // 0 marks an empty slot, so 0 can't be used as an item's unique id here.
    std::array<int, MergeManager::MergeNeedCount> currUniqueIds{};
    // Entity id in slot 0 -> gifts in the order they are given, before the random rule applies.
    std::map<int, std::vector<int>> firstMergeItems;
    std::map<EquipmentType, std::vector<int>> cacheMergeEquipments;
    MergeSave save;
    engine::Event<int, int> onAddToMerge, onRemoveFromMerge;
    engine::Event<> onResetMerge, onMergedUpdate;
    engine::Event<int, const MergedData&> onMergedOneItemDataUnit;
    engine::Event<const MergedData&> onMergedOneItemData;
};
MergeState& Raw() { return engine::Global<MergeState>(); }
const int kTag = 0;

// Hands out the state and sets it up on the first call. The flag goes up before any of the work,
// so a call that comes back here during loading or subscribing gets the half-built state instead
// of starting the set-up again. Raw() skips the set-up and is meant for this function alone.
MergeState& S() {
    auto& s = Raw();
    if (s.isSetUp) return s;
    s.isSetUp = true;
    // With nothing given yet, the first merge led by entity 2 yields 80, the second 70, and the
    // third falls through to the random pool, provided entity 2 carries no merge successor of its
    // own.
    s.firstMergeItems = {{2, {80, 70}}};
    s.save = SaveLoadDataManager::Load<MergeSave>(MergeManager::kSaveKey);
    s.currUniqueIds = {};
    if (auto equipments = EntitiesDataManager::GetEntitiesByType(EntityType::Equipment)) {
        // Groups the Uncommon equipment by type once, so the random rule can pick by index without
        // going through the entities at each merge.
        for (const auto& entity : *equipments) {
            if (EntitiesDataManager::GetComponent<RarityTypeComponent>(entity).RarityType != RarityType::Uncommon)
                continue;
            auto type = EntitiesDataManager::GetComponent<EquipmentTypeComponent>(entity).Type;
            s.cacheMergeEquipments[type].push_back(entity->Id);
        }
    }
    // One handler serves both opening and closing, so the merge window starts with empty slots and
    // leaves none filled behind it.
    auto onWindow = [](WindowType type) { MergeManager::OnOpenWindow(type); };
    // The address of kTag is the subscriber key; its value doesn't matter. Removing before adding
    // keeps one subscription per event if the set-up runs again.
    WindowManager::OnOpenWindow().Remove(&kTag);
    WindowManager::OnOpenWindow().Add(&kTag, onWindow);
    WindowManager::OnCloseWindow().Remove(&kTag);
    WindowManager::OnCloseWindow().Add(&kTag, onWindow);
    ApplicationLoader::SaveEvent().Remove(&kTag);
    // Merging itself doesn't write the record; the given gifts reach storage through this event or
    // a direct call to Save.
    ApplicationLoader::SaveEvent().Add(&kTag, [] { MergeManager::Save(); });
    return s;
}

EntityPtr EntityOfItem(int uniqueId) {
    return EntitiesDataManager::GetEntityIgnoreMissing(InventoryManager::GetInventoryItemId(uniqueId));
}

// Adds the result to the store; a refusal is logged and the caller undoes nothing else,
// because nothing else has happened yet.
bool AddResult(const MergedData& data) {
    // Item id 0 is GetNewItemId's answer for an empty pool, so it is turned down before the store
    // is asked.
    if (data.NewItemId != 0 && InventoryManager::Add(data.NewUniqueId, data.NewItemId, data.NewItemLevel))
        return true;
    engine::Log::Error("MergeManager.Merge => new item not added, nothing merged. itemId: {}", data.NewItemId);
    return false;
}
}  // namespace

engine::Event<int, int>& MergeManager::OnAddToMerge() { return S().onAddToMerge; }
engine::Event<int, int>& MergeManager::OnRemoveFromMerge() { return S().onRemoveFromMerge; }
engine::Event<>& MergeManager::OnResetMerge() { return S().onResetMerge; }
engine::Event<int, const MergedData&>& MergeManager::OnMergedOneItemDataUnit() { return S().onMergedOneItemDataUnit; }
engine::Event<const MergedData&>& MergeManager::OnMergedOneItemData() { return S().onMergedOneItemData; }
engine::Event<>& MergeManager::OnMergedUpdate() { return S().onMergedUpdate; }

const std::array<int, MergeManager::MergeNeedCount>& MergeManager::currUniqueIds() { return S().currUniqueIds; }
const std::map<int, std::vector<int>>& MergeManager::FirstMergeItems() { return S().firstMergeItems; }
const std::map<EquipmentType, std::vector<int>>& MergeManager::cacheMergeEquipments() {
    return S().cacheMergeEquipments;
}
const MergeSave& MergeManager::save() { return S().save; }

void MergeManager::Save() { SaveLoadDataManager::Save(kSaveKey, S().save); }

void MergeManager::AddToMerge(int uniqueId) {
    auto& slots = S().currUniqueIds;
    // The merge list hides a chosen tile; a second add of one id is ignored all the same.
    if (std::find(slots.begin(), slots.end(), uniqueId) != slots.end()) return;
    // Takes the first gap, not the end of the row: with slots {5, 0, 7}, adding 9 gives {5, 9, 7}
    // and raises (9, 1). With no gap left the loop ends without an event.
    for (int i = 0; i < MergeNeedCount; ++i) {
        if (slots[i] != 0) continue;
        slots[i] = uniqueId;
        S().onAddToMerge.Invoke(uniqueId, i);
        return;
    }
}

void MergeManager::RemoveFromMerge(int uniqueId) {
    auto& s = S();
    auto it = std::find(s.currUniqueIds.begin(), s.currUniqueIds.end(), uniqueId);
    // Empty slots hold 0, so a search for 0 would find one; the extra test keeps that from being
    // announced as a removal.
    if (uniqueId == 0 || it == s.currUniqueIds.end()) return;
    *it = 0;
    // The other slots don't move up: removing 9 from {5, 9, 7} leaves {5, 0, 7}, and listeners can
    // rely on the index they were given when the item was added.
    s.onRemoveFromMerge.Invoke(uniqueId, static_cast<int>(it - s.currUniqueIds.begin()));
    // Tested after the removal event, so the reset follows it when the last chosen item goes.
    if (std::all_of(s.currUniqueIds.begin(), s.currUniqueIds.end(), [](int id) { return id == 0; }))
        s.onResetMerge.Invoke();
}

bool MergeManager::CorrectMergeData(int uniqueId) {
    // Comes first because the rarity lookup below needs the entity of a held item.
    if (!InventoryManager::GetInventoryItem(uniqueId)) return false;
    auto entity = EntityOfItem(uniqueId);
    return EntitiesDataManager::GetComponent<RarityTypeComponent>(entity).RarityType == RarityType::Common ||
           EntitiesDataManager::HasComponent<MergeDataComponent>(entity);
}

bool MergeManager::CanMerge() {
    const auto& slots = S().currUniqueIds;
    if (std::any_of(slots.begin(), slots.end(), [](int id) { return id == 0; })) return false;
    // Slot 0 is the one tested because its entity decides the result.
    return CorrectMergeData(slots[0]);
}

// Needs three filled slots with a valid item in slot 0; callers check this first. Example: levels
// 4, 2 and 0 in slots 0 to 2 give a new item of level 4 and a refund made up of the costs for
// levels 2 and 0.
MergedData MergeManager::Merge() {
    const auto slots = S().currUniqueIds;
    auto entity = EntityOfItem(slots[0]);
    auto type = EntitiesDataManager::GetComponent<EquipmentTypeComponent>(entity).Type;
    MergedData data;
    // Slot 0's paid levels carry over; the other two are paid back.
    for (int i = 1; i < MergeNeedCount; ++i) {
        int level = InventoryManager::GetInventoryItemLevel(slots[i]);
        InventoryLevelUpgradeCost::AddByPosition(data.RefaundCostData, InventoryLevelUpgradeCost::GetItemLevelsCost(level));
    }
    data.MergedUniqueId.assign(slots.begin(), slots.end());
    data.NewItemId = GetNewItemId(entity.get(), type);
    // The id is only reserved here. MergeAll reserves several before adding any, which works
    // because the counter moves on with each call.
    data.NewUniqueId = InventoryManager::GenerateUniqueItemId();
    data.NewItemLevel = InventoryManager::GetInventoryItemLevel(slots[0]);
    return data;
}

// Tries three rules in order: the fixed successor, then the first gift of this entity not yet
// given, then a random Uncommon item of the type. A fixed successor therefore uses up no gift.
int MergeManager::GetNewItemId(const EntityData* entity, EquipmentType type) {
    auto& s = S();
    if (EntitiesDataManager::HasComponent<MergeDataComponent>(entity))
        return EntitiesDataManager::GetComponent<MergeDataComponent>(entity).MergeItemId;
    if (entity) {
        if (auto gifts = s.firstMergeItems.find(entity->Id); gifts != s.firstMergeItems.end()) {
            for (int gift : gifts->second) {
                if (std::find(s.save.MergeItems.begin(), s.save.MergeItems.end(), gift) != s.save.MergeItems.end())
                    continue;
                // Recorded at once, before the item is stored, so that a later triple in the same
                // merge-all gets the next gift.
                s.save.MergeItems.push_back(gift);
                return gift;
            }
        }
    }
    auto pool = s.cacheMergeEquipments.find(type);
    if (pool == s.cacheMergeEquipments.end() || pool->second.empty()) {
        engine::Log::Error("MergeManager.GetNewItemId => no Uncommon equipment of type: {}",
                           boost::describe::enum_to_string(type, "?"));
        return 0;
    }
    // The global generator, so a seeded run replays its merges.
    return pool->second[engine::Random::Range(0, static_cast<int>(pool->second.size()))];
}

void MergeManager::MergeOneItem() {
    if (!CanMerge()) return;
    auto& s = S();
    // A full copy taken before Merge, which may append a gift.
    auto giftsBefore = s.save.MergeItems;
    auto data = Merge();
    // Add before take, so a wearer still wears a consumed item for the hand-over; a refused
    // result must leave the three items where they are.
    if (!AddResult(data)) {
        // The slots stay filled on this path, so the player's choice is still there.
        s.save.MergeItems = std::move(giftsBefore);
        return;
    }
    // Raised while the store holds both the new item and the three old ones.
    s.onMergedOneItemDataUnit.Invoke(InventoryWindow::CetCurrUnitId(), data);
    InventoryManager::Take(data.MergedUniqueId);
    Stock::Add(data.RefaundCostData, AnalResType::None, "", true);
    RewardItemWindow::OpenWindowData(data.NewItemId, 1);
    // Emptied before the last event, so its listeners find no consumed ids in the slots.
    Cleanup();
    s.onMergedUpdate.Invoke();
}

void MergeManager::MergeAll() {
    if (!CanMergeAll()) return;
    auto& s = S();
    struct Held {
        int uniqueId;
        int itemId;
    };
    // A sorted copy, because the store's own order must not change and equal entities have to
    // stand side by side for the scan.
    std::vector<Held> held;
    held.reserve(InventoryManager::GetInventoryItems().size());
    for (const auto& [uniqueId, item] : InventoryManager::GetInventoryItems()) held.push_back({uniqueId, item.Id});
    // By entity; one entity's items keep the store's order.
    std::stable_sort(held.begin(), held.end(), [](const Held& a, const Held& b) { return a.itemId < b.itemId; });

    struct Result {
        MergedData data;
        bool usedGift = false;
    };
    std::vector<Result> results;
    // Written as i + 2 < size because size - 2 would wrap around for fewer than two items. Seven
    // equal items give triples at 0 and 3; at 6 the test fails and one item is left over.
    for (std::size_t i = 0; i + 2 < held.size();) {
        if (held[i].itemId == held[i + 1].itemId && held[i].itemId == held[i + 2].itemId &&
            CorrectMergeData(held[i].uniqueId)) {
            // Merge reads its input from the slots, so each triple is put there in turn, without
            // slot events. Cleanup below empties them again.
            s.currUniqueIds = {held[i].uniqueId, held[i + 1].uniqueId, held[i + 2].uniqueId};
            auto giftsBefore = s.save.MergeItems.size();
            auto data = Merge();
            // A grown gift list shows that this result came from the gift rule, which decides
            // whether a refusal gives something back.
            results.push_back({std::move(data), s.save.MergeItems.size() > giftsBefore});
            i += 3;
        } else {
            i += 1;
        }
    }

    // Every result goes in before any consumed item leaves; a refused one consumes nothing
    // and gives its gift back.
    std::vector<MergedData> added;
    for (auto& result : results) {
        if (!AddResult(result.data)) {
            // Removes just this gift. Restoring an earlier copy of the list, as the single merge
            // does, would also drop gifts of other triples that were accepted.
            if (result.usedGift) std::erase(s.save.MergeItems, result.data.NewItemId);
            continue;
        }
        added.push_back(result.data);
        s.onMergedOneItemData.Invoke(result.data);
    }
    for (const auto& data : added) {
        InventoryManager::Take(data.MergedUniqueId);
        Stock::Add(data.RefaundCostData, AnalResType::None, "", true);
    }
    Cleanup();
    // With everything refused, neither the reward window nor the update event follows.
    if (added.empty()) return;
    RewardItemsWindow::OpenWindowData(added);
    s.onMergedUpdate.Invoke();
}

// Uses the same test as MergeAll, three or more of one entity that can merge, and stops at the
// first match.
bool MergeManager::CanMergeAll() {
    std::map<int, std::vector<int>> byEntity;
    for (const auto& [uniqueId, item] : InventoryManager::GetInventoryItems()) byEntity[item.Id].push_back(uniqueId);
    for (const auto& [itemId, ids] : byEntity) {
        if (ids.size() <= 2) continue;
        for (int id : ids)
            if (CorrectMergeData(id)) return true;
    }
    return false;
}

// Swaps one item directly, without using the slots, the gifts or a refund.
int MergeManager::MergeWeapon(int uniqueId, int itemId, int level) {
    auto& s = S();
    // Checked before the old weapon goes: a successor the store would refuse must not cost
    // the player the weapon.
    if (!InventoryManager::CanAdd(itemId, uniqueId)) {
        engine::Log::Error("MergeManager.MergeWeapon => successor cannot be added. uniqueId: {} itemId: {}", uniqueId,
                           itemId);
        return 0;
    }
    MergedData data;
    data.MergedUniqueId = {uniqueId};
    data.NewUniqueId = InventoryManager::GenerateUniqueItemId();
    data.NewItemLevel = level;
    data.NewItemId = itemId;
    // Take comes before Add here, unlike in the merges: the store refuses a second weapon of the
    // same weapon type, so the old one has to make room. CanAdd has already judged the successor
    // as if it were gone.
    InventoryManager::Take(uniqueId);
    InventoryManager::Add(data.NewUniqueId, itemId, level);
    s.onMergedOneItemData.Invoke(data);
    s.onMergedUpdate.Invoke();
    return data.NewUniqueId;
}

// Raises no reset event; only RemoveFromMerge does that.
void MergeManager::Cleanup() { S().currUniqueIds = {}; }

void MergeManager::OnOpenWindow(WindowType type) {
    if (type == WindowType::MergeWindow) Cleanup();
}

}  // namespace qel
