/*
 * Builds the rows of the upgrade list and keeps their numbers, prices and visibility in step with
 * levels, wallet and quests. Init creates the rows with icon and name and subscribes to level-ups;
 * UpdateItems then fills in values and prices. A press on a row's button comes back through
 * OnUpgradeCharacteristic, which pays and raises the level, and OnUpgrade redraws when
 * UpgradesManager reports it. Updates look rows up by id in items and skip an id that has none.
 */
#include "progression/upgrades/PlayerUpgradeContent.h"

#include "core/data/CombatRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/locale/LocalesManager.h"
#include "core/sprites/SpriteManager.h"
#include "core/wallet/Stock.h"
#include "engine/Format.h"
#include "engine/Templates.h"
#include "engine/platform/Input.h"
#include "engine/ui/UI.h"
#include "progression/QuestManager.h"
#include "progression/UpgradesManager.h"
#include "progression/upgrades/PlayerUpgradeItem.h"
#include "ui/dialogs/WindowTip.h"

namespace qel {

void PlayerUpgradeContent::Construct(WindowTip* tip) { windowTip = tip; }

void PlayerUpgradeContent::Init() {
    items.clear();
    CreateItems();
    // Removing first keeps a single handler when Init runs again.
    UpgradesManager::OnUpgrade().Remove(this);
    UpgradesManager::OnUpgrade().Add(this, [this](int id) { OnUpgrade(id); });
}

void PlayerUpgradeContent::CreateItems() {
    for (int id : UpgradesManager::GetAllCharacteristicsIds()) {
        auto* go = engine::Templates::Instantiate(PlayerUpgradeItem::kTemplateId, transform());
        auto* row = go ? go->GetComponent<PlayerUpgradeItem>() : nullptr;
        // Without an entry in items, later updates for this id find no row and do nothing.
        if (!row) continue;
        row->Init([this](int c) { OnUpgradeCharacteristic(c); },
                  [this](int c, engine::Vector3 pos) { OnCharacteristicItemButtonClick(c, pos); }, id,
                  SpriteManager::GetEntitySprite(id), LocalesManager::LocaleNameEntity(id).value_or(""));
        items.push_back({id, row});
    }
    // Visibility goes first, because the content height counts only rows that are switched on.
    UpdateClosedUpgrades();
    UpdateContentSize();
}

PlayerUpgradeItem* PlayerUpgradeContent::ItemOf(int characteristicId) const {
    for (const auto& e : items)
        if (e.Key == characteristicId) return e.Value.get();
    return nullptr;
}

void PlayerUpgradeContent::UpdateItems() {
    // Back to the top of the list: the scroll offset of the content, across kept.
    if (auto* rect = contentTransform()) rect->setAnchoredPosition({rect->anchoredPosition().x, 0});
    for (const auto& e : items) {
        UpdateItem(e.Key);
        UpdateCostItem(e.Key);
    }
    UpdateClosedUpgrades();
    UpdateContentSize();
}

float PlayerUpgradeContent::RoundToTenth(float value) {
    // The product is taken in float before widening, which absorbs the error of a decimal such as
    // 1.15: it gives 11.5, rounds to the even 12 and returns 1.2, where a product in double would
    // fall just below 11.5 and return 1.1.
    return static_cast<float>(engine::Format::RoundHalfToEven(static_cast<double>(value * 10.0f)) / 10.0);
}

void PlayerUpgradeContent::UpdateItem(int characteristicId) {
    auto* row = ItemOf(characteristicId);
    if (!row) return;
    const int level = UpgradesManager::GetLevel(characteristicId);
    const float current = RoundToTenth(UpgradesManager::GetValueByLevel(characteristicId, level));
    const float next = RoundToTenth(UpgradesManager::GetValueByLevel(characteristicId, level + 1));
    const bool percent = EntitiesDataManager::GetComponent<CharacteristicInfo>(characteristicId).IsPercent;
    row->UpdateItem(level, current, next, percent);
}

void PlayerUpgradeContent::UpdateCostItem(int characteristicId) {
    auto* row = ItemOf(characteristicId);
    if (!row) return;
    const auto price = UpgradesManager::GetCost(characteristicId);
    std::optional<Sprite> mainSprite, extraSprite;
    int mainNeed = 0, mainHas = 0, extraNeed = 0, extraHas = 0;
    // Entry 0 is the main price and entry 1 the extra one; further entries are not drawn. Without
    // a price the counts stay 0, which makes the row hide its extra cost.
    if (price && !price->Cost.empty()) {
        const auto& main = price->Cost[0];
        mainSprite = SpriteManager::GetEntitySprite(main.ResourceType);
        mainNeed = main.Count;
        mainHas = Stock::GetCount(main.ResourceType);
        if (price->Cost.size() > 1) {
            const auto& extra = price->Cost[1];
            extraSprite = SpriteManager::GetEntitySprite(extra.ResourceType);
            extraNeed = extra.Count;
            extraHas = Stock::GetCount(extra.ResourceType);
        }
    }
    row->UpdateCostItem(mainSprite, mainNeed, mainHas, extraSprite, extraNeed, extraHas);
}

void PlayerUpgradeContent::UpdateCostItems() {
    for (const auto& e : items) UpdateCostItem(e.Key);
}

void PlayerUpgradeContent::UpdateClosedUpgrades() {
    // A characteristic that is not in the map keeps the active state it has.
    for (const auto& gate : characteristicsOpenAfterQuests)
        if (auto* row = ItemOf(gate.Key)) row->gameObject()->SetActive(QuestManager::IsCompleteQuest(gate.Value));
}

void PlayerUpgradeContent::UpdateContentSize() {
    // The height follows the visible rows: with rows 100 high and 4 of 5 shown it is (100 + 18) *
    // 4 = 472.
    int shown = 0;
    for (const auto& e : items)
        if (auto* row = e.Value.get(); row && row->gameObject()->activeSelf()) ++shown;
    const float rowHeight = itemViewPrefab ? itemViewPrefab->rect().height : 0;
    auto* rect = contentTransform();
    if (!rect) return;
    rect->setSizeDelta({rect->sizeDelta().x, (rowHeight + kRowSpacing) * static_cast<float>(shown)});
}

void PlayerUpgradeContent::GlowItem(int characteristicId) {
    if (auto* row = ItemOf(characteristicId)) row->GlowAnim();
}

void PlayerUpgradeContent::OnUpgrade(int characteristicId) {
    // One row has a new level, but paying for it can change what the wallet covers elsewhere, so
    // all prices are redrawn.
    UpdateItem(characteristicId);
    UpdateCostItems();
}

bool PlayerUpgradeContent::SkipPriceCheck() {
#if QEL_DEVTOOLS
    return engine::Input::GetKey(engine::KeyCode::LeftShift);
#else
    return false;
#endif
}

void PlayerUpgradeContent::OnUpgradeCharacteristic(int characteristicId) {
    if (!UpgradesManager::CanUpgradeToNextLevel(characteristicId)) return;
    const auto price = UpgradesManager::GetCost(characteristicId);
    // The developer shortcut bypasses the wallet test alone: the level limit above still holds,
    // and an existing price is still passed to Take.
    if (!Stock::IsEnough(price ? &*price : nullptr) && !SkipPriceCheck()) return;
    if (price) Stock::Take(*price, AnalResType::PlayerUpgrade, "", true);
    UpgradesManager::UpgradeToNextLevel(characteristicId);
}

void PlayerUpgradeContent::OnCharacteristicItemButtonClick(int characteristicId, engine::Vector3 pos) {
    auto* tip = windowTip.get();
    if (!tip) return;
    auto entity = EntitiesDataManager::GetEntity(characteristicId);
    // An id without an entity still opens the tip, with an empty text.
    tip->ShowTip(entity ? entity->ItemDescrition : std::string(), pos, kTipSeconds);
}

void PlayerUpgradeContent::Cleanup() {
    WindowContent::Cleanup();
    // The handler captures this, so it must not stay subscribed once the content is gone.
    UpgradesManager::OnUpgrade().Remove(this);
}

}  // namespace qel
