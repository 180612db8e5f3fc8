/*
 * Walks the shop's designer data and writes a line for each broken reference, adding to the count
 * the window builder's check starts. Items come first, page by page and section by section; then
 * each timed offer searches those items for its product id. A problem doesn't stop the walk, so
 * one run lists them all.
 */
#include "shop/data/ShopAssetCheck.h"

#include "core/data/ComponentRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "shop/scenes/ShopWindowBuilder.h"

#include <ostream>

namespace qel {
namespace {
// The HasComponent test comes first, so an entity without an equipment type is simply no weapon
// and GetComponent isn't asked for it.
bool IsWeapon(const EntityPtr& entity) {
    return EntitiesDataManager::HasComponent<EquipmentTypeComponent>(entity) &&
           EntitiesDataManager::GetComponent<EquipmentTypeComponent>(entity).Type == EquipmentType::Weapon;
}
}  // namespace

int ShopAssetCheck::Check(std::ostream& out) {
    int problems = ShopWindowBuilder::Check(out);
    auto data = EntitiesDataManager::GetManagerData<ShopWindowDataManager>();
    // Without shop data the builder's problems still count.
    if (!data) return problems;
    for (const auto& page : data->ShopWindowDatas)
        for (const auto& tab : page.TabDatas)
            for (const auto& item : tab.TabItemDatas) {
                const std::string where = "shop item \"" + item.ProductId + "\" of section \"" + tab.Name + "\"";
                // An Id of 0 is passed over; pack entries get no such exception.
                if (item.Id != 0 && !EntitiesDataManager::GetEntityIgnoreMissing(item.Id)) {
                    out << where << ": Id " << item.Id << " names no entity\n";
                    ++problems;
                }
                // Each bad entry counts by itself: a pack with one unknown id and one weapon adds
                // 2.
                for (const auto& [id, count] : item.PackIdCount) {
                    auto entity = EntitiesDataManager::GetEntityIgnoreMissing(id);
                    if (!entity) {
                        out << where << ": pack entry " << id << " names no entity\n";
                        ++problems;
                    } else if (IsWeapon(entity)) {
                        out << where << ": pack entry " << id << " is a weapon\n";
                        ++problems;
                    }
                }
            }
    // An offer whose product nothing sells would show its icon and never open.
    for (const auto& [productId, offer] : data->ShopOfferWindowDatas) {
        bool sold = false;
        for (const auto& page : data->ShopWindowDatas)
            for (const auto& tab : page.TabDatas)
                for (const auto& item : tab.TabItemDatas) sold = sold || item.ProductId == productId;
        // Reported once per offer, after all pages were searched.
        if (!sold) {
            out << "shop offer \"" << productId << "\": no shop item sells it\n";
            ++problems;
        }
    }
    return problems;
}

}  // namespace qel
