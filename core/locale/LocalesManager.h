#pragma once
// The player's language, the table of translated texts per language ("Language/Languages"
// under the assets root) and the display names and descriptions of entities.
// Entity texts live on the entities themselves, so they work without Initialization.
#include "core/data/ManagerRecords.h"
#include "engine/Event.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class LocalesManager {
public:
    static constexpr const char* Path = "Language/Languages";
    static constexpr const char* SaveKey = "LanguageKey";

    using Table = std::map<std::string, std::map<std::string, std::string>>;

    static void Initialization();
    static void LoadLocalesFromFile();
    static void Load();
    static void Save();

    static void SetLanguage(Language language, bool callEvent = true);
    static Language CurrentLanguage();
    static void setCurrentLanguage(Language language);
    static const std::string& CurrentLangKey();
    static engine::Event<>& OnChangeLanguage();

    // The current language's text for key; the key itself when the table lacks it.
    static std::string Locale(const std::string& key, const std::vector<std::string>& strings = {});
    // The text with its "&" marks replaced by strings in order; extra strings are dropped,
    // marks without one are closed up.
    static std::string LocaleWithParams(const std::string& key, const std::vector<std::string>& strings);

    // LocaleName, else ItemNameShort; nothing (and "EntityData null") for an unknown entity.
    static std::optional<std::string> LocaleNameEntity(int id);
    // LocaleDescription, else ItemDescrition.
    static std::optional<std::string> LocaleDescriptionEntity(int id);

    static const Table& Locales();
};

// Editor helpers of the translation record.
class LocalesDataEditor {
public:
    // A new entry under a fresh key with one empty text per language; answers the key.
    static std::string AddItem(LocalesDataManager& data);
    // Unix seconds as decimal text, cut before the first ".".
    static std::string GenerateKey();
};

}  // namespace qel
