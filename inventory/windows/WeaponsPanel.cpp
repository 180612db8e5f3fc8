/*
 * Maps the held weapons onto a fixed set of entries found at start, and keeps the icon in step
 * with the carried weapon. Start wires the buttons and the world, equip and add events;
 * UpdateItems refills the entries. A tap goes through SelectWeapon, which equips the weapon, moves
 * the mark and closes the strip. currId is the index of the last marked entry, shared by
 * UpdateItems and SelectWeapon.
 */
#include "inventory/windows/WeaponsPanel.h"

#include "core/data/EntitiesDataManager.h"
#include "core/sprites/SpriteManager.h"
#include "core/world/WorldManager.h"
#include "engine/Log.h"
#include "engine/ui/UI.h"
#include "inventory/InventoryEquipmentManager.h"
#include "inventory/InventoryManager.h"
#include "inventory/windows/TileList.h"
#include "inventory/windows/WeaponPanelItem.h"
#include "ui/showable/ShowableComponent.h"

namespace qel {

// Each entry moves the strip 180 to the left, and the first adds a single extra 65: none gives
// 370, one gives 125, three give -235.
float WeaponsPanel::PanelX(int activeEntries) {
    return 370.0f - 180.0f * static_cast<float>(activeEntries) - (activeEntries > 0 ? 65.0f : 0.0f);
}

void WeaponsPanel::Start() {
    if (auto* s = backTapShowable.get()) s->Hide(nullptr, kFadeDuration);
    for (auto* b : {backTapCloseButton.get(), hidePanelButton.get()}) {
        if (!b) continue;
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { HidePanel(); });
    }
    if (auto* b = openPanelButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { ShowPanel(); });
    }
    weaponItems.clear();
    for (auto* entry : gameObject()->GetComponentsInChildren<WeaponPanelItem>(false)) weaponItems.emplace_back(entry);
    for (std::size_t i = 0; i < weaponItems.size(); ++i) {
        auto* entry = weaponItems[i].get();
        // The index handed over is the entry's place in weaponItems, which SelectWeapon uses to
        // find it again.
        entry->Init(static_cast<int>(i), [this](int uniqueId, int index) { SelectWeapon(uniqueId, index); });
        entry->gameObject()->SetActive(false);
    }
    WorldManager::OnAfterAllInitialization().Remove(this);
    // The entries are filled both at the end of Start and after the world's initialisation, so
    // whichever comes later leaves them current.
    WorldManager::OnAfterAllInitialization().Add(this, [this] { UpdateItems(); });
    InventoryEquipmentManager::OnEquipedItem().Remove(this);
    InventoryEquipmentManager::OnEquipedItem().Add(this, [this](int uniqueId, int itemId) { OnEquipedItem(uniqueId, itemId); });
    InventoryManager::OnAdd().Remove(this);
    InventoryManager::OnAdd().Add(this, [this](int uniqueId, int itemId) { OnAdd(uniqueId, itemId); });
    UpdateItems();
}

void WeaponsPanel::SetIcon(int itemId) {
    auto sprite = SpriteManager::GetEntitySprite(itemId);
    // An item without a sprite clears the icon's name, so the previous weapon's icon is not kept.
    if (auto* i = iconImage.get()) i->sprite = sprite ? sprite->name : std::string();
}

