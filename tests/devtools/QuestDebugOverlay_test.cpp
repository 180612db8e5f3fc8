// The quest overlay follows the chain while a level's driver runs, and is blank otherwise.
#include "core/wallet/Stock.h"
#include "devtools/views/QuestDebugOverlay.h"
#include "engine/ui/UI.h"
#include "progression/QuestTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace qel::test {
namespace {

// One quest of five stock gains, and the overlay on a canvas of its own.
class QuestOverlay : public QuestChainTest {
protected:
    void SetUp() override {
        QuestChainTest::SetUp();
        WriteChain({R"("Count":5,"QuestEvents":)" + Events("Stock", "25", "Collect")});
        QuestManager::Initialization();
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        overlay = devtools::QuestDebugOverlay::Build(canvas->transform());
    }
    devtools::QuestDebugOverlay* overlay = nullptr;
};

TEST_F(QuestOverlay, TheDeveloperOverlayShowsTheCurrentQuestOnlyWhileALevelDrivesTheChain) {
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

TEST_F(QuestOverlay, TheDeveloperOverlayGoesBlankWhileTheDriverIsOffAndTheMomentItIsDestroyed) {
    auto* world = LoadLevel();
    auto* driver = world->GetComponent<QuestTest>();
    ASSERT_NE(driver, nullptr);
    engine::Engine::Frame();
    ASSERT_EQ(overlay->text->text, "11:0/5");

    const struct {
        const char* step;
        std::function<void()> act;
        const char* shown;
    } steps[] = {
        {"driver off", [&] { driver->setEnabled(false); }, ""},
        {"driver on", [&] { driver->setEnabled(true); }, "11:0/5"},
        {"world inactive", [&] { world->SetActive(false); }, ""},
        {"world active", [&] { world->SetActive(true); }, "11:0/5"},
    };
    for (const auto& row : steps) {
        row.act();
        engine::Engine::Frame();
        EXPECT_EQ(overlay->text->text, row.shown) << row.step;
    }

    // A destroy waits for the frame's end; the overlay, updating before it, already has it gone.
    engine::Destroy(world);
    engine::Engine::Frame();
    EXPECT_EQ(overlay->text->text, "");
}

}  // namespace
}  // namespace qel::test
