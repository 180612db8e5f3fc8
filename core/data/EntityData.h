#pragma once
// One designer-made entity: id, kind, names, pictures and its typed component records.
#include <boost/describe.hpp>

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/data/DataTypes.h"
#include "core/data/RecordCodec.h"

namespace qel {

enum class EntityType : int {
    None = 0, Equipment = 1, Spell = 2, Enemy = 3, Characteristic = 4, Resource = 5, Building = 6, Summon = 7,
    DropLoot = 8, Save = 9, Quest = 10, Ability = 11, Card = 12, Location = 13, PlayerWall = 14, PlayerUnit = 15,
    Personage = 16
};
BOOST_DESCRIBE_ENUM(EntityType, None, Equipment, Spell, Enemy, Characteristic, Resource, Building, Summon, DropLoot,
                    Save, Quest, Ability, Card, Location, PlayerWall, PlayerUnit, Personage)

struct EntityData {
    std::string Sprite;
    std::string SpriteSmall;
    bool Enabled = false;  // editor flag only; disabled entities load like any other
    EntityType Type = EntityType::None;
    std::string ItemNameShort;
    std::string LocaleName;
    std::string LocaleDescription;
    int Id = 0;
    std::string ItemDescrition;
    std::vector<std::shared_ptr<IEComponentData>> Components;
    // Built by the store from Components at load; empty when there are none.
    std::unordered_map<std::type_index, std::shared_ptr<IEComponentData>> TypeToData;
};
BOOST_DESCRIBE_STRUCT(EntityData, (),
                      (Sprite, SpriteSmall, Enabled, Type, ItemNameShort, LocaleName, LocaleDescription, Id,
                       ItemDescrition, Components))

// The data asset that holds one entity.
struct EntityAsset {
    EntityData Entity;

    // "<id>:<ItemNameShort>"
    std::string ItemName() const;
    // Copies the editable content (flag, components, names, main sprite) but not the id,
    // kind, locale fields or small sprite. The target gets its own copies of the records,
    // so later edits of one asset never show up in the other.
    static EntityAsset& Clone(const EntityAsset& from, EntityAsset& to);
};
BOOST_DESCRIBE_STRUCT(EntityAsset, (), (Entity))

// The data asset that holds one manager data record.
struct ManagerDataAsset {
    std::string Icon;       // editor only
    std::string NameShort;  // editor only
    std::shared_ptr<IEManagerData> ManagerData;
};
BOOST_DESCRIBE_STRUCT(ManagerDataAsset, (), (Icon, NameShort, ManagerData))

}  // namespace qel
