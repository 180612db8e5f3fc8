/*
 * Looks up translated texts in a table keyed first by language name and then by text key, and
 * fills in their parameters. Initialization reads the table, restores the saved language and
 * subscribes Save to the save event. SetLanguage is the step that keeps the enum and its text key
 * together and can announce the change. Entity texts bypass the table and come from the entity
 * records.
 */
#include "core/locale/LocalesManager.h"

#include "core/app/ApplicationLoader.h"
#include "core/data/EntitiesDataManager.h"
#include "core/flow/UnixTime.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/serialization/EasySerializer.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"

#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

namespace qel {
namespace {
struct LocalesState {
    LocalesManager::Table locales;
    Language currentLanguage = Language::En;
    // Locale and Save go by this text, so it has to match both the language keys of the table and
    // the enumerator names that Load parses.
    std::string currentLangKey = "En";
    engine::Event<> onChangeLanguage;
};
LocalesState& S() { return engine::Global<LocalesState>(); }

std::string LanguageName(Language language) {
    const char* name = boost::describe::enum_to_string(language, nullptr);
    // A value without a described enumerator has no name, so its number stands in.
    return name ? name : std::to_string(static_cast<int>(language));
}

// The member pointers pick the two fields, which lets names and descriptions share one lookup. The
// fallback is used when the primary text is empty and may be empty itself.
std::optional<std::string> EntityText(int id, std::string EntityData::*primary, std::string EntityData::*fallback) {
    auto entity = EntitiesDataManager::GetEntity(id);
    if (!entity) {
        engine::Log::Error("EntityData null");
        return std::nullopt;
    }
    const std::string& text = (*entity).*primary;
    return text.empty() ? (*entity).*fallback : text;
}
}  // namespace

void LocalesManager::Initialization() {
    LoadLocalesFromFile();
    Load();
    ApplicationLoader::SaveEvent().Remove(&LocalesManager::Save);
    ApplicationLoader::SaveEvent().Add(&LocalesManager::Save);
}

void LocalesManager::LoadLocalesFromFile() {
    auto text = engine::Resources::ReadText(engine::Resources::Root() / (std::string(Path) + ".json"));
    if (!text) {
        engine::Log::Error("[LocalesManager] => LoadLocalesFromFile: no text asset {}", Path);
        // With an empty table Locale answers each key with the key itself, and no texts of an
        // earlier load linger.
        S().locales.clear();
        return;
    }
    S().locales = EasyDeserializer::Deserialize<Table>(*text);
}

void LocalesManager::Load() {
    std::string name = SaveLoadDataManager::Load(SaveKey);
    // Nothing saved yet means English, without the error that an unknown name logs below.
    if (name.empty()) name = "En";
    Language language = Language::En;
    if (!boost::describe::enum_from_string(name.c_str(), language)) {
        engine::Log::Error("[LocalesManager] => Load: unknown language {}", name);
        language = Language::En;
    }
    // Restoring the saved language is not a change by the player, so the event is not raised.
    SetLanguage(language, false);
}

void LocalesManager::Save() { SaveLoadDataManager::Save(SaveKey, S().currentLangKey); }

void LocalesManager::SetLanguage(Language language, bool callEvent) {
    auto& s = S();
    s.currentLanguage = language;
    s.currentLangKey = LanguageName(language);
    if (callEvent) s.onChangeLanguage.Invoke();
}

Language LocalesManager::CurrentLanguage() { return S().currentLanguage; }
void LocalesManager::setCurrentLanguage(Language language) { S().currentLanguage = language; }
const std::string& LocalesManager::CurrentLangKey() { return S().currentLangKey; }
engine::Event<>& LocalesManager::OnChangeLanguage() { return S().onChangeLanguage; }
const LocalesManager::Table& LocalesManager::Locales() { return S().locales; }

std::string LocalesManager::Locale(const std::string& key, const std::vector<std::string>& strings) {
    auto& s = S();
    auto lang = s.locales.find(s.currentLangKey);
    if (lang == s.locales.end()) return key;
    auto entry = lang->second.find(key);
    if (entry == lang->second.end()) return key;
    // LocaleWithParams calls back with the key alone, so strings is empty there and the recursion
    // ends after one step.
    if (!strings.empty()) return LocaleWithParams(key, strings);
    // An entry that exists but is blank gives an empty text and an error, unlike a missing entry,
    // which gives the key silently.
    if (entry->second.empty()) {
        engine::Log::Error("Locale with key: {} has no locale", key);
        return "";
    }
    return entry->second;
}

std::string LocalesManager::LocaleWithParams(const std::string& key, const std::vector<std::string>& strings) {
    const std::string text = Locale(key);
    std::string out;
    std::size_t start = 0, gap = 0;
    for (;;) {
        // For "Hit & of &" with the single string "3" the pieces are "Hit ", "3" and " of ",
        // giving "Hit 3 of ". The search runs over the original text, so a "&" inside an inserted
        // string is kept as it is.
        const std::size_t mark = text.find('&', start);
        out.append(text, start, mark == std::string::npos ? std::string::npos : mark - start);
        if (mark == std::string::npos) break;
        if (gap < strings.size()) out += strings[gap];
        ++gap;
        // After a mark at the very end start equals the length, which find and append both accept;
        // the last piece is then empty.
        start = mark + 1;
    }
    return out;
}

std::optional<std::string> LocalesManager::LocaleNameEntity(int id) {
    return EntityText(id, &EntityData::LocaleName, &EntityData::ItemNameShort);
}

std::optional<std::string> LocalesManager::LocaleDescriptionEntity(int id) {
    return EntityText(id, &EntityData::LocaleDescription, &EntityData::ItemDescrition);
}

std::string LocalesDataEditor::AddItem(LocalesDataManager& data) {
    std::string key = GenerateKey();
    LocalesData entry;
    // Walks the described enumerators, so a language added to the enum and its description gets an
    // empty text here without further change.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Language>>(
        [&](auto e) { entry.Data[e.value] = ""; });
    data.LocalesDatas[key] = std::move(entry);
    return key;
}

std::string LocalesDataEditor::GenerateKey() {
    std::string text = engine::Format::DoubleText(UnixTime::TimeSeconds());
    const auto dot = text.find('.');
    // "12345.75" becomes "12345"; a text without a dot is used whole.
    return dot == std::string::npos ? text : text.substr(0, dot);
}

}  // namespace qel
