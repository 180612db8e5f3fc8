/*
 * Formats the display name of an entity asset and copies one asset's editable content into
 * another, cloning component records through the registry.
 */
#include "core/data/EntityData.h"

#include <fmt/format.h>

namespace qel {

std::string EntityAsset::ItemName() const { return fmt::format("{}:{}", Entity.Id, Entity.ItemNameShort); }

EntityAsset& EntityAsset::Clone(const EntityAsset& from, EntityAsset& to) {
    to.Entity.Enabled = from.Entity.Enabled;
    to.Entity.ItemNameShort = from.Entity.ItemNameShort;
    to.Entity.ItemDescrition = from.Entity.ItemDescrition;
    to.Entity.Sprite = from.Entity.Sprite;
    std::vector<std::shared_ptr<IEComponentData>> components;
    components.reserve(from.Entity.Components.size());
    for (auto& c : from.Entity.Components) {
        const RecordTypeInfo<IEComponentData>* info = nullptr;
        if (c) {
            const auto& component = *c;  // named first: typeid of a call reads as a side effect
            info = ComponentRegistry::Find(std::type_index(typeid(component)));
        }
        // A null entry, or a record whose type the registry does not know, is passed on as the
        // same pointer.
        components.push_back(info ? info->clone(*c) : c);
    }
    to.Entity.Components = std::move(components);
    // The old table still points at the replaced records; after this, lookups by type find nothing
    // until it is rebuilt.
    to.Entity.TypeToData.clear();
    return to;
}

}  // namespace qel
