/*
 * Numbers the window kinds and describes them to Boost.Describe, so code can walk their names and
 * values at compile time. The window manager uses these values as keys for finding, opening and
 * closing windows.
 */
#pragma once
// The kind of each full-screen window. Kinds without a window class are kept because
// other tables (need-resource lists, badges) are keyed by them.
#include <boost/describe.hpp>

#include <cstdint>

namespace qel {

// Each value is written out, so inserting or reordering lines does not shift the others. The
// numbers also leave the enum: the manager casts a kind to int for its numbered close notice and
// its warnings, so closing LoadingWindow sends 2. None is the default of a window that declares no
// kind, and the manager does not register it. Registration order is a separate list in the manager
// and does not follow these numbers.
enum class WindowType : std::int32_t {
    None = 0,
    SettingsWindow = 1,
    LoadingWindow = 2,
    BattleWindow = 3,
    SquadWindow = 4,
    UnitUpgradeWindow = 5,
    VictoryDefeatWindow = 6,
    OneOfThreeCardsWindow = 7,
    OneOfThreeRewardsWindow = 8,
    InvokerWindow = 9,
    RetentionWindow = 10,
    RewardItemWindow = 11,
    InventoryWindow = 12,
    SquadFormationWindow = 13,
    InventoryItemInfoWindow = 14,
    MergeWindow = 15,
    MatchmakingWindow = 16,
    DetailsWindow = 17,
    RankRewardWindow = 18,
    NewRankWindow = 19,
    BuildingsWindow = 20,
    BuildingUpgradesWindow = 21,
    ItemLevelDownWindow = 22,
    PersonageStatDetailsWindow = 23,
    RewardItemsWindow = 24,
    PersonageUpgradeWindow = 25,
    BuildingUpgradeWindow = 26,
    FortuneWheelWindow = 27,
    ComingSoonWindow = 28,
    DungeonWindow = 29,
    UnlockBeltSlotWindow = 30,
    MapWindow = 31,
    CollectableInfoWindow = 32,
    PlayerClassWindow = 33,
    PlayerClassUpgradeWindow = 34,
    PlayerSpellWindow = 35,
    PlayerSpellCraftWindow = 36,
    PlayerSpellDescriptionWindow = 37,
    ShopWindow = 38,
    ShopOfferWindow = 39,
    WeaponsWindow = 40,
    WeaponItemInfoWindow = 41,
    KitchenWindow = 42,
    LabWindow = 43,
    LabUpgradeWindow = 44,
    // Kinds of this game's own, past the listed ones.
    PlayerUpgradeWindow = 45,
};
// Must repeat the enumerators by hand and stay in the enum's namespace. A kind added above but
// left out here still compiles, yet code that goes through the description will not see it.
BOOST_DESCRIBE_ENUM(WindowType, None, SettingsWindow, LoadingWindow, BattleWindow, SquadWindow, UnitUpgradeWindow,
                    VictoryDefeatWindow, OneOfThreeCardsWindow, OneOfThreeRewardsWindow, InvokerWindow,
                    RetentionWindow, RewardItemWindow, InventoryWindow, SquadFormationWindow, InventoryItemInfoWindow,
                    MergeWindow, MatchmakingWindow, DetailsWindow, RankRewardWindow, NewRankWindow, BuildingsWindow,
                    BuildingUpgradesWindow, ItemLevelDownWindow, PersonageStatDetailsWindow, RewardItemsWindow,
                    PersonageUpgradeWindow, BuildingUpgradeWindow, FortuneWheelWindow, ComingSoonWindow,
                    DungeonWindow, UnlockBeltSlotWindow, MapWindow, CollectableInfoWindow, PlayerClassWindow,
                    PlayerClassUpgradeWindow, PlayerSpellWindow, PlayerSpellCraftWindow,
                    PlayerSpellDescriptionWindow, ShopWindow, ShopOfferWindow, WeaponsWindow, WeaponItemInfoWindow,
                    KitchenWindow, LabWindow, LabUpgradeWindow, PlayerUpgradeWindow)

}  // namespace qel
