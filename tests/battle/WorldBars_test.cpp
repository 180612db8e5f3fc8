/*
 * Runs the battle bars and the tutorial arrow on real engine objects and reads back scale, colour,
 * text, visibility and position. The tests step the frames themselves, so whatever moves with the
 * clock is checked only after frames have run, while texts and visibility are checked right after
 * the call that sets them. The health bar tests share one small bar that their fixture wires by
 * hand, and they set its maximum before its value.
 */
#include "battle/bars/BuildingIndCooldown.h"
#include "battle/bars/HealthBarCanvas.h"
#include "battle/bars/TutorialArrowManager.h"
#include "battle/buildings/InGameBuilding.h"
#include "battle/templates/MarkerTemplates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/platform/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/ui/UI.h"
#include "support/Fresh.h"
#include "ui/showable/ShowableComponent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qel::test {
namespace {
using engine::Vector3;

class WorldBarsTest : public Fresh {
protected:
    // Steps whole frames, so it can overshoot by part of a frame; checks made in mid-motion
    // therefore need a tolerance. The 1e-6 slack keeps rounding in the summed time from costing
    // one more frame.
    static void RunFor(double seconds) {
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end - 1e-6) engine::Engine::Frame();
    }
};

TEST_F(WorldBarsTest, TheCooldownBarGrowsFromItsLeftEndRedToYellowToGreen) {
    auto* go = engine::GameObject::Create("Building");
    auto* building = go->AddComponent<InGameBuilding>();
    building->DefaultCooldown = 2;
    auto* fill = engine::GameObject::Create("Fill", go->transform());
    auto* sprite = fill->AddComponent<engine::SpriteRenderer>();
    auto* bar = go->AddComponent<BuildingIndCooldown>();
    bar->fillTransform = fill->transform();
    bar->startLocalPosition = {0, 0.5f, 0};
    bar->Init(building);
    bar->StartCooldown();
    EXPECT_EQ(fill->transform()->localScale().x, 0);
    RunFor(1);
    // One second of two gives scale 0.5. With the left end fixed, the centre moves left by half
    // the lost length, so 0.24 fits a full length of 0.96.
    EXPECT_NEAR(fill->transform()->localScale().x, 0.5f, 0.01f);
    // Half as long, its left end where the full bar's left end is.
    EXPECT_NEAR(fill->transform()->localPosition().x, -0.24f, 0.005f);
    EXPECT_EQ(fill->transform()->localPosition().y, 0.5f);
    EXPECT_NEAR(sprite->tint.r, 1, 0.02f);
    EXPECT_NEAR(sprite->tint.g, 0.92156863f, 0.02f);
    EXPECT_NEAR(sprite->tint.b, 0.015686275f, 0.02f);
    // 2.1 seconds in total is past the two second cooldown, so the end values are exact and need
    // no wide tolerance.
    RunFor(1.1);
    EXPECT_FLOAT_EQ(fill->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(fill->transform()->localPosition().x, 0);
    EXPECT_EQ(sprite->tint, engine::Color(0, 1, 0, 1));
    // A new start is empty again; a stop keeps the length.
    bar->StartCooldown();
    // Half a second of two fills a quarter. The second that follows the stop would bring it to
    // 0.75 if the bar still ran.
    RunFor(0.5);
    bar->StopCooldown();
    const float kept = fill->transform()->localScale().x;
    RunFor(1);
    EXPECT_EQ(fill->transform()->localScale().x, kept);
    EXPECT_NEAR(kept, 0.25f, 0.02f);
}

TEST_F(WorldBarsTest, AFillWithoutASpriteGetsABarWithoutColourChange) {
    auto* go = engine::GameObject::Create("Building");
    auto* building = go->AddComponent<InGameBuilding>();
    auto* fill = engine::GameObject::Create("Fill", go->transform());
    auto* bar = go->AddComponent<BuildingIndCooldown>();
    bar->fillTransform = fill->transform();
    // Init finds no sprite on the fill and switches the colour change off, so the progress call
    // below sets the length alone, with no cooldown running.
    bar->Init(building);
    EXPECT_FALSE(bar->enableColorChange);
    bar->UpdateProgress(0.3f);
    EXPECT_FLOAT_EQ(fill->transform()->localScale().x, 0.3f);
}

class HealthBarTest : public WorldBarsTest {
protected:
    void SetUp() override {
        WorldBarsTest::SetUp();
        auto* root = engine::CreateUIObject("Bar");
        root->AddComponent<engine::Canvas>()->setRenderMode(engine::RenderMode::WorldSpace);
        // The bar starts transparent, so a test that sees it shown knows that its own calls did
        // it.
        root->AddComponent<engine::CanvasGroup>()->alpha = 0;
        bar = root->AddComponent<HealthBarCanvas>();
        bar->showable = root->AddComponent<ShowableComponent>();
        auto* fill = engine::CreateUIObject("Fill", root->transform());
        bar->fillImage = fill->AddComponent<engine::Image>();
        auto* count = engine::CreateUIObject("Count", root->transform());
        bar->countText = count->AddComponent<engine::Text>();
    }
    HealthBarCanvas* bar = nullptr;
};

TEST_F(HealthBarTest, WritesHalvesToEvenAndShowsOnlyBelowTheMaximum) {
    struct Row {
        float value;
        const char* text;
        bool shown;
    };
    // Halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4. The row with 9.5 reads "10"
    // and is still shown, because visibility compares the value itself with the maximum, not the
    // rounded text.
    const Row rows[] = {{10, "10", false}, {2.5f, "2", true}, {3.5f, "4", true}, {9.5f, "10", true}};
    for (bool always : {false, true}) {
        for (const auto& r : rows) {
            // Each row starts hidden; otherwise a bar shown by the row before could pass for this
            // one's result.
            bar->showable->HideImmediately();
            bar->alwaysShow = always;
            bar->SetMaxValue(10);
            bar->UpdateValue(r.value);
            EXPECT_EQ(bar->countText->text, r.text) << r.value;
            EXPECT_EQ(bar->showable->IsShow(), r.shown || always) << r.value << " always " << always;
        }
    }
    bar->alwaysShow = false;
    bar->SetMaxValue(10);
    bar->UpdateValue(4);
    // The fill needs frames to reach its target, here 4 / 10.
    RunFor(0.25);
    EXPECT_FLOAT_EQ(bar->fillImage->fillAmount(), 0.4f);
}

TEST_F(HealthBarTest, AMaximumOfZeroGivesAnEmptyFillNotNaN) {
    // 0 / 0 would be NaN, which equals nothing and would fail the check below. The negative
    // maximum is set without a new value, so that call alone must keep the fill empty.
    bar->SetMaxValue(0);
    bar->UpdateValue(0);
    RunFor(0.25);
    EXPECT_EQ(bar->fillImage->fillAmount(), 0);
    bar->SetMaxValue(-3);
    RunFor(0.25);
    EXPECT_EQ(bar->fillImage->fillAmount(), 0);
}

TEST_F(HealthBarTest, HidingKeepsAnAlwaysShownBarExceptOnDeath) {
    bar->alwaysShow = true;
    bar->Show();
    bar->Hide(0, false);
    EXPECT_TRUE(bar->showable->IsShow());
    bar->Hide(0, true);
    EXPECT_FALSE(bar->showable->IsShow());
}

TEST_F(HealthBarTest, FacesTheCameraFlatToTheScreen) {
    auto* cam = engine::GameObject::Create("Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->setPosition({3, 10, -8});
    cam->transform()->LookAt({0, 0, 0});
    engine::Engine::Frame();
    engine::Engine::Frame();
    // Equal forward vectors would still leave the bar free to roll about that axis; the equal up
    // vectors rule this out.
    EXPECT_LT(glm::length(bar->transform()->forward() - cam->transform()->forward()), 1e-4f);
    EXPECT_LT(glm::length(bar->transform()->up() - cam->transform()->up()), 1e-4f);
}

TEST_F(WorldBarsTest, TheArrowHoversFourUpOverThePointAndFollowsItsParent) {
    MarkerTemplates::Register();
    TutorialArrowManager::DeleteArrow();  // none yet: nothing happens
    auto* parent = engine::GameObject::Create("Unit");
    parent->transform()->setPosition({1, 0, 1});
    // The point is in world space, not relative to the parent: with the parent at (1, 0, 1) the
    // arrow still stands at (2, 4, 3). The parent's later move by (4, 1, -1) carries it to (6, 5,
    // 2) once a frame has run.
    TutorialArrowManager::CreateArrow(parent->transform(), {2, 0, 3});
    auto* arrow = TutorialArrowManager::CurrentArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->transform()->position(), Vector3(2, 4, 3));
    parent->transform()->setPosition({5, 1, 0});
    engine::Engine::Frame();
    EXPECT_EQ(arrow->transform()->position(), Vector3(6, 5, 2));
    auto* other = engine::GameObject::Create("Other");
    TutorialArrowManager::CreateArrow(other->transform(), {0, 0, 7});
    // A second call moves the existing arrow to the new parent and point instead of making
    // another, and its position is right before any frame runs.
    EXPECT_EQ(TutorialArrowManager::CurrentArrow(), arrow);
    EXPECT_EQ(arrow->transform()->position(), Vector3(0, 4, 7));
    TutorialArrowManager::DeleteArrow();
    EXPECT_EQ(TutorialArrowManager::CurrentArrow(), nullptr);
    // Runs one frame after the delete, so an update that still reached for the arrow would show up
    // here.
    engine::Engine::Frame();
}

}  // namespace
}  // namespace qel::test
