/*
 * Declares plain settings records and describes them to Boost.Describe, so that generic code can
 * walk their fields by name. The types deriving from IEManagerData are the roots that the store
 * indexes by type, one record each; the other structs are nested parts, reached through a root.
 * Callers get a root as a pointer to const, so a std::map in it is read with find or at, as
 * operator[] does not compile there. The choice of container carries meaning: std::map sorts by
 * key and holds a key once, OrderedMap keeps the table's order, and a vector allows repeats.
 */
#pragma once
// Manager data records: one designer settings record per service, fetched by type.
// Sprites and object templates are held by name.
#include <boost/describe.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/data/ComponentRecords.h"
#include "core/data/CostRecords.h"
#include "core/data/DataTypes.h"

namespace qel {

// --- core services ---

struct SoundData : IEManagerData {
    // A caller's 0.8 with an entry of 0.5 becomes 0.5, not 0.4. An entry of 0 is still an entry,
    // so it is not the same as a missing name.
    std::map<std::string, float> Volumes;  // sound name -> volume that replaces the caller's
};
// The empty parentheses are the list of described bases: IEManagerData is left out, so code that
// walks the description sees just the members named here. A field added to a struct must be added
// to its list too, or that code does not see it.
BOOST_DESCRIBE_STRUCT(SoundData, (), (Volumes))

struct PrefabsManagerData : IEManagerData {
    std::vector<std::string> Prefabs;  // template ids that can be spawned by id
    // Filled at run time by the pool service; never stored.
    mutable std::map<std::string, std::string> cacheByID;
};
// cacheByID has to stay out of this list. It is mutable because the store hands out the record as
// const, and callers share that one record, so what is cached through one pointer shows through
// the others.
BOOST_DESCRIBE_STRUCT(PrefabsManagerData, (), (Prefabs))

enum class Language : int { En = 0, Ua = 1 };
// The description supplies the enumerator names. A new language needs an entry here as well as in
// the enum, or a lookup by name through Boost.Describe will not find it.
BOOST_DESCRIBE_ENUM(Language, En, Ua)

struct LocalesData {
    std::string Description;  // note for translators
    // A language without a text has no key, which differs from a key with an empty text; find
    // tells the two apart.
    std::map<Language, std::string> Data;
};
BOOST_DESCRIBE_STRUCT(LocalesData, (), (Description, Data))

struct LocalesDataManager : IEManagerData {
    std::map<std::string, LocalesData> LocalesDatas;
};
BOOST_DESCRIBE_STRUCT(LocalesDataManager, (), (LocalesDatas))

struct ExplosionDataManager : IEManagerData {
    std::string ExplosionPrefab;
};
BOOST_DESCRIBE_STRUCT(ExplosionDataManager, (), (ExplosionPrefab))

// --- combat ---

struct ProjectilesData : IEManagerData {
    std::string SingleProjectile;
    std::string BounceProjectile;
    std::string ZoneProjectile;
    std::string Zone;
};
BOOST_DESCRIBE_STRUCT(ProjectilesData, (), (SingleProjectile, BounceProjectile, ZoneProjectile, Zone))

// --- battle ---

enum class TargetLocationType : int { Quest = 0, Warehouse = 1, Dungeon = 2, Building = 3, Activity = 4, Lab = 5 };
BOOST_DESCRIBE_ENUM(TargetLocationType, Quest, Warehouse, Dungeon, Building, Activity, Lab)

struct TargetLocationData {
    std::string Icon;
    Color32 BorderColor;
    Color32 IconColor;
};
BOOST_DESCRIBE_STRUCT(TargetLocationData, (), (Icon, BorderColor, IconColor))

struct TargetLocationDataManager : IEManagerData {
    std::string PrefabComponent;
    std::map<TargetLocationType, TargetLocationData> Datas;
};
BOOST_DESCRIBE_STRUCT(TargetLocationDataManager, (), (PrefabComponent, Datas))

// --- inventory ---

struct EquipmentRarityData {
    int MaxLevel = 0;
    ::qel::RarityType RarityType = ::qel::RarityType::Common;
    CostData UpgradeCostDatas;
};
// RarityType names both the type and the member. Inside the struct the plain name means the
// member, which is why the declaration spells the type ::qel::RarityType.
BOOST_DESCRIBE_STRUCT(EquipmentRarityData, (), (MaxLevel, RarityType, UpgradeCostDatas))

struct WeaponRarityDescriptionData {
    std::string Sprite;
    std::string Description;
};
BOOST_DESCRIBE_STRUCT(WeaponRarityDescriptionData, (), (Sprite, Description))

struct EquipmentRarityDataManager : IEManagerData {
    std::vector<EquipmentRarityData> RarityDatas;
    // Keyed by a list of entity ids.
    OrderedMap<std::vector<int>, std::map<RarityType, WeaponRarityDescriptionData>> DescriptionDatas;
};
// Vectors compare element by element, so {1001, 1002} and {1002, 1001} are different keys of
// DescriptionDatas. To find the entry for one id, search inside the keys rather than looking the
// id up directly.
BOOST_DESCRIBE_STRUCT(EquipmentRarityDataManager, (), (RarityDatas, DescriptionDatas))

// --- progression ---

struct MatchmakingManagerData : IEManagerData {
    std::string DefaultAvatar;
    // May be empty, so a random pick must check the size before it computes an index.
    std::vector<std::string> EnemyRandomAvatars;
};
BOOST_DESCRIBE_STRUCT(MatchmakingManagerData, (), (DefaultAvatar, EnemyRandomAvatars))

struct QuestsHolder {
    // An ordinary field and not a map key: the vector does not stop two holders from carrying the
    // same WorldId, and a search meets them in list order.
    int WorldId = 0;
    std::vector<int> Quests;
};
BOOST_DESCRIBE_STRUCT(QuestsHolder, (), (WorldId, Quests))

struct QuestManagerData : IEManagerData {
    std::vector<QuestsHolder> QuestsHolders;
};
BOOST_DESCRIBE_STRUCT(QuestManagerData, (), (QuestsHolders))

struct OneOfTreeRewardData {
    int WinsCount = 0;
    int Id = 0;
    int Count = 0;
};
BOOST_DESCRIBE_STRUCT(OneOfTreeRewardData, (), (WinsCount, Id, Count))

struct OneOfTreeRewardManagerData : IEManagerData {
    std::vector<OneOfTreeRewardData> OneOfTreeRewardDatas;
    std::vector<int> OneOfTreeEquipmentRewards;
};
BOOST_DESCRIBE_STRUCT(OneOfTreeRewardManagerData, (), (OneOfTreeRewardDatas, OneOfTreeEquipmentRewards))

enum class RankType : int {
    // The -1 puts None below the real ranks, so comparing values follows the ladder: None, then
    // Recruit (0), up to General (9). A default RankData is a Recruit entry, not None.
    None = -1, Recruit = 0, Grenadier = 1, Bomber = 2, Demolitionist = 3, Warlord = 4, Destroyer = 5,
    Commander = 6, WarHero = 7, Legend = 8, General = 9
};
BOOST_DESCRIBE_ENUM(RankType, None, Recruit, Grenadier, Bomber, Demolitionist, Warlord, Destroyer, Commander,
                    WarHero, Legend, General)

struct RankData {
    RankType Type = RankType::Recruit;
    int Count = 0;  // rating at which the rank is reached
    std::string Sprite;
    int RewardId = 0;
    int RewardCount = 0;
};
BOOST_DESCRIBE_STRUCT(RankData, (), (Type, Count, Sprite, RewardId, RewardCount))

struct RankDataManager : IEManagerData {
    // The vector does not sort the entries by Count. With counts of 0, 100 and 300, a rating of
    // 150 has reached the first two ranks but not the third.
    std::vector<RankData> RankDatas;
};
BOOST_DESCRIBE_STRUCT(RankDataManager, (), (RankDatas))

struct OverridePlayerUpgradeData {
    // Entries must be stored ascending by this value, for example 5, 10, 20; the vector that holds
    // them does not sort.
    int FromLevel = 0;
    float ValueByLevel = 0;
    int CostByLevel = 0;
};
BOOST_DESCRIBE_STRUCT(OverridePlayerUpgradeData, (), (FromLevel, ValueByLevel, CostByLevel))

struct PlayerUpgradeAdditionalResourceData {
    int StartFromLevel = 0;
    int EveryLevelPeriodCostAdditional = 0;
    float CostMultiplierPerPeriodInTier = 0;
    int DefaultCostCount = 0;
    // Holds one value per key and is walked by ascending key. NeedResourceOnlevel below is a
    // vector of pairs instead, so it may repeat a pair's first number and keeps its own order.
    std::map<int, int> ResourcesLevel;
    std::vector<Vector2Int> NeedResourceOnlevel;
};
BOOST_DESCRIBE_STRUCT(PlayerUpgradeAdditionalResourceData, (),
                      (StartFromLevel, EveryLevelPeriodCostAdditional, CostMultiplierPerPeriodInTier,
                       DefaultCostCount, ResourcesLevel, NeedResourceOnlevel))

struct PlayerUpgradeValueData {
    bool CustomMultiplier = false;
    float CostMultiplier = 0;
    float BoostMultiplier = 0;
    int CharacteristicID = 0;
    int ResourceType = 0;  // resource paid
    int MaxLevel = 0;
    float DefaultValueByLevel = 0;
    int DefaultCostByLevel = 0;
    // Absent: the shared rule of the manager record applies.
    std::optional<PlayerUpgradeAdditionalResourceData> OverrideAdditionalResourceData;
    std::vector<OverridePlayerUpgradeData> Overrides;  // by FromLevel, ascending
};
BOOST_DESCRIBE_STRUCT(PlayerUpgradeValueData, (),
                      (CustomMultiplier, CostMultiplier, BoostMultiplier, CharacteristicID, ResourceType, MaxLevel,
                       DefaultValueByLevel, DefaultCostByLevel, OverrideAdditionalResourceData, Overrides))

struct PlayerUpgradeManageData : IEManagerData {
    // A factor of 1 leaves a product unchanged, so the shared factors start out neutral, while the
    // multipliers in PlayerUpgradeValueData start at 0 and would turn a product into 0.
    float AllCostMultiplier = 1;
    float AllBoostMultiplier = 1;
    std::vector<PlayerUpgradeValueData> CharacteristicsData;
    // The shared rule for entries whose OverrideAdditionalResourceData is absent. An override that
    // is present with all zeros still counts as present: test the optional, not its values.
    PlayerUpgradeAdditionalResourceData additionalResourceData;
};
BOOST_DESCRIBE_STRUCT(PlayerUpgradeManageData, (),
                      (AllCostMultiplier, AllBoostMultiplier, CharacteristicsData, additionalResourceData))

// --- windows ---

struct RarityColorsData {
    Color32 Back;
    Color32 Gradient;
    Color32 Glow;
};
BOOST_DESCRIBE_STRUCT(RarityColorsData, (), (Back, Gradient, Glow))

struct AbilityTypeStyleData {
    Color32 Back;
    Color32 Inner;
    Color32 TypeBack;
};
BOOST_DESCRIBE_STRUCT(AbilityTypeStyleData, (), (Back, Inner, TypeBack))

struct BuildingRoleTypeData {
    std::string RoleIcon;
    ::qel::RarityColorsData RarityColorsData;
};
BOOST_DESCRIBE_STRUCT(BuildingRoleTypeData, (), (RoleIcon, RarityColorsData))

struct UnitRoleTypeData {
    std::string RoleIcon;
    ::qel::RarityColorsData RarityColorsData;
};
BOOST_DESCRIBE_STRUCT(UnitRoleTypeData, (), (RoleIcon, RarityColorsData))

struct EquipmentStyleData {
    Color32 Back;
    Color32 CornerDeco;
    Color32 Light;
    Color32 Border;
    Color32 Glow;
    Color32 TypeBack;
};
BOOST_DESCRIBE_STRUCT(EquipmentStyleData, (), (Back, CornerDeco, Light, Border, Glow, TypeBack))

struct InventoryItemRarityColorsData {
    Color32 Back;
    Color32 Glow;
    Color32 Light;
    Color32 Text;
};
BOOST_DESCRIBE_STRUCT(InventoryItemRarityColorsData, (), (Back, Glow, Light, Text))

struct ResourceTypeStyleData {
    Color32 Back;
    Color32 Light;
    Color32 Border;
    Color32 Glow;
};
BOOST_DESCRIBE_STRUCT(ResourceTypeStyleData, (), (Back, Light, Border, Glow))

struct LevelBackData {
    int MinLevel = 0;
    int MaxLevel = 0;
    std::string Sprite;
};
BOOST_DESCRIBE_STRUCT(LevelBackData, (), (MinLevel, MaxLevel, Sprite))

struct WindowsViewDataManager : IEManagerData {
    std::vector<LevelBackData> LevelsBack;
    std::map<RarityType, RarityColorsData> RarityColors;
    std::map<BuildingRoleType, BuildingRoleTypeData> BuildingRoleDatas;
    std::map<UnitRoleType, UnitRoleTypeData> UnitRoleTypeDatas;
    std::map<AbilityViewType, AbilityTypeStyleData> AbilityTypeColors;
    // RarityColors, EquipmentRarityColors and InventoryItemRarityColors are separate tables with
    // different value types, so a new RarityType needs its own entry in each one that is to style
    // it.
    std::map<RarityType, EquipmentStyleData> EquipmentRarityColors;
    std::map<RarityType, InventoryItemRarityColorsData> InventoryItemRarityColors;
    std::map<EquipmentType, std::string> EquipmentTypeIcons;
    // Lookups walk this in asset order, so it keeps that order.
    OrderedMap<std::vector<int>, ResourceTypeStyleData> ResourceTypeStyleDatas;
    // Key: the one marker character.
    std::map<std::string, Color32> ParserColors;
};
// In ResourceTypeStyleDatas the order can decide the result: if id 1001 stands in two keys, a walk
// that stops at the first match takes the earlier row. A ParserColors key is a string, so a
// character of several UTF-8 bytes fits too.
BOOST_DESCRIBE_STRUCT(WindowsViewDataManager, (),
                      (LevelsBack, RarityColors, BuildingRoleDatas, UnitRoleTypeDatas, AbilityTypeColors,
                       EquipmentRarityColors, InventoryItemRarityColors, EquipmentTypeIcons, ResourceTypeStyleDatas,
                       ParserColors))

enum class GameNotificationType : int { None = 0, Hint = 1 };
BOOST_DESCRIBE_ENUM(GameNotificationType, None, Hint)

struct GameNotificationsData {
    std::string Text1;
    std::string Text2;
    std::string Sprite;
    Color32 alertBorderColor;
    Color32 alertBackColor;
    GameNotificationType Type = GameNotificationType::None;
};
BOOST_DESCRIBE_STRUCT(GameNotificationsData, (), (Text1, Text2, Sprite, alertBorderColor, alertBackColor, Type))

struct GameNotificationsManagerData : IEManagerData {
    std::map<std::string, GameNotificationsData> GameNotificationsDatas;
};
BOOST_DESCRIBE_STRUCT(GameNotificationsManagerData, (), (GameNotificationsDatas))

// --- shop, offers and test tools ---

enum class ShopWindowTabType : int {
    // There is no None value: a ShopWindowTabData left at its default is a StarterPack tab. The
    // numbers are explicit, so enumerators can be reordered in the source without changing their
    // values.
    StarterPack = 0, Vip = 1, GemSlots = 2, GemPacks = 3, CoinPacks = 4, MainResources = 5, AllResources = 6,
    SpellRunes = 7, Spells = 8, NecromancerPack = 9, Trophy = 10, Upgrades = 11, Resources = 12, NoAds = 13,
    StartPackSmall = 14, StarterPackNoAds = 15
};
BOOST_DESCRIBE_ENUM(ShopWindowTabType, StarterPack, Vip, GemSlots, GemPacks, CoinPacks, MainResources, AllResources,
                    SpellRunes, Spells, NecromancerPack, Trophy, Upgrades, Resources, NoAds, StartPackSmall,
                    StarterPackNoAds)

enum class ShowWindowTabItemType : int { Free = 0, Price = 1, Cost = 2, BigPrice = 3, BigCost = 4 };
BOOST_DESCRIBE_ENUM(ShowWindowTabItemType, Free, Price, Cost, BigPrice, BigCost)

enum class AdditionalPurchaseType : int { None = 0, OpenClass = 1, NoAds = 2 };
BOOST_DESCRIBE_ENUM(AdditionalPurchaseType, None, OpenClass, NoAds)

struct BigItemStyle {
    std::string BigItemSprite;
    Color32 BackColor;
    bool NeedPlus = false;
    Color32 BackItemsColor;
    Color32 PriceBackColor;
};
BOOST_DESCRIBE_STRUCT(BigItemStyle, (), (BigItemSprite, BackColor, NeedPlus, BackItemsColor, PriceBackColor))

struct ShopWindowTabItemData {
    std::string ProductId;
    ShowWindowTabItemType Type = ShowWindowTabItemType::Free;
    std::string Title;
    std::string Description;
    std::string Sprite;
    int Id = 0;
    float Count = 0;
    bool NeedScale = false;
    // A std::map would walk the keys 1005, 1002 as 1002, 1005; this type keeps them as written in
    // the table.
    OrderedMap<int, int> PackIdCount;  // walked in table order
    bool NeedBonusX2 = false;
    // Three states are possible: no table, which falls back to DefaultScaleByQuest, a present but
    // empty table, and a filled one. Test the optional for absence, since an empty table is not
    // the same as none.
    std::optional<OrderedMap<int, float>> ScaleByQuest;  // none: the manager's default; ties keep table order
    std::map<int, int> OverrideScaleByQuest;
    int OpenByQuestComplete = 0;
    bool OpenByContains = false;
    std::string OpenIfProductPurchase;
    std::string CloseIfProductPurchase;
    bool OnlyOnePurchase = false;
    ::qel::Cost Cost;
    int CountAdWatch = 0;
    std::string AndroidProductId;
    std::string AppleProductId;
    std::map<AdditionalPurchaseType, int> AdditionalPurchaseId;
    int DiscountPercent = 0;
    int ProfitPercent = 0;
    ::qel::BigItemStyle BigItemStyle;
    bool NotShowInShop = false;
};
BOOST_DESCRIBE_STRUCT(ShopWindowTabItemData, (),
                      (ProductId, Type, Title, Description, Sprite, Id, Count, NeedScale, PackIdCount, NeedBonusX2,
                       ScaleByQuest, OverrideScaleByQuest, OpenByQuestComplete, OpenByContains,
                       OpenIfProductPurchase, CloseIfProductPurchase, OnlyOnePurchase, Cost, CountAdWatch,
                       AndroidProductId, AppleProductId, AdditionalPurchaseId, DiscountPercent, ProfitPercent,
                       BigItemStyle, NotShowInShop))

struct ShopWindowTabData {
    std::string Name;
    ShopWindowTabType TabType = ShopWindowTabType::StarterPack;
    std::vector<ShopWindowTabItemData> TabItemDatas;
};
BOOST_DESCRIBE_STRUCT(ShopWindowTabData, (), (Name, TabType, TabItemDatas))

struct ShopWindowData {
    std::string Name;
    std::vector<ShopWindowTabData> TabDatas;
};
BOOST_DESCRIBE_STRUCT(ShopWindowData, (), (Name, TabDatas))

struct ShopOfferWindowData {
    int ShowAfterQuestId = 0;
    float Cooldown = 0;
    float ShowTime = 0;
    int ShowCount = 0;
    std::string Sprite;
    Color32 BackColor;
    Color32 TextColor;
    int DiscountPercent = 0;
    bool ShowOnlyWindow = false;
    bool NotShowOfferWindow = false;
};
BOOST_DESCRIBE_STRUCT(ShopOfferWindowData, (),
                      (ShowAfterQuestId, Cooldown, ShowTime, ShowCount, Sprite, BackColor, TextColor,
                       DiscountPercent, ShowOnlyWindow, NotShowOfferWindow))

struct ShopWindowDataManager : IEManagerData {
    std::vector<ShopWindowData> ShopWindowDatas;
    OrderedMap<int, float> DefaultScaleByQuest;  // ties keep table order
    std::map<std::string, ShopOfferWindowData> ShopOfferWindowDatas;
};
BOOST_DESCRIBE_STRUCT(ShopWindowDataManager, (), (ShopWindowDatas, DefaultScaleByQuest, ShopOfferWindowDatas))

struct RewardOfferResourceScaleData {
    int DefaultCount = 0;
    std::map<int, float> ScaleCount;
    int QuestId = 0;
    int Priority = 0;
    int LimitCount = 0;
};
BOOST_DESCRIBE_STRUCT(RewardOfferResourceScaleData, (), (DefaultCount, ScaleCount, QuestId, Priority, LimitCount))

struct PopupRewardAdOfferData {
    int StartFromQuestId = 0;
    float CooldownTime = 0;
    float ShowTime = 0;
    int MaxRewardPointsCount = 0;
    float RewardPointCooldown = 0;
    // Reordering the rows can change which one a given roll lands on: with weights 3 and 1, a roll
    // of 0 lands on whichever row comes first. Sorting by id would therefore alter the picks.
    OrderedMap<int, RewardOfferResourceScaleData> ResourceCountScale;  // the weighted pick walks table order
};
BOOST_DESCRIBE_STRUCT(PopupRewardAdOfferData, (),
                      (StartFromQuestId, CooldownTime, ShowTime, MaxRewardPointsCount, RewardPointCooldown,
                       ResourceCountScale))

struct SpecialOfferDataManager : IEManagerData {
    ::qel::PopupRewardAdOfferData PopupRewardAdOfferData;
};
BOOST_DESCRIBE_STRUCT(SpecialOfferDataManager, (), (PopupRewardAdOfferData))

struct TestManagerData : IEManagerData {
    bool Enabled = false;
    int SaveToLoad = 0;  // TestSaveSettings entity
};
BOOST_DESCRIBE_STRUCT(TestManagerData, (), (Enabled, SaveToLoad))

struct ViewGameSettingsDataManager : IEManagerData {
    // The flags start false, so a default record hides nothing. HideAllHpBars and HidePlayerHpBars
    // are separate values: setting the first does not set the second, so a reader that cares about
    // the player's bars has to look at both.
    bool HideAllViews = false;
    bool HideAllHpBars = false;
    bool HidePlayerHpBars = false;
    bool HideDialogues = false;
    bool HideEquipmentDrop = false;
};
BOOST_DESCRIBE_STRUCT(ViewGameSettingsDataManager, (),
                      (HideAllViews, HideAllHpBars, HidePlayerHpBars, HideDialogues, HideEquipmentDrop))

}  // namespace qel
