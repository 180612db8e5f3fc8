/*
 * Works the settings window through its widgets and checks both ends of the binding: the static
 * services behind it (sound, camera shake, graphics preset, browser, clipboard, player profile)
 * and the texts and pictures that show their state. The menu fixture writes its data file, builds
 * the menu, and leaves opening the window to each test, because some options have to be in place
 * before the window is set up. The battle fixture puts the same menu on top of a running battle,
 * so that leaving can be followed from the button through the confirm dialog to the result window.
 */
#include "battle/BattleFlowSupport.h"
#include "battle/camera/CameraShakeAdditive.h"
#include "core/app/ApplicationInfo.h"
#include "core/quality/GraphicsSettings.h"
#include "engine/Find.h"
#include "core/sound/SoundManager.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/UI.h"
#include "progression/PlayerProfileSaveManager.h"
#include "progression/ProgressionStartup.h"
#include "progression/scenes/ProgressionUI.h"
#include "progression/windows/SettingsGame.h"
#include "progression/windows/SettingsWindow.h"
#include "progression/windows/VictoryDefeatWindow.h"
#include "progression/windows/profile/PlayerProfileChangeAvatar.h"
#include "progression/windows/profile/PlayerProfileChangeUserName.h"
#include "progression/windows/profile/PlayerProfileWindow.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/UiTap.h"
#include "tests/support/WindowsScene.h"
#include "ui/dialogs/WindowConfirm.h"
#include "ui/scene/BaseSceneUI.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/Controls.h"
#include "ui/windows/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qel::test {
namespace {

// The base scene's interface with the progression's windows on a 540 x 960 screen, and
// taps through the event system.
void BuildMenu() {
    BuildWindowsScene(BuildProgressionUI, true);
    // The start-up's loading screen would cover everything.
    WindowManager::CloseWindow(WindowType::LoadingWindow, true);
    engine::Engine::Frame();
}

// Lets a tenth of a second of game time pass between opening and fetching, so callers get a window
// whose opening has already had frames to run. The pointer is handed on unchecked.
SettingsWindow* OpenSettings() {
    WindowManager::OpenWindow(WindowType::SettingsWindow);
    engine::Engine::RunSeconds(0.1);
    return WindowManager::GetWindow<SettingsWindow>(WindowType::SettingsWindow);
}

// Builds the menu for each test but does not open the settings, so a test can still change
// services or the profile before OpenSettings.
class Settings : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        // The data goes to disk before BuildMenu, so whatever reads it while the menu is built or
        // used finds it. Its three avatars give the indices 0 to 2 that the avatar pager test
        // counts on.
        assets_ = std::make_unique<TempAssets>();
        assets_->Write("Data/Entities/Managers/Matchmaking.json",
                       ManagerJson(R"({"type":"MatchmakingManagerData","EnemyRandomAvatars":["A0","A1","A2"]})"));
        BuildMenu();
    }
    void TearDown() override {
        // The base tears down first and the temporary files go last, so they are still there while
        // the base shuts down.
        Fresh::TearDown();
        assets_.reset();
    }
    // Held by pointer so that the files appear after Fresh::SetUp and go after Fresh::TearDown,
    // instead of living as long as the fixture object.
    std::unique_ptr<TempAssets> assets_;
};

// One slider position with the on/off state it must lead to. The same row is applied to the music
// and the sound slider.
struct VolumeRow {
    float value;
    bool enabled;
};

class SettingsVolumes : public Settings, public ::testing::WithParamInterface<VolumeRow> {};

TEST_P(SettingsVolumes, SliderSetsVolumeAndSwitchesAtZero) {
    auto* window = OpenSettings();
    ASSERT_NE(window, nullptr);
    const auto row = GetParam();
    window->musicSliderComponent->GetSlider()->setValue(row.value);
    window->soundsSliderComponent->GetSlider()->setValue(row.value);
    EXPECT_EQ(SoundManager::MusicEnabled(), row.enabled);
    EXPECT_EQ(SoundManager::SoundEnabled(), row.enabled);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), row.value);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), row.value);
    // Switching a channel off or on must not push the slider elsewhere: at 0 the channel is off
    // and the slider still reads 0.
    EXPECT_FLOAT_EQ(window->musicSliderComponent->GetSlider()->value(), row.value);
}

