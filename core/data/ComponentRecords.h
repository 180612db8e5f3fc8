/*
 * Holds the data parts from which an entity is assembled; an entity carries several of these
 * records, and each is found again by its concrete type. Links to other entities are integer ids
 * that own nothing and are not checked here, while nested parts such as rewards, quest events and
 * boosts are held by value. QuestData alone in this file declares ClassRecord and is shared when
 * read; the other component records are copied. As in CombatRecords.h, a field must also be named
 * in its struct's describe list.
 */
#pragma once
// The entity component records: what an entity can be and do.
// Sprites, object templates and clips are held by name.
#include <boost/describe.hpp>

#include <map>
#include <string>
#include <vector>

#include "core/data/CombatRecords.h"
#include "core/data/CostRecords.h"
#include "core/data/DataTypes.h"

namespace qel {

enum class AbilityType : int { UseSpell = 0, ThrowShell = 1, Build = 2 };
BOOST_DESCRIBE_ENUM(AbilityType, UseSpell, ThrowShell, Build)

enum class AbilityViewType : int { Core = 0, Strong = 1, Ultimate = 2 };
BOOST_DESCRIBE_ENUM(AbilityViewType, Core, Strong, Ultimate)

enum class UnitRoleType : int { Soldier = 0, Doctor = 1, Engineer = 2, Armour = 3 };
BOOST_DESCRIBE_ENUM(UnitRoleType, Soldier, Doctor, Engineer, Armour)

enum class BuildingRoleType : int { Barrack = 0, Tower = 1 };
BOOST_DESCRIBE_ENUM(BuildingRoleType, Barrack, Tower)

enum class ShellType : int { Timer = 0, Contact = 1, Fly = 2 };
BOOST_DESCRIBE_ENUM(ShellType, Timer, Contact, Fly)

enum class EquipmentType : int { None = 0, Weapon = 1, Gloves = 2, Head = 4, Chest = 5, Boots = 6 };
// The value 3 is unused, so the numbers are no dense index: six names span 0 to 6, and a table
// indexed by the value needs seven slots.
BOOST_DESCRIBE_ENUM(EquipmentType, None, Weapon, Gloves, Head, Chest, Boots)

enum class RarityType : int { Common = 0, Uncommon = 1, Rare = 2, Mythic = 3, Legendary = 4, Epic = 5 };
// The numbers set the order of maps keyed by rarity: Epic (5) sorts after Legendary (4), so it
// comes last in RarityUnlocks.
BOOST_DESCRIBE_ENUM(RarityType, Common, Uncommon, Rare, Mythic, Legendary, Epic)

enum class WeaponType : int { Pistol = 0, Riffle = 1, Sniper = 2, Shotgun = 3 };
BOOST_DESCRIBE_ENUM(WeaponType, Pistol, Riffle, Sniper, Shotgun)

enum class CountingType : int { Max = 0, Sum = 1 };
BOOST_DESCRIBE_ENUM(CountingType, Max, Sum)

// --- equipment and items ---

struct RarityUnlockData {
    std::string Description;
    std::string Sprite;
    ::qel::Color Color;
};
// Both colour types start with all channels at 0, alpha included, so a colour that is never set is
// fully transparent.
BOOST_DESCRIBE_STRUCT(RarityUnlockData, (), (Description, Sprite, Color))

struct EquipmentTypeComponent : IEComponentData {
    EquipmentType Type = EquipmentType::None;
};
BOOST_DESCRIBE_STRUCT(EquipmentTypeComponent, (), (Type))

struct RarityTypeComponent : IEComponentData {
    ::qel::RarityType RarityType = ::qel::RarityType::Common;
};
BOOST_DESCRIBE_STRUCT(RarityTypeComponent, (), (RarityType))

struct WeaponTypeDataComponent : IEComponentData {
    ::qel::WeaponType WeaponType = ::qel::WeaponType::Pistol;
};
BOOST_DESCRIBE_STRUCT(WeaponTypeDataComponent, (), (WeaponType))

struct WeaponInfoDataComponent : IEComponentData {
    // As a member this list is copied along with the weapon record, although
    // CharacteristicBoostList is a shared class record when it stands alone.
    CharacteristicBoostList Characteristcs;
    // Holds at most one entry per rarity, and a rarity may be absent. Look it up with find,
    // because operator[] would insert an empty entry.
    std::map<RarityType, RarityUnlockData> RarityUnlocks;
};
BOOST_DESCRIBE_STRUCT(WeaponInfoDataComponent, (), (Characteristcs, RarityUnlocks))

struct EquipmentInfoDataComponent : IEComponentData {
    std::map<RarityType, RarityUnlockData> RarityUnlocks;
};
BOOST_DESCRIBE_STRUCT(EquipmentInfoDataComponent, (), (RarityUnlocks))

struct EquipmentInfoMainDataComponent : IEComponentData {
    int MainId = 0;
};
BOOST_DESCRIBE_STRUCT(EquipmentInfoMainDataComponent, (), (MainId))

struct MergeDataComponent : IEComponentData {
    int MergeItemId = 0;
};
BOOST_DESCRIBE_STRUCT(MergeDataComponent, (), (MergeItemId))

struct MergeUniqueItemComponent : IEComponentData {};
// Has no fields: its presence on an entity is the whole information, as with
// StockInventoryComponent below.
BOOST_DESCRIBE_STRUCT(MergeUniqueItemComponent, (), ())

struct StockInventoryComponent : IEComponentData {};
BOOST_DESCRIBE_STRUCT(StockInventoryComponent, (), ())

// --- personages, abilities and autonomous units ---

struct PersonageComponentData : IEComponentData {
    // Entity ids kept in asset order; a repeated id is not filtered out.
    std::vector<int> Abilities;
    UnitRoleType RoleType = UnitRoleType::Soldier;
    int ResourceId = 0;
};
BOOST_DESCRIBE_STRUCT(PersonageComponentData, (), (Abilities, RoleType, ResourceId))

struct AbilityComponentData : IEComponentData {
    // Every field exists whatever the Type is, so a non-zero value in one of them does not tell
    // which kind of ability this is; test Type.
    AbilityType Type = AbilityType::UseSpell;
    int SpellId = 0;
    int MaxLevel = 0;
    int BuildingId = 0;
    std::string ShellPrefab;  // object template id
    // Damage, radius and cooldown are whole numbers here, while ShellComponentData and
    // BuildingDataComponent use floats for theirs; mixing them in integer arithmetic drops the
    // fraction.
    int Damage = 0;
    int AdditionalDamage = 0;
    int DefaultRadius = 0;
    int Cooldown = 0;
    ::qel::AbilityViewType AbilityViewType = ::qel::AbilityViewType::Core;
};
BOOST_DESCRIBE_STRUCT(AbilityComponentData, (),
                      (Type, SpellId, MaxLevel, BuildingId, ShellPrefab, Damage, AdditionalDamage, DefaultRadius,
                       Cooldown, AbilityViewType))

struct AutoAttackDamageComponent : IEComponentData {
    int Damage = 0;
    ::qel::DamageType DamageType = ::qel::DamageType::None;
    int AttackEffect = 0;  // spell entity; 0 = none
};
BOOST_DESCRIBE_STRUCT(AutoAttackDamageComponent, (), (Damage, DamageType, AttackEffect))

struct AutoAttackSpellComponent : IEComponentData {
    int SpellId = 0;
};
BOOST_DESCRIBE_STRUCT(AutoAttackSpellComponent, (), (SpellId))

struct SpellsList : IEComponentData {
    std::vector<int> Spells;
};
BOOST_DESCRIBE_STRUCT(SpellsList, (), (Spells))

struct PrefabData : IEComponentData {
    std::string PrefabComponent;  // object template id
};
BOOST_DESCRIBE_STRUCT(PrefabData, (), (PrefabComponent))

struct ShellComponentData : IEComponentData {
    ::qel::ShellType ShellType = ::qel::ShellType::Timer;
    float Damage = 0;
    float Radius = 0;
    float FullDamageRadiusPercent = 0;
};
BOOST_DESCRIBE_STRUCT(ShellComponentData, (), (ShellType, Damage, Radius, FullDamageRadiusPercent))

// --- buildings ---

struct BuildingDataComponent : IEComponentData {
    float Cooldown = 0;
    int MainResource = 0;
    std::vector<int> Abilities;
    std::vector<int> DefaultCards;
    BuildingRoleType RoleType = BuildingRoleType::Barrack;
};
BOOST_DESCRIBE_STRUCT(BuildingDataComponent, (), (Cooldown, MainResource, Abilities, DefaultCards, RoleType))

// --- locations ---

struct LocationLevelVictoryRewardData {
    int LevelIndex = 0;
    int Id = 0;  // reward entity
    // Starts at 1, not 0, so a default-built reward already stands for one piece.
    int Count = 1;
};
BOOST_DESCRIBE_STRUCT(LocationLevelVictoryRewardData, (), (LevelIndex, Id, Count))

struct LocationLevelDataComponent : IEComponentData {
    int LevelCount = 0;
    float SoftScale = 0;
    float HardScale = 0;
    std::string LevelName;
    std::vector<int> LocationEnemies;
    // Each entry carries its own LevelIndex, so its position in the vector says nothing about the
    // level. One level may have several entries or none; collect them by comparing LevelIndex.
    std::vector<LocationLevelVictoryRewardData> RewardDatas;
};
BOOST_DESCRIBE_STRUCT(LocationLevelDataComponent, (),
                      (LevelCount, SoftScale, HardScale, LevelName, LocationEnemies, RewardDatas))

struct LocationViewDataComponent : IEComponentData {
    int Number = 0;
    Color32 BgColor;
    std::string BgImage;
    Color32 GradientColor;
    Color32 GlowColor;
    std::string BottomImage;
    std::string IconImage;
    std::string EnemyImage;
    Vector3 EnemyPos;
    std::string AdditionalImage;
    Vector3 AdditionalPos;
};
BOOST_DESCRIBE_STRUCT(LocationViewDataComponent, (),
                      (Number, BgColor, BgImage, GradientColor, GlowColor, BottomImage, IconImage, EnemyImage,
                       EnemyPos, AdditionalImage, AdditionalPos))

// --- quests ---

struct QuestEvents {
    std::string FirstName;
    std::string SecondName;
    std::string UniqueName;
    std::string EventName;
};
BOOST_DESCRIBE_STRUCT(QuestEvents, (), (FirstName, SecondName, UniqueName, EventName))

struct QuestData : IEComponentData {
    // Readers share one stored quest, so a write through one reference shows up for all the
    // others. Keep a player's progress outside this record.
    static constexpr bool ClassRecord = true;
    int QuestId = 0;
    std::string Icon;
    std::string MainQuestName;
    std::string Name;
    std::string Description;
    ::qel::QuestEvents QuestEvents;
    bool IgnoreCanComplete = false;
    int DungeonTargetId = 0;
    bool UniqueNameOnlyForSearch = false;
    // QuestEventsForComplete is a plain member and exists even when unused. This flag is what
    // separates "no override" from an override whose strings are empty.
    bool OverrideQuestEventsForComplete = false;
    ::qel::QuestEvents QuestEventsForComplete;
    bool AutoComplete = false;
    bool UpdateTarget = false;
    bool NeedArrow = false;
    Vector3 ArrowOffset;
    int Count = 0;
    ::qel::CountingType CountingType = ::qel::CountingType::Max;
    // The pairs are in Reward.Cost; an empty vector means there is nothing to hand out.
    CostData Reward;
};
BOOST_DESCRIBE_STRUCT(QuestData, (),
                      (QuestId, Icon, MainQuestName, Name, Description, QuestEvents, IgnoreCanComplete,
                       DungeonTargetId, UniqueNameOnlyForSearch, OverrideQuestEventsForComplete,
                       QuestEventsForComplete, AutoComplete, UpdateTarget, NeedArrow, ArrowOffset, Count,
                       CountingType, Reward))

// --- tests ---

struct TestSaveSettings : IEComponentData {
    int Level = 0;
    // The pairs lie two wrappers deep, in Resources.Cost.Cost: CostList holds a CostData, which
    // holds the vector.
    CostList Resources;
    std::vector<int> UnlockedPersonages;
    int PersonagesLevel = 0;
    int UpgradeAllToLevel = 0;
    // One value per key, walked in ascending key order, not in the order of the asset.
    std::map<int, int> Upgrades;
};
BOOST_DESCRIBE_STRUCT(TestSaveSettings, (),
                      (Level, Resources, UnlockedPersonages, PersonagesLevel, UpgradeAllToLevel, Upgrades))

// Editor grouping of value records; nothing in the game reads it.
struct LevelComponents {
    // Copies of this struct share the records. It has no IEComponentData base itself, so one group
    // cannot be nested in another.
    std::vector<std::shared_ptr<IEComponentData>> Components;
};
BOOST_DESCRIBE_STRUCT(LevelComponents, (), (Components))

}  // namespace qel
