/*
 * Checks text lookup by key, entity names and the life of the chosen language. The fixture writes
 * a two-language table and three entities, and each test decides whether to initialize the
 * manager, since lookups before that answer with the key itself. Language changes are followed
 * through the change event, the save event and the stored value. A last test reads the real table
 * instead of the temporary one.
 */
#include "core/app/ApplicationLoader.h"
#include "core/locale/LocalesManager.h"
#include "core/save/SaveLoadDataManager.h"
#include "core/serialization/EasySerializer.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "tests/services/ServicesTestSupport.h"

#include <set>

namespace qel {
namespace {

// Builds the entity JSON by joining strings without escaping, so the arguments must not contain
// quotes or backslashes.
std::string Entity(int id, const std::string& shortName, const std::string& localeName,
                   const std::string& description, const std::string& localeDescription) {
    return "{\"Entity\":{\"Id\":" + std::to_string(id) + ",\"Type\":\"Resource\",\"ItemNameShort\":\"" + shortName +
           "\",\"LocaleName\":\"" + localeName + "\",\"ItemDescrition\":\"" + description +
           "\",\"LocaleDescription\":\"" + localeDescription + "\"}}";
}

class LocaleTest : public test::ServicesTest {
protected:
    void SetUp() override {
        // The base must run first because it creates the temporary assets that the writes below go
        // to.
        ServicesTest::SetUp();
        // Ua lacks "Two" and "Empty" on purpose, so a test can see what a key missing from one
        // language gives.
        assets().Write("Language/Languages.json",
                       R"({"En":{"Hi":"Hello","Two":"a&b&c","Empty":""},"Ua":{"Hi":"Привіт"}})");
        assets().Write("Data/Entities/1.json", Entity(1, "Gold", "Golden coin", "Shiny", "Very shiny"));
        assets().Write("Data/Entities/2.json", Entity(2, "Gem", "", "Hard", ""));
        assets().Write("Data/Entities/3.json", Entity(3, "", "", "", ""));
    }
};

TEST_F(LocaleTest, EntityNamesFallBackToTheShortName) {
    struct Case {
        int id;
        std::optional<std::string> name, description;
    };
    // Entity 1 has locale names and uses them, and 2 falls back to its short name and plain
    // description. Entity 3 exists with empty texts, so it answers empty strings, while the
    // unknown 99 answers nothing.
    const Case cases[] = {
        {1, "Golden coin", "Very shiny"},
        {2, "Gem", "Hard"},
        {3, "", ""},
        {99, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // A fresh capture per case keeps the counts below from including earlier cases.
        engine::LogCapture log;
        EXPECT_EQ(LocalesManager::LocaleNameEntity(c.id), c.name);
        EXPECT_EQ(LocalesManager::LocaleDescriptionEntity(c.id), c.description);
        // Name and description are looked up once each, so a missing entity is reported twice.
        EXPECT_EQ(log.Count("EntityData null"), c.name ? 0 : 2);
        EXPECT_EQ(log.Contains("Missing entity"), !c.name);
        EXPECT_FALSE(log.Contains("has no locale"));
    }
}

TEST_F(LocaleTest, TextsByKeyWithParameters) {
    LocalesManager::Initialization();
    struct Case {
        const char* key;
        std::vector<std::string> params;
        const char* text;
    };
    // Each & takes the next parameter: "a&b&c" with 5 and 2 gives a5b2c. With one parameter the
    // second & is dropped, giving a5bc, and surplus parameters are ignored. With no parameters the
    // marks stay in the text. An unknown key comes back as it is.
    const Case cases[] = {
        {"Hi", {}, "Hello"},
        {"Missing", {}, "Missing"},
        {"Missing", {"1"}, "Missing"},
        {"Two", {}, "a&b&c"},
        {"Two", {"5", "2"}, "a5b2c"},
        {"Two", {"5"}, "a5bc"},
        {"Two", {"5", "2", "9"}, "a5b2c"},
        {"Hi", {"x"}, "Hello"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(LocalesManager::Locale(c.key, c.params), c.text);
    }
    engine::LogCapture log;
    // A key that exists with an empty text is answered with that empty text and reported, unlike a
    // missing key, which is answered with its own name.
    EXPECT_EQ(LocalesManager::Locale("Empty"), "");
    EXPECT_TRUE(log.Contains("Locale with key: Empty has no locale"));
}

TEST_F(LocaleTest, BeforeInitializationKeysAnswerThemselves) {
    EXPECT_EQ(LocalesManager::Locale("Hi"), "Hi");
    EXPECT_EQ(LocalesManager::CurrentLanguage(), Language::En);
}

TEST_F(LocaleTest, LanguageLoadsQuietlyAndChangesLoudly) {
    int raised = 0;
    // The subscription comes before initialization, so an event raised while loading would be
    // counted.
    LocalesManager::OnChangeLanguage().Add(this, [&] { ++raised; });
    LocalesManager::Initialization();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(LocalesManager::CurrentLanguage(), Language::En);
    // Raising the save event is enough to store the language; no direct call to Save is made here.
    ApplicationLoader::SaveEvent().Invoke();
    EXPECT_EQ(SaveLoadDataManager::Load(LocalesManager::SaveKey), "En");

    LocalesManager::SetLanguage(Language::Ua);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(LocalesManager::CurrentLangKey(), "Ua");
    EXPECT_EQ(LocalesManager::Locale("Hi"), "Привіт");
    // The key exists in En, yet the answer is the key itself: there is no fallback to another
    // language.
    EXPECT_EQ(LocalesManager::Locale("Two"), "Two");
    LocalesManager::Save();
    EXPECT_EQ(SaveLoadDataManager::Load(LocalesManager::SaveKey), "Ua");
}

TEST_F(LocaleTest, SavedLanguageIsRestored) {
    // The value has to be stored before Load, which reads it.
    SaveLoadDataManager::Save(LocalesManager::SaveKey, std::string("Ua"));
    LocalesManager::Load();
    EXPECT_EQ(LocalesManager::CurrentLanguage(), Language::Ua);

    // The language is still Ua from the step above, so the En expected below shows that an unknown
    // name resets the language instead of leaving it alone.
    SaveLoadDataManager::Save(LocalesManager::SaveKey, std::string("Klingon"));
    engine::LogCapture log;
    LocalesManager::Load();
    EXPECT_EQ(LocalesManager::CurrentLanguage(), Language::En);
    EXPECT_TRUE(log.Contains("Klingon"));
}

TEST_F(LocaleTest, EditorEntriesGetATextPerLanguage) {
    LocalesDataManager data;
    // AddItem invents the key and returns it; the checks ask that it is not empty, has no dot and
    // is present in the data.
    const std::string key = LocalesDataEditor::AddItem(data);
    EXPECT_FALSE(key.empty());
    EXPECT_EQ(key.find('.'), std::string::npos);
    ASSERT_TRUE(data.LocalesDatas.contains(key));
    // The new entry already has an empty text for each language.
    EXPECT_EQ(data.LocalesDatas[key].Data, (std::map<Language, std::string>{{Language::En, ""}, {Language::Ua, ""}}));
}

// The shipped table: both languages carry the same keys, none empty.
TEST(LocaleAssets, ShippedTableIsComplete) {
    // This test has no fixture to set up a root, so it resets the root itself to reach the shipped
    // assets.
    engine::Resources::ResetRoot();
    auto text = engine::Resources::ReadText(engine::Resources::Root() / "Language/Languages.json");
    ASSERT_TRUE(text);
    auto table = EasyDeserializer::Deserialize<LocalesManager::Table>(*text);
    ASSERT_TRUE(table.contains("En"));
    ASSERT_TRUE(table.contains("Ua"));
    // Keys are gathered into sets so that one comparison finds a key missing on either side.
    std::set<std::string> en, ua;
    for (auto& [k, v] : table["En"]) {
        en.insert(k);
        EXPECT_FALSE(v.empty()) << k;
    }
    for (auto& [k, v] : table["Ua"]) {
        ua.insert(k);
        EXPECT_FALSE(v.empty()) << k;
    }
    EXPECT_EQ(en, ua);
    // Two empty tables would pass the comparison above; this bound rules that out.
    EXPECT_GT(en.size(), 10u);
}

}  // namespace
}  // namespace qel
