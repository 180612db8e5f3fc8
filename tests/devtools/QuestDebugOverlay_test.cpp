// The quest overlay follows the chain while a level's driver runs, and is blank otherwise.
#include "core/wallet/Stock.h"
#include "devtools/views/QuestDebugOverlay.h"
#include "engine/ui/UI.h"
#include "progression/QuestTestSupport.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

TEST_F(QuestChainTest, TheDeveloperOverlayShowsTheCurrentQuestOnlyWhileALevelDrivesTheChain) {
    WriteChain({R"("Count":5,"QuestEvents":)" + Events("Stock", "25", "Collect")});
    QuestManager::Initialization();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* overlay = devtools::QuestDebugOverlay::Build(canvas->transform());
    engine::Engine::Frame();
    EXPECT_EQ(overlay->text->text, "");

    auto* world = LoadLevel();
    engine::Engine::Frame();
    EXPECT_EQ(overlay->text->text, "11:0/5");
    Stock::Add(25, 2, AnalResType::None);
    engine::Engine::Frame();
    EXPECT_EQ(overlay->text->text, "11:2/5");

    engine::DestroyImmediate(world);
    engine::Engine::Frame();
    EXPECT_EQ(overlay->text->text, "");
}

TEST_F(QuestChainTest, TheDeveloperOverlayGoesBlankWhileTheDriverIsOffAndTheMomentItIsDestroyed) {
    WriteChain({R"("Count":5,"QuestEvents":)" + Events("Stock", "25", "Collect")});
    QuestManager::Initialization();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* overlay = devtools::QuestDebugOverlay::Build(canvas->transform());
    auto* world = LoadLevel();
    auto* driver = world->GetComponent<QuestTest>();
    ASSERT_NE(driver, nullptr);
    engine::Engine::Frame();
    ASSERT_EQ(overlay->text->text, "11:0/5");

    driver->setEnabled(false);
    engine::Engine::Frame();
    EXPECT_EQ(overlay->text->text, "");
    driver->setEnabled(true);
    engine::Engine::Frame();
    EXPECT_EQ(overlay->text->text, "11:0/5");
    world->SetActive(false);
    engine::Engine::Frame();
    EXPECT_EQ(overlay->text->text, "");
    world->SetActive(true);
    engine::Engine::Frame();
    EXPECT_EQ(overlay->text->text, "11:0/5");

    // A destroy waits for the frame's end; the overlay, updating before it, already has it gone.
    engine::Destroy(world);
    engine::Engine::Frame();
    EXPECT_EQ(overlay->text->text, "");
}

}  // namespace
}  // namespace qel::test