void WeaponsPanel::UpdateItems() {
    const int carried = InventoryEquipmentManager::GetEquipedItem(InventoryEquipmentSlotType::Weapon);
    std::vector<std::pair<int, int>> weapons;  // (unique id, entity id)
    for (const auto& [uniqueId, item] : InventoryManager::GetSortedInventoryItems()) {
        auto type = EntitiesDataManager::GetComponent<EquipmentTypeComponent>(
                        EntitiesDataManager::GetEntityIgnoreMissing(item.Id))
                        .Type;
        if (CorrectEquipmentTypes(type)) weapons.emplace_back(uniqueId, item.Id);
    }
    for (std::size_t k = 0; k < weaponItems.size(); ++k) {
        auto* entry = weaponItems[k].get();
        if (!entry) continue;
        entry->gameObject()->SetActive(k < weapons.size());
        if (k >= weapons.size()) continue;
        // The sort order can shift when a weapon is added, so an entry may still carry the mark of
        // the weapon it held before. If no listed weapon is carried, all shown entries end
        // unmarked and currId keeps its old value.
        entry->UnselectItem();
        if (weapons[k].first == carried) {
            SetIcon(weapons[k].second);
            currId = static_cast<int>(k);
            entry->SelectItem();
        }
        entry->UpdateItem(weapons[k].first);
    }
    // Entries are never created here: with 5 entries and 7 weapons, those at 5 and 6 are only
    // logged.
    for (std::size_t k = weaponItems.size(); k < weapons.size(); ++k)
        engine::Log::Warning("WeaponsPanel.UpdateItems => no entry for weapon {}: uniqueId {}", k, weapons[k].first);
}

void WeaponsPanel::UpdateContentSize() {
    auto* rect = panelRectTransform.get();
    if (!rect) return;
    auto pos = rect->anchoredPosition();
    pos.x = PanelX(TileList::ActiveCount(weaponItems));
    rect->setAnchoredPosition(pos);
}

void WeaponsPanel::ShowPanel() {
    // The open button works as a toggle, so a second tap closes the strip.
    if (isShow) {
        HidePanel();
        return;
    }
    isShow = true;
    if (auto* s = backTapShowable.get()) s->Show();
    UpdateItems();
    // The position depends on how many entries are active, which UpdateItems has just settled; the
    // other order would use the old count.
    UpdateContentSize();
    if (auto* s = panelShowable.get()) s->Show();
}

void WeaponsPanel::HidePanel() {
    isShow = false;
    if (auto* s = backTapShowable.get()) s->Hide(nullptr, kFadeDuration);
    if (auto* s = panelShowable.get()) s->Hide(nullptr, kFadeDuration);
}

void WeaponsPanel::SelectWeapon(int uniqueId, int index) {
    if (!InventoryEquipmentManager::IsEquipedItem(uniqueId)) InventoryEquipmentManager::EquipItem(uniqueId);
    SetIcon(InventoryManager::GetInventoryItemId(uniqueId));
    // The old mark is cleared before the new one is set, so tapping the entry already marked
    // leaves it marked. The range checks matter because currId starts at 0 even when there are no
    // entries.
    if (currId >= 0 && currId < static_cast<int>(weaponItems.size()))
        if (auto* e = weaponItems[static_cast<std::size_t>(currId)].get()) e->UnselectItem();
    currId = index;
    if (index >= 0 && index < static_cast<int>(weaponItems.size()))
        if (auto* e = weaponItems[static_cast<std::size_t>(index)].get()) e->SelectItem();
    HidePanel();
}

// Other equipment raises this event too, so the id is compared with the weapon slot first. Only
// the icon changes here; the marks are set again when the strip opens.
void WeaponsPanel::OnEquipedItem(int uniqueId, int itemId) {
    if (uniqueId == InventoryEquipmentManager::GetEquipmentByType(EquipmentType::Weapon)) SetIcon(itemId);
}

void WeaponsPanel::OnAdd(int, int itemId) {
    auto type =
        EntitiesDataManager::GetComponent<EquipmentTypeComponent>(EntitiesDataManager::GetEntityIgnoreMissing(itemId)).Type;
    if (!CorrectEquipmentTypes(type)) return;
    UpdateItems();
    // A closed strip needs no move now, since ShowPanel positions it on opening.
    if (isShow) UpdateContentSize();
}

// The listeners capture this component, so they must be gone before it is.
void WeaponsPanel::OnDestroy() {
    for (auto* b : {backTapCloseButton.get(), hidePanelButton.get(), openPanelButton.get()})
        if (b) b->onClick.Remove(this);
    WorldManager::OnAfterAllInitialization().Remove(this);
    InventoryEquipmentManager::OnEquipedItem().Remove(this);
    InventoryManager::OnAdd().Remove(this);
}

}  // namespace qel