// The first two rows bracket the switch: exactly 0 turns the channel off, while 0.01 already keeps
// it on. The last row is the loudest position tried.
INSTANTIATE_TEST_SUITE_P(Rows, SettingsVolumes,
                         ::testing::Values(VolumeRow{0, false}, VolumeRow{0.01f, true}, VolumeRow{0.5f, true},
                                           VolumeRow{1, true}));

TEST_F(Settings, OpensOnTheStoredOptionsAndShowsTheVersion) {
    SoundManager::setMusicVolume(0.25f);
    SoundManager::setVibrationEnabled(false);
    CameraShakeAdditive::SetEnabled(false);
    // The window reads the options when it is first set up: build a fresh menu.
    engine::Engine::ResetAll();
    // After the reset the data directory and the three options are set again, and all of it comes
    // before BuildMenu. Options changed once the window is set up would not be the ones it opens
    // on.
    engine::Storage::SetDataDir(dataDir());
    SoundManager::setMusicVolume(0.25f);
    SoundManager::setVibrationEnabled(false);
    CameraShakeAdditive::SetEnabled(false);
    BuildMenu();
    auto* window = OpenSettings();
    EXPECT_FLOAT_EQ(window->musicSliderComponent->GetSlider()->value(), 0.25f);
    EXPECT_FALSE(window->vibrationSwitchComponent->switchStatus);
    EXPECT_FALSE(window->cameraShakeSwitchComponent->switchStatus);
    EXPECT_EQ(window->versionText->text, "Version " + ApplicationInfo::version());

    // Both switches opened in the off state, so a single tap on each has to turn its service on.
    Tap(window->vibrationSwitchComponent.get());
    Tap(window->cameraShakeSwitchComponent.get());
    EXPECT_TRUE(SoundManager::VibrationEnabled());
    EXPECT_TRUE(CameraShakeAdditive::IsEnabled());
}

TEST_F(Settings, ThreeGraphicsPressesComeBackToTheFirstPreset) {
    auto* window = OpenSettings();
    // Remembered before the first tap, because the loop is meant to end on this same preset.
    const auto first = GraphicsSettings::CurrentGraphicsSettingType();
    std::string names;
    for (int i = 0; i < 3; ++i) {
        Tap(window->graphicsSwitchButton.get());
        // The label is collected after each tap, so the joined string checks the order of the
        // presets as well as the last one. Starting at High, the first tap wraps to Low, the
        // second gives Medium and the third returns to High.
        names += window->graphicsVariantText->text + " ";
    }
    EXPECT_EQ(GraphicsSettings::CurrentGraphicsSettingType(), first);
    EXPECT_EQ(names, "Low Medium High ");  // from the default High
    // A value beyond the three presets, passed straight to the handler, must leave High in force.
    window->OnGraphicsSliderSwitch(7);
    EXPECT_EQ(GraphicsSettings::CurrentGraphicsSettingType(), GraphicsSettingType::High);
}

TEST_F(Settings, PublisherPagesGoToTheBrowserService) {
    auto* window = OpenSettings();
    Tap(window->privacyPolicyButton.get());
    Tap(window->termsOfServiceButton.get());
    // The count is asserted before the entries are indexed, since a missing page would make the
    // reads below run past the end. The entries are expected in the order of the taps.
    ASSERT_EQ(engine::Browser::OpenedURLs().size(), 2u);
    EXPECT_EQ(engine::Browser::OpenedURLs()[0], SettingsWindow::kPrivacyPolicyUrl);
    EXPECT_EQ(engine::Browser::OpenedURLs()[1], SettingsWindow::kTermsOfServiceUrl);
}

TEST_F(Settings, LeaveSectionHiddenOutsideABattle) {
    OpenSettings();
    auto* game = engine::Find::ObjectOfType<SettingsGame>();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->showable->IsShow());
    // The level events are raised by hand, without any battle, which shows that the section's
    // visibility follows these two events while the window stays open.
    InGameManager::OnStartLevel().Invoke();
    EXPECT_TRUE(game->showable->IsShow());
    InGameManager::OnFinishLevel().Invoke();
    EXPECT_FALSE(game->showable->IsShow());
}

