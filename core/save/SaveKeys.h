#pragma once
// The fixed keys of the save store. Per-component keys (a component's saveKey plus a suffix)
// are made by their owners and are not listed.
#include <array>
#include <string_view>

namespace qel {

inline constexpr std::string_view kSaveTimeKey = "SaveTime";
// A loaded save without this key is incomplete and gives way to the backup.
inline constexpr std::string_view kSaveValidityKey = "QuestManagerSave";
inline constexpr std::string_view kKostulSaveKeysKey = "KostulSaveKeys";

inline constexpr std::array<std::string_view, 29> SaveKeys = {
    "SaveVersion",
    "LevelResult",
    "LevelsManager_CurrentLevel",
    "LevelsManager_CurrentZone",
    "SaveTime",
    "StockSave",
    "SoundSettings",
    "LanguageKey",
    "AnalyticsCache",
    "GraphicsSetting",
    "ServerRefreshTime",
    "PopupRewardPlayerRevive",
    "Inventory",
    "InventoryEqupment",
    "UnitInventoryEqupment",
    "Merge",
    "UnitUpgradeSave",
    "SquadSave",
    "PlayerProfileSave",
    "MatchmakingSave",
    "BuildingsUpgradesSave",
    "PlayerSkillSave",
    "QuestManagerSave",
    "UpgradeSave",
    "OneOfThreeSave",
    "PopupRewardAdOffer",
    "ShopWindowSave",
    "ShopOfferWindowSave",
    "KostulSaveKeys",
};

}  // namespace qel
