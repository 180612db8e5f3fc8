/*
 * Forwards events from the progression and inventory services to MyAnalytics. A service raises an
 * event, a lambda packs its ids into named fields, and Send passes them on as a custom event. All
 * subscriptions share one key, so UnsubscribeEvents can drop them without stored handles.
 * SubscribeEvents removes nothing itself, so callers clear first, as Init does.
 */
#include "app/analytics/MyMetaAnalytics.h"

#include "core/analytics/MyAnalytics.h"
#include "core/data/EntitiesDataManager.h"
#include "inventory/InventoryManager.h"
#include "inventory/MergeManager.h"
#include "inventory/UnitInventoryEquipmentManager.h"
#include "progression/OneOfThreeManager.h"
#include "progression/RankManager.h"
#include "progression/SquadSaveManager.h"
#include "progression/UnitUpgradeManager.h"

namespace qel {
namespace {
// Only the address serves as the key; the value is never read.
const int kTag = 0;

// An id without an entity gives None, so the event is still sent and GetComponent is reached only
// with an entity.
EquipmentType TypeOf(int itemId) {
    auto entity = EntitiesDataManager::GetEntity(itemId);
    if (!entity) return EquipmentType::None;
    return EntitiesDataManager::GetComponent<EquipmentTypeComponent>(entity).Type;
}

void Send(const std::string& name, const AnalyticsData& data) {
    MyAnalytics::CustomEvent(name, data, 0, AnalyticsCacheMergeType::None);
}
}  // namespace

void MyMetaAnalytics::Init() {
    UnsubscribeEvents();
    // Clearing first keeps a repeated Init from leaving two handlers on an event and reporting it
    // twice.
    SubscribeEvents();
}

// Names and field keys go to MyAnalytics exactly as spelled here, so correcting a spelling changes
// the event. A subscription added here needs its matching Remove in UnsubscribeEvents.
void MyMetaAnalytics::SubscribeEvents() {
    SquadSaveManager::OnUpdateSquad().Add(&kTag, [](int newId, int wasId) {
        Send("squad_update", {{"newId", newId}, {"wasId", wasId}});
    });
    UnitUpgradeManager::OnOpenUnit().Add(&kTag, [](int id) { Send("unit_open", {{"id", id}}); });
    UnitUpgradeManager::OnUnitUpgrade().Add(&kTag, [](int id, int level) {
        Send("unit_upgrade", {{"id", id}, {"level", level}});
    });
    RankManager::OnRankAchieve().Add(&kTag, [](RankType rank) { Send("rank_achieve", {{"rankType", rank}}); });
    OneOfThreeManager::OnOneOfThreeRewardsClaim().Add(&kTag, [](int count) {
        Send("oneOfTreeReward_claim", {{"winsCount", count}});
    });
    InventoryManager::OnAdd().Add(&kTag, [](int /*uniqueId*/, int itemId) {
        Send("inventory_add", {{"itemId", itemId}});
    });
    InventoryManager::OnUpdateItem().Add(&kTag, [](int uniqueId, int itemId) {
        // The level is looked up by uniqueId, though the event reports only itemId; it is the
        // level held at the moment the handler runs.
        Send("inventory_itemLvlUp", {{"itemId", itemId}, {"level", InventoryManager::GetInventoryItemLevel(uniqueId)}});
    });
    UnitInventoryEquipmentManager::OnEquipedItem().Add(&kTag, [](int unitId, int /*uniqueId*/, int itemId) {
        Send("inventory_equipItem", {{"unitId", unitId}, {"itemId", itemId}, {"type", TypeOf(itemId)}});
    });
    UnitInventoryEquipmentManager::OnDequipedItem().Add(&kTag, [](int unitId, int /*uniqueId*/, int itemId) {
        Send("inventory_dequipItem", {{"unitId", unitId}, {"itemId", itemId}, {"type", TypeOf(itemId)}});
    });
    MergeManager::OnMergedOneItemDataUnit().Add(&kTag, [](int unitId, const MergedData& merged) {
        // Both the id and the type describe the item the merge produced, not what went into it.
        Send("inventory_craftItem",
             {{"unitId", unitId}, {"itemId", merged.NewItemId}, {"type", TypeOf(merged.NewItemId)}});
    });
}

void MyMetaAnalytics::UnsubscribeEvents() {
    SquadSaveManager::OnUpdateSquad().Remove(&kTag);
    UnitUpgradeManager::OnOpenUnit().Remove(&kTag);
    UnitUpgradeManager::OnUnitUpgrade().Remove(&kTag);
    RankManager::OnRankAchieve().Remove(&kTag);
    OneOfThreeManager::OnOneOfThreeRewardsClaim().Remove(&kTag);
    InventoryManager::OnAdd().Remove(&kTag);
    InventoryManager::OnUpdateItem().Remove(&kTag);
    UnitInventoryEquipmentManager::OnEquipedItem().Remove(&kTag);
    UnitInventoryEquipmentManager::OnDequipedItem().Remove(&kTag);
    MergeManager::OnMergedOneItemDataUnit().Remove(&kTag);
}

}  // namespace qel