TEST_F(Settings, CopyPutsExactlyTheIdOnTheClipboard) {
    auto* window = OpenSettings();
    auto* profile = window->playerProfile.get();
    Tap(profile->copiedUserIdButton.get());
    EXPECT_EQ(engine::Clipboard::GetText(), PlayerProfileSaveManager::GetUserID());
    // The fixed length of 12 would expose a label, a space or a line break copied along with the
    // id.
    EXPECT_EQ(engine::Clipboard::GetText().size(), 12u);
    EXPECT_EQ(profile->playerIdText->text, PlayerProfileSaveManager::GetUserID());
    EXPECT_EQ(profile->winsCountText->text, "0");
    EXPECT_EQ(profile->currRankText->text, "Unranked");
}

// A typed name and whether the change button must accept it.
struct RenameRow {
    const char* name;
    bool applied;
};

class SettingsRename : public Settings, public ::testing::WithParamInterface<RenameRow> {};

TEST_P(SettingsRename, ChangeAppliesOnlyACorrectName) {
    auto* window = OpenSettings();
    auto* profile = window->playerProfile.get();
    // Kept so that a refused name can be compared with what was stored before, whatever the
    // default name is.
    const std::string before = PlayerProfileSaveManager::GetUserName();
    Tap(profile->changeUserNameButton.get());
    auto* panel = profile->changeUserName.get();
    ASSERT_TRUE(panel->showable->IsShow());
    auto* field = panel->userNameInputField.get();
    // The field takes focus before the text is set, so the later check that it is not focused
    // shows that an accepted change released it.
    field->ActivateInputField();
    field->setText(GetParam().name);
    Tap(panel->changeButton.get());
    if (GetParam().applied) {
        EXPECT_EQ(PlayerProfileSaveManager::GetUserName(), GetParam().name);
        EXPECT_EQ(profile->userNameText->text, GetParam().name);  // refreshed through the event
        EXPECT_FALSE(panel->showable->IsShow());
        EXPECT_FALSE(field->isFocused());
    } else {
        EXPECT_EQ(PlayerProfileSaveManager::GetUserName(), before);
        // A refused name leaves the panel open, so the player can correct it without starting
        // again.
        EXPECT_TRUE(panel->showable->IsShow());
    }
}

// The rows pin the length limit: one letter and twelve letters pass, thirteen are refused. The
// accented row has twelve characters but takes more than twelve bytes in UTF-8, so the limit has
// to count characters. The markup row is eleven characters long and is accepted literally.
INSTANTIATE_TEST_SUITE_P(Rows, SettingsRename,
                         ::testing::Values(RenameRow{"", false}, RenameRow{"Z", true},
                                           RenameRow{"abcdefghijkl", true}, RenameRow{"abcdefghijklm", false},
                                           RenameRow{"ÄÖÜäöüßéèêëï", true}, RenameRow{"<b>bold</b>", true}));

TEST_F(Settings, NameTextShowsMarkupAsTyped) {
    // The name is stored directly, before the window opens, so this checks the first display and
    // not the refresh after a change.
    PlayerProfileSaveManager::ChangeUserName("<b>x</b>");
    auto* window = OpenSettings();
    EXPECT_FALSE(window->playerProfile->userNameText->supportRichText);
    EXPECT_EQ(window->playerProfile->userNameText->plainText(), "<b>x</b>");
}

TEST_F(Settings, ChangeButtonLookFollowsTheFirstEditOnly) {
    auto* window = OpenSettings();
    auto* panel = window->playerProfile->changeUserName.get();
    panel->Show();
    auto* field = panel->userNameInputField.get();
    field->ActivateInputField();
    field->setText("ok");
    // The first edit raises this flag, and while it is up later edits leave the button's look
    // alone.
    EXPECT_TRUE(panel->isChanged);
    // The look is read as the colour of the image on the active button's own object, and compared
    // again after the next edit.
    const auto lookAfterGood = panel->changeButtonActive->GetButton()->gameObject()->GetComponent<engine::Image>()->color;
    field->setText("");  // a second edit keeps the look
    EXPECT_EQ(panel->changeButtonActive->GetButton()->gameObject()->GetComponent<engine::Image>()->color,
              lookAfterGood);
    field->DeactivateInputField();  // leaving with a bad name lets the next edit set the look again
    EXPECT_FALSE(panel->isChanged);
}

