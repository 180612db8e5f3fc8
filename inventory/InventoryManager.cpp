/*
 * Keeps the player's items as records under unique ids in global state and announces changes
 * through events. Additions pass through Judge, which admits only equipment and refuses a weapon
 * whose item id or weapon type is already held. Paid level changes settle with the wallet first
 * and then go through ChangeLevel, which looks the record up again because wallet listeners may
 * have removed it. Initialization loads the save before starting the equipment slots and boosts.
 * The item map is handed out as a live reference, and sorting rearranges that same map.
 */
#include "inventory/InventoryManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/data/EntitiesDataManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/wallet/Stock.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "inventory/UnitEquipmentBoosts.h"
#include "inventory/UnitInventoryEquipmentManager.h"
#include "ui/windows/WindowManager.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <map>
#include <tuple>

namespace qel {
namespace {
struct InventoryState {
    InventorySave save;
    std::vector<int> newInventoryItems;
    int nextNewUniqueId = 0;  // restarts every run; only ids held now are skipped
    std::shared_ptr<const EquipmentRarityDataManager> rarityData;
    engine::Event<int, int> onAdd, onTake, onUpdateItem;
    engine::Event<> onUpdateItemLevel;
};
InventoryState& S() { return engine::Global<InventoryState>(); }
const int kTag = 0;

EquipmentType TypeOfEntity(const EntityData* entity) {
    return EntitiesDataManager::GetComponent<EquipmentTypeComponent>(entity).Type;
}

// Weapon type of a weapon entity; nothing for an entity without one.
bool WeaponTypeOf(int itemId, WeaponType& out) {
    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(itemId);
    // `out` is left unset on this path, so callers must test the result before reading it, as the
    // && in the lambdas here does.
    if (!entity || !EntitiesDataManager::HasComponent<WeaponTypeDataComponent>(entity)) return false;
    out = EntitiesDataManager::GetComponent<WeaponTypeDataComponent>(entity).WeaponType;
    return true;
}

// Skips the one item that is about to leave, so a weapon can be judged against what would remain.
// Generated ids start at 1, so passing 0 leaves nothing out.
bool HeldOtherThan(int leavingUniqueId, auto&& matches) {
    for (const auto& [uniqueId, item] : S().save.InventoryItems)
        if (uniqueId != leavingUniqueId && matches(item)) return true;
    return false;
}

enum class AddVerdict { Accepted, NotEquipment, SameWeaponId, SameWeaponType };

// The checks run from the broadest to the narrowest, and the first that fails gives the verdict. A
// weapon with the same item id would also match by type, so the id is compared first to report the
// closer reason. `weaponType` is filled in only after that comparison, so it is meaningful for
// SameWeaponType but not for SameWeaponId.
AddVerdict Judge(const EntityData* entity, int itemId, int leavingUniqueId, WeaponType& weaponType) {
    if (!entity || !EntitiesDataManager::HasComponent<EquipmentTypeComponent>(entity))
        return AddVerdict::NotEquipment;
    if (TypeOfEntity(entity) != EquipmentType::Weapon) return AddVerdict::Accepted;
    if (HeldOtherThan(leavingUniqueId, [&](const InventorySaveData& item) { return item.Id == itemId; }))
        return AddVerdict::SameWeaponId;
    weaponType = EntitiesDataManager::GetComponent<WeaponTypeDataComponent>(entity).WeaponType;
    if (HeldOtherThan(leavingUniqueId, [&](const InventorySaveData& item) {
            WeaponType held;
            return WeaponTypeOf(item.Id, held) && held == weaponType;
        }))
        return AddVerdict::SameWeaponType;
    return AddVerdict::Accepted;
}
}  // namespace

engine::Event<int, int>& InventoryManager::OnAdd() { return S().onAdd; }
engine::Event<int, int>& InventoryManager::OnTake() { return S().onTake; }
engine::Event<int, int>& InventoryManager::OnUpdateItem() { return S().onUpdateItem; }
engine::Event<>& InventoryManager::OnUpdateItemLevel() { return S().onUpdateItemLevel; }
const InventorySave& InventoryManager::save() { return S().save; }
std::shared_ptr<const EquipmentRarityDataManager> InventoryManager::equipmentDataManager() { return S().rarityData; }

void InventoryManager::Initialization() {
    auto& s = S();
    // The marks are not part of the save, so a load starts with none.
    s.newInventoryItems.clear();
    s.rarityData = EntitiesDataManager::GetManagerData<EquipmentRarityDataManager>();
    // A missing key reads as the empty record.
    s.save = SaveLoadDataManager::Load<InventorySave>(kSaveKey);
    // The slots come first: the boosts rebuild from them.
    UnitInventoryEquipmentManager::Init();
    UnitEquipmentBoosts::Init();
    // Removing first keeps a repeated Initialization from stacking a second handler on the same
    // event.
    ApplicationLoader::SaveEvent().Remove(&kTag);
    ApplicationLoader::SaveEvent().Add(&kTag, [] { Save(); });
    WindowManager::OnCloseWindow().Remove(&kTag);
    WindowManager::OnCloseWindow().Add(&kTag, [](WindowType type) {
        // Marks outlive the opening of the window, so its items can still be shown as new until it
        // closes.
        if (type == WindowType::InventoryWindow) S().newInventoryItems.clear();
    });
}

void InventoryManager::Save() { SaveLoadDataManager::Save(kSaveKey, S().save); }

int InventoryManager::GenerateUniqueItemId() {
    auto& s = S();
    do {
        // Counts up before testing, so 0 is not handed out and stays free to mean an empty slot.
        // With 1 and 2 held, the first call of a run gives 3. An id freed by Take is not reused in
        // the same run, because the counter only rises.
        ++s.nextNewUniqueId;
    } while (s.save.InventoryItems.Contains(s.nextNewUniqueId));
    return s.nextNewUniqueId;
}

bool InventoryManager::CanAdd(int itemId, int leavingUniqueId) {
    WeaponType weaponType{};
    // Gives the same verdict as Add but logs and stores nothing. When a weapon is to replace
    // another of its type, pass the old one's unique id so that it does not block the new one.
    return Judge(EntitiesDataManager::GetEntityIgnoreMissing(itemId).get(), itemId, leavingUniqueId, weaponType) ==
           AddVerdict::Accepted;
}

bool InventoryManager::Add(int uniqueId, int itemId, int itemLevel) {
    auto& s = S();
    auto entity = EntitiesDataManager::GetEntity(itemId);
    WeaponType weaponType{};
    // Each refusal returns before the store is touched, so a failed Add leaves no record, no mark
    // and no event.
    switch (Judge(entity.get(), itemId, 0, weaponType)) {
        case AddVerdict::NotEquipment:
            engine::Log::Error("InventoryManager.Add => not correct Inventory Item with itemId: {}", itemId);
            return false;
        case AddVerdict::SameWeaponId:
            engine::Log::Error("InventoryManager.Add => save already has weapon with same itemId: {}", itemId);
            return false;
        case AddVerdict::SameWeaponType:
            engine::Log::Error("InventoryManager.Add => save already has weapon with same weaponType: {} itemId: {}",
                               boost::describe::enum_to_string(weaponType, "?"), itemId);
            return false;
        case AddVerdict::Accepted: break;
    }
    // Callers pass a fresh id; a held one would be a second record under one key.
    if (s.save.InventoryItems.Contains(uniqueId)) {
        engine::Log::Error("InventoryManager.Add => save already has uniqueId: {}", uniqueId);
        return false;
    }
    // The rarity is copied into the record here, and the sort reads that copy. An entity without
    // the component counts as Common.
    RarityType rarity = RarityType::Common;
    if (EntitiesDataManager::HasComponent<RarityTypeComponent>(entity))
        rarity = EntitiesDataManager::GetComponent<RarityTypeComponent>(entity).RarityType;
    s.save.InventoryItems.Insert(uniqueId, InventorySaveData{itemId, itemLevel, rarity});
    s.newInventoryItems.push_back(uniqueId);
    // Raised last: listeners may look the item up at once, or even equip it, and need the record
    // to be there.
    s.onAdd.Invoke(uniqueId, itemId);
    return true;
}

bool InventoryManager::Add(int itemId, int itemLevel) { return Add(GenerateUniqueItemId(), itemId, itemLevel); }

void InventoryManager::AddRange(int itemId, int count) {
    // Each copy is a separate record with its own unique id at level 0. For a weapon a held copy
    // blocks the next, so a count of 3 normally adds one and logs two refusals.
    for (int i = 0; i < count; ++i) Add(GenerateUniqueItemId(), itemId, 0);
}

void InventoryManager::Take(int uniqueId) {
    auto& s = S();
    const auto* item = s.save.InventoryItems.Find(uniqueId);
    // An unknown id is ignored without an event, so an id repeated in a list is announced once.
    if (!item) return;
    // Copied out because erasing the record ends the life of what `item` points to.
    int itemId = item->Id;
    s.save.InventoryItems.Erase(uniqueId);
    s.onTake.Invoke(uniqueId, itemId);
}

void InventoryManager::Take(const std::vector<int>& uniqueIds) {
    for (int id : uniqueIds) Take(id);
}

const InventorySaveData* InventoryManager::GetInventoryItem(int uniqueId) {
    const auto* item = S().save.InventoryItems.Find(uniqueId);
    if (!item)
        engine::Log::Error("InventoryManager.GetInventoryItem => save.InventoryItems not contains uniqueId: {} ",
                           uniqueId);
    // Null for an unknown id, so callers must check. Otherwise the pointer is good until that item
    // is taken.
    return item;
}

int InventoryManager::GetInventoryItemId(int uniqueId) {
    const auto* item = S().save.InventoryItems.Find(uniqueId);
    if (!item) {
        engine::Log::Error("InventoryManager.GetInventoryItemId => save.InventoryItems not contains uniqueId: {} ",
                           uniqueId);
        return 0;
    }
    return item->Id;
}

int InventoryManager::GetInventoryItemLevel(int uniqueId) {
    const auto* item = S().save.InventoryItems.Find(uniqueId);
    if (!item) {
        engine::Log::Error("InventoryManager.GetInventoryItemLevel => save.InventoryItems not contains uniqueId: {} ",
                           uniqueId);
        return 0;
    }
    return item->Level;
}

const InventoryItemsMap& InventoryManager::GetInventoryItems() { return S().save.InventoryItems; }

const InventoryItemsMap& InventoryManager::GetSortedInventoryItems() {
    // This changes the stored order itself, so a later Save writes the items as sorted here and
    // plain GetInventoryItems shows them that way too.
    SortedInventoryItems();
    return S().save.InventoryItems;
}

void InventoryManager::SortedInventoryItems() {
    // One type lookup per entity, not per comparison.
    std::map<int, int> typeOf;
    for (const auto& [uniqueId, item] : S().save.InventoryItems)
        if (!typeOf.contains(item.Id))
            typeOf.emplace(item.Id, static_cast<int>(EntitiesDataManager::GetComponent<EquipmentTypeComponent>(
                                                          EntitiesDataManager::GetEntityIgnoreMissing(item.Id))
                                                          .Type));
    auto key = [&](const InventorySaveData& item) {
        // Tuples compare from left to right, and the minus signs turn ascending into descending:
        // highest rarity value first, then type, then item id, then highest level. Two copies of
        // one item at levels 2 and 5 give -2 and -5, so level 5 comes first. The at() cannot fail,
        // since the loop above entered every held item id.
        return std::make_tuple(-static_cast<int>(item.RarityType), typeOf.at(item.Id), item.Id, -item.Level);
    };
    S().save.InventoryItems.StableSort([&](const auto& a, const auto& b) { return key(a.second) < key(b.second); });
}

bool InventoryManager::ContainsInventoryItemId(int itemId) {
    // The 0 means that no item is leaving, so the whole store is searched.
    return HeldOtherThan(0, [&](const InventorySaveData& item) { return item.Id == itemId; });
}

bool InventoryManager::ContainsInventoryItemId(WeaponType weaponType) {
    return HeldOtherThan(0, [&](const InventorySaveData& item) {
        WeaponType held;
        return WeaponTypeOf(item.Id, held) && held == weaponType;
    });
}

// Returned by value, so a caller can call ResetNewStatus while walking the list.
std::vector<int> InventoryManager::GetNewInventoryItems() { return S().newInventoryItems; }

void InventoryManager::ResetNewStatus(int uniqueId) {
    auto& marks = S().newInventoryItems;
    auto it = std::find(marks.begin(), marks.end(), uniqueId);
    if (it != marks.end()) marks.erase(it);
}

void InventoryManager::ChangeLevel(int uniqueId, int level) {
    auto& s = S();
    auto* item = s.save.InventoryItems.Find(uniqueId);
    if (!item) return;  // a wallet listener took it meanwhile
    // Written before the events, so listeners read the new level.
    item->Level = level;
    int itemId = item->Id;
    s.onUpdateItem.Invoke(uniqueId, itemId);
    s.onUpdateItemLevel.Invoke();
}

void InventoryManager::LevelUpItem(int uniqueId, const CostData& cost) {
    const auto* item = S().save.InventoryItems.Find(uniqueId);
    if (!item || !Stock::IsEnough(cost)) return;
    // Worked out before paying, because `item` may no longer be valid once wallet listeners have
    // run.
    int level = item->Level + 1;
    Stock::Take(cost, AnalResType::None, "", true);
    ChangeLevel(uniqueId, level);
}

void InventoryManager::MaxLevelItem(int uniqueId, const CostData& cost, int maxLevel) {
    if (!S().save.InventoryItems.Contains(uniqueId) || !Stock::IsEnough(cost)) return;
    Stock::Take(cost, AnalResType::None, "", true);
    // Jumps straight to `maxLevel`, so the caller's cost has to cover all the levels in between;
    // neither is checked here.
    ChangeLevel(uniqueId, maxLevel);
}

void InventoryManager::LevelDownItem(int uniqueId, const CostData& refund) {
    if (!S().save.InventoryItems.Contains(uniqueId)) return;
    // The refund has to be worked out before the call, since the level it depends on is
    // overwritten with 0 next.
    Stock::Add(refund, AnalResType::None, "", true);
    ChangeLevel(uniqueId, 0);
}

}  // namespace qel
