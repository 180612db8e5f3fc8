#pragma once
// One bag tile; a tap opens the item's info window (weapons open nothing here).
#include "core/data/ComponentRecords.h"
#include "engine/Object.h"

#include <vector>

namespace engine {
class Button;
}

namespace qel {

class EquipmentItem;

class InventoryItem : public engine::Component {
public:
    static constexpr const char* kTemplateId = "InventoryItem";

    engine::Ref<EquipmentItem> equipmentItem;
    engine::Ref<engine::Button> itemButton;
    engine::Ref<engine::GameObject> newPointerShowable;
    int UniqueId = 0;
    EquipmentType equipmentType = EquipmentType::None;

    void Init(int uniqueId);
    void UpdateItem(int uniqueId);
    void ActiveNew() { SetNew(true); }
    void DeactiveNew() { SetNew(false); }
    void OpenInventoryItemInfoWindow();
    void OnDestroy() override;

    // What every bag list does to its tiles: all off with their new badges hidden; the
    // badge on for each switched-on tile among the store's new marks.
    static void RemoveTiles(const std::vector<engine::Ref<InventoryItem>>& tiles);
    static void MarkNewTiles(const std::vector<engine::Ref<InventoryItem>>& tiles);
    // Reuses a switched-off tile or makes one under `parent`, shows the item, switches it on.
    static void AddTile(std::vector<engine::Ref<InventoryItem>>& tiles, engine::Transform* parent, int uniqueId);

private:
    void SetNew(bool on);
};

}  // namespace qel