TEST_F(Settings, AvatarPagerSavesTheChosenIndex) {
    auto* window = OpenSettings();
    auto* profile = window->playerProfile.get();
    Tap(profile->changeAvatarButton.get());
    auto* panel = profile->changeAvatar.get();
    ASSERT_TRUE(panel->showable->IsShow());
    // Three avatars in the fixture's data make 2 the last index.
    EXPECT_EQ(panel->leftRightButtonsComponent->lastNum, 2);
    // Starting from the first avatar, the three taps go to index 1, then 2, then stay at 2: the
    // pager stops at the end and does not wrap.
    Tap(panel->leftRightButtonsComponent->rightButton.get());
    Tap(panel->leftRightButtonsComponent->rightButton.get());
    Tap(panel->leftRightButtonsComponent->rightButton.get());  // already at the last avatar
    EXPECT_EQ(panel->avatarImage->sprite, "A2");
    // Pressing change has to store the index, put the same picture on the profile and close the
    // panel.
    Tap(panel->changeButton.get());
    EXPECT_EQ(PlayerProfileSaveManager::GetAvatarSpriteIndex(), 2);
    EXPECT_EQ(profile->avatarImage->sprite, "A2");
    EXPECT_FALSE(panel->showable->IsShow());
}

class SettingsInBattle : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The progression's services start after the battle fixture is ready and before the menu
        // that displays their state is built.
        StartProgressionServices();
        BuildMenu();
    }
};

TEST_F(SettingsInBattle, LeavingEndsTheBattleAsADefeatWithoutRewardsAndCloses) {
    Start(1, 1);
    ASSERT_TRUE(RunUntilTurns(1));
    ASSERT_TRUE(InGameManager::IsGameNow());
    OpenSettings();
    ASSERT_TRUE(WindowManager::IsWindowOpen(WindowType::SettingsWindow));
    auto* game = engine::Find::ObjectOfType<SettingsGame>();
    ASSERT_TRUE(game->showable->IsShow());
    Tap(game->leaveMatchButton.get());
    auto* confirm = WindowConfirm::Instance();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->descriptionText->text, SettingsGame::kLeaveDescription);
    EXPECT_EQ(confirm->titleText->text, SettingsGame::kLeaveTitle);
    // The count runs on across openings, so it is taken just before confirming and compared as a
    // difference.
    const int opened = VictoryDefeatWindow::openCount();
    Tap(confirm->confirmButton.get());
    // Gives the finish and the closing of the window half a second of game time before the state
    // is read.
    engine::Engine::RunSeconds(0.5);
    EXPECT_FALSE(InGameManager::IsGameNow());
    EXPECT_FALSE(WindowManager::IsWindowOpen(WindowType::SettingsWindow));
    EXPECT_FALSE(game->showable->IsShow());
    // One confirm ends the battle exactly once, and one result window opens for it: a defeat with
    // zero experience.
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(VictoryDefeatWindow::openCount(), opened + 1);
    EXPECT_FALSE(VictoryDefeatWindow::lastOpened().isVictory);
    EXPECT_EQ(VictoryDefeatWindow::lastOpened().experience, 0);
}

TEST_F(SettingsInBattle, AConfirmAfterTheBattleEndedFinishesNothing) {
    Start(1, 1);
    ASSERT_TRUE(RunUntilTurns(1));
    OpenSettings();
    auto* game = engine::Find::ObjectOfType<SettingsGame>();
    game->OnLeaveMatchButtonClick();
    // The battle is won while the confirm dialog is still up, which brings the finish count to one
    // before the dialog is answered.
    InGameManager::FakeWin();
    ASSERT_EQ(finishes, 1);
    // The dialog now belongs to a battle that is over, so confirming must neither finish a second
    // time nor turn the win into a defeat.
    Tap(WindowConfirm::Instance()->confirmButton.get());
    EXPECT_EQ(finishes, 1);
}

}  // namespace
}  // namespace qel::test
