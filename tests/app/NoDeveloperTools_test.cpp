// A player's build reacts to no developer key, touch pattern or data flag: a first launch
// with the seeder switched on in the data seeds nothing, and a battle ignores the keys.
#if !QEL_DEVTOOLS
#include "battle/actions/PersonageActionModes.h"
#include "battle/actions/PersonageThrowManager.h"
#include "battle/ai/AIPlayer.h"
#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/ragdoll/HittedRagdoll.h"
#include "battle/shells/Shell.h"
#include "battle/turns/TurnManager.h"
#include "core/app/ApplicationLoader.h"
#include "core/flow/GameManager.h"
#include "core/levels/LevelsManager.h"
#include "core/wallet/Stock.h"
#include "core/world/WorldManager.h"
#include "data/DataTestSupport.h"
#include "engine/Find.h"
#include "engine/platform/Input.h"
#include "engine/ui/Graphic.h"
#include "flow/FlowTestSupport.h"
#include "progression/MatchmakingSaveManager.h"
#include "TestPaths.h"
#include "ui/dialogs/Tip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

namespace qel::test {
namespace {

// Gives the game a temporary copy of the source assets in which the data flags for the seeder and
// for hiding views and health bars are switched on. The test can then show that such data has no
// effect in this build.
class PlayerBuild : public Flow {
protected:
    void SetUp() override {
        Flow::SetUp();
        assets_ = std::make_unique<TempAssets>();
        // The copy comes first. Done after the writes below, it would put the ordinary data files
        // back over the changed ones.
        assets_->CopyFrom(QEL_SOURCE_ASSETS);
        assets_->Write("Data/Entities/Managers/TestManagerData.json",
                       ManagerJson("{\"type\":\"TestManagerData\",\"Enabled\":true,\"SaveToLoad\":1990}"));
        assets_->Write("Data/Entities/Managers/ViewGameSettingsDataManager.json",
                       ManagerJson("{\"type\":\"ViewGameSettingsDataManager\",\"HideAllViews\":true,"
                                   "\"HideAllHpBars\":true}"));
    }
    void TearDown() override {
        // The game is taken down while its assets still exist, because the resource root points
        // into the temporary folder that the next line drops.
        Flow::TearDown();
        assets_.reset();
    }
    std::unique_ptr<TempAssets> assets_;
};

TEST_F(PlayerBuild, NoKeyTouchOrDataFlagReachesADeveloperTool) {
    // The root has to change before StartGame, or the game would load the ordinary data and the
    // flags would never be seen.
    engine::Resources::SetRoot(assets_->Root());
    LevelsManager::setCurrentLevel(2);
    GameStartOptions options;
    options.withFpsTest = false;
    StartGame(options);
    ASSERT_TRUE(RunUntil([] { return WorldManager::IsInitialization(); }, 5));
    // One more frame after initialization gives start-up work a chance to run before the test
    // checks that nothing was seeded.
    engine::Engine::Frame();
    ASSERT_TRUE(ApplicationLoader::IsFirstLaunch());
    EXPECT_EQ(LevelsManager::CurrentLevel(), 2);  // nothing replayed
    EXPECT_EQ(MatchmakingSaveManager::GetWinsCount(), 0);
    // Taken before the battle and the key presses, and compared again at the end to show that none
    // of them paid anything in.
    const auto wallet = Stock::Resources();

    if (auto* flow = engine::Find::ObjectOfType<InGameManager>()) flow->useTestConfig = true;
    if (auto* ai = engine::Find::ObjectOfType<AIPlayer>()) ai->teamId = 7;  // the test plays both sides
    GameManager::OnTap();
    ASSERT_TRUE(RunUntil([] { return InGameManager::TurnManager() && InGameManager::TurnManager()->CurrentPlayer(); }, 5));
    auto* actor = InGameManager::TurnManager()->CurrentPlayer();
    // Wait until a shell is in hand. With none there, the later check that it was not thrown would
    // have nothing to look at.
    ASSERT_TRUE(RunUntil([&] { return actor->ThrowManager()->CurrentShell() != nullptr; }, 2));
    engine::Ref<Shell> inHand = actor->ThrowManager()->CurrentShell();

    using engine::Input;
    using engine::KeyCode;
    // Each key is held for one frame and released for another, so code that reacts to the press,
    // the hold or the release would get its chance.
    for (auto key : {KeyCode::P, KeyCode::B, KeyCode::T, KeyCode::E, KeyCode::LeftShift, KeyCode::J}) {
        Input::PressKey(key);
        engine::Engine::Frame();
        Input::ReleaseKey(key);
        engine::Engine::Frame();
    }
    // Four fingers for one frame and then none, so both the start and the end of the touch pattern
    // are seen.
    Input::SetTouchCount(4);
    engine::Engine::Frame();
    Input::SetTouchCount(0);
    engine::Engine::Frame();

    // The shell must still exist before it is read. One that was used up by a throw would fail
    // here.
    ASSERT_TRUE(inHand);
    EXPECT_FALSE(inHand->IsThrowed());
    EXPECT_FALSE(actor->Modes()->IsActionNow);
    for (auto* ragdoll : engine::Find::ObjectsOfType<HittedRagdoll>(true)) EXPECT_FALSE(ragdoll->IsEnabled());
    for (auto* shell : engine::Find::ObjectsOfType<Shell>(true)) EXPECT_FALSE(shell->IsThrowed());
    EXPECT_EQ(Stock::Resources(), wallet);
    auto* tip = engine::Find::ObjectOfType<Tip>(true);
    // The text is read through this pointer below, so a missing tip has to end the test.
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text->text, "");  // J showed no status tip
    for (const char* name : {"DevTools", "DevPanel", "TestPanel", "AddStockTestWindow", "FakeWinButton",
                             "InterruptionTest", "TestThrower", "DragRadiusToggle"})
        EXPECT_EQ(engine::Find::ObjectByName(name, true), nullptr) << name;
}

}  // namespace
}  // namespace qel::test
#endif
