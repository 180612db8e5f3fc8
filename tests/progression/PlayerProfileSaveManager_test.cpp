/*
 * Exercises the player profile from creation through change to restart, and the rules for names
 * and avatars. The tests that need avatars write a temporary Matchmaking.json before they ask for
 * a sprite, because the saved avatar index only means something against that list. The restart
 * case saves, drops all static state and points the engine at the same folders again, so whatever
 * it reads afterwards must have come from disk.
 */
#include "core/app/ApplicationLoader.h"
#include "core/save/SaveLoadDataManager.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "engine/Storage.h"
#include "progression/PlayerProfileSaveManager.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/Fresh.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

namespace qel::test {
namespace {

class Profile : public Fresh {
protected:
    void WriteAvatars(const std::string& list) {
        assets_ = std::make_unique<TempAssets>();
        assets_->Write("Data/Entities/Managers/Matchmaking.json",
                       ManagerJson(R"({"type":"MatchmakingManagerData","EnemyRandomAvatars":[)" + list + "]}"));
    }
    // The base class tears the game down while the asset folder still exists; the folder goes
    // last.
    void TearDown() override {
        Fresh::TearDown();
        assets_.reset();
    }

    std::unique_ptr<TempAssets> assets_;
};

TEST_F(Profile, NewPlayerGetsNameIdAndFirstAvatar) {
    WriteAvatars(R"("A0","A1")");
    const std::string name = PlayerProfileSaveManager::GetUserName();
    ASSERT_TRUE(std::regex_match(name, std::regex("Kestrow[0-9]{4}"))) << name;
    // The prefix is seven letters long, so "Kestrow1234" leaves "1234". The pattern alone would
    // accept 0000 to 9999; the two bounds narrow that to 1000 to 9998.
    const int number = std::stoi(name.substr(7));
    EXPECT_GE(number, 1000);
    EXPECT_LE(number, 9998);
    EXPECT_TRUE(std::regex_match(PlayerProfileSaveManager::GetUserID(), std::regex("[0-9a-f]{12}")));
    EXPECT_EQ(PlayerProfileSaveManager::GetAvatarSpriteIndex(), 0);
    EXPECT_EQ(PlayerProfileSaveManager::GetAvatarSprite(), "A0");
}

struct NameRow {
    const char* text;
    bool correct;
};

class UserNames : public ::testing::TestWithParam<NameRow> {};

TEST_P(UserNames, CountCharactersNotBytes) {
    EXPECT_EQ(PlayerProfileSaveManager::IsCorrectUserName(GetParam().text), GetParam().correct);
}

// Twelve characters are the most a name may have. The accented rows tell characters from bytes:
// twelve letters of two bytes each pass, the thirteenth fails, while a byte count would refuse
// both.
INSTANTIATE_TEST_SUITE_P(Rows, UserNames,
                         ::testing::Values(NameRow{"", false}, NameRow{"A", true}, NameRow{"abcdefghijkl", true},
                                           NameRow{"abcdefghijklm", false},
                                           NameRow{"ÄÖÜäöüßéèêëï", true},  // 12 letters, 24 bytes
                                           NameRow{"ÄÖÜäöüßéèêëïñ", false}));

struct AvatarRow {
    const char* list;
    int index;
    const char* avatar;
};

class Avatars : public Profile, public ::testing::WithParamInterface<AvatarRow> {};

TEST_P(Avatars, SavedIndexOutsideTheListGivesTheFirst) {
    WriteAvatars(GetParam().list);
    PlayerProfileSaveManager::ChangeAvatar(GetParam().index);
    EXPECT_EQ(PlayerProfileSaveManager::GetAvatarSprite(), GetParam().avatar);
}

// With three avatars, index 2 is the last valid one; 3 and -1 both fall back to A0 instead of
// reading outside the list.
INSTANTIATE_TEST_SUITE_P(Rows, Avatars,
                         ::testing::Values(AvatarRow{R"("A0","A1","A2")", 2, "A2"},
                                           AvatarRow{R"("A0","A1","A2")", 3, "A0"},
                                           AvatarRow{R"("A0","A1","A2")", -1, "A0"}, AvatarRow{"", 0, ""}));

TEST_F(Profile, ChangesAreAnnouncedAndReadBackAfterARestart) {
    WriteAvatars(R"("A0","A1")");
    int updates = 0;
    PlayerProfileSaveManager::OnPlayerProfileUpdate().Add(this, [&] { ++updates; });
    PlayerProfileSaveManager::ChangeUserName("Ünter");
    PlayerProfileSaveManager::ChangeAvatar(1);
    EXPECT_EQ(updates, 2);
    // Taken before the save, so the restarted game has to return this id and not a new one.
    const std::string id = PlayerProfileSaveManager::GetUserID();

    // Without this record the store would not accept the save file after the restart.
    SaveLoadDataManager::Save("QuestManagerSave", "{}");
    ApplicationLoader::CallSaveEvent();
    engine::ResetStatics();
    // The reset forgets both folders, so they are set again before the first profile call.
    engine::Storage::SetDataDir(dataDir());
    engine::Resources::SetRoot(assets_->Root());
    EXPECT_EQ(PlayerProfileSaveManager::GetUserID(), id);
    EXPECT_EQ(PlayerProfileSaveManager::GetUserName(), "Ünter");
    EXPECT_EQ(PlayerProfileSaveManager::GetAvatarSprite(), "A1");
}

TEST_F(Profile, UnreadableRecordGivesANewProfile) {
    WriteAvatars(R"("A0")");
    SaveLoadDataManager::Save(PlayerProfileSave::SaveKey, "not a profile");
    EXPECT_EQ(PlayerProfileSaveManager::GetUserID().size(), 12u);
    EXPECT_EQ(PlayerProfileSaveManager::GetUserName().rfind("Kestrow", 0), 0u);
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

// Both draws start from seed 5. If creating a profile took even one number from the game's
// generator, the second draw would differ from the first, and seeded runs would change with it.
TEST_F(Profile, NewProfileLeavesTheGameGeneratorAlone) {
    engine::Random::InitState(5);
    const int expected = engine::Random::Range(0, 1 << 30);
    engine::Random::InitState(5);
    PlayerProfileSaveManager::CreateDefaultSave();
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), expected);
}

}  // namespace
}  // namespace qel::test
