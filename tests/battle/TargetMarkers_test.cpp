/*
 * Exercises the on-screen markers that point towards world targets: which of them are active,
 * where they sit along the screen edge, how they shrink and fade, and what happens when a target
 * or the player's object is gone. Markers are created through the static manager and looked up by
 * id. Creating or destroying one makes the manager choose the active ones again, while
 * UpdatePosition on a marker places, scales, shows or hides it. Most of this is checked by direct
 * calls, and engine frames run where a fade has to play out.
 */
#include "battle/markers/TargetLocationItem.h"
#include "battle/markers/TargetLocationManager.h"
#include "battle/markers/TargetLocationPanel.h"
#include "battle/templates/MarkerTemplates.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/platform/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UI.h"
#include "support/Fresh.h"
#include "ui/showable/ShowableComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {
namespace {
using engine::Vector3;

// A camera at the origin looking along +z over a 1000 x 800 screen, the marker panel on
// a screen-space canvas and the player's object beside the camera.
class MarkerTest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        engine::Screen::SetSize(1000, 800);
        MarkerTemplates::Register();
        auto* cam = engine::GameObject::Create("Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        auto* canvas = engine::CreateUIObject("HUD");
        canvas->AddComponent<engine::Canvas>();
        auto* panel = engine::CreateUIObject("Markers", canvas->transform());
        // The group starts at alpha 0, so the panel is invisible until something shows it and the
        // fade-in test has a known start.
        panel->AddComponent<engine::CanvasGroup>()->alpha = 0;
        panel->AddComponent<TargetLocationPanel>();
        player = engine::GameObject::Create("Player");
        // Gathers error lines alone. The lambda holds a pointer to this fixture, so the sink has
        // to be removed before the fixture is destroyed.
        sink = engine::Log::AddSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
    }
    // The sink goes first, so nothing logged during the base teardown reaches errors. The screen
    // size is static state and would otherwise carry over into later tests.
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        engine::Screen::SetSize(540, 960);
        Fresh::TearDown();
    }
    engine::GameObject* Target(const Vector3& at) {
        auto* go = engine::GameObject::Create("Target");
        go->transform()->setPosition(at);
        return go;
    }
    // Makes a target and a marker for it. playerObject is set after CreateItem returns, so the
    // choice of active markers made inside that call cannot use this player's distance yet. A test
    // that depends on the choice therefore calls CreateItem once more with an id already in use.
    TargetLocationItem* Marker(const std::string& id, TargetLocationType type, const Vector3& at) {
        TargetLocationManager::CreateItem(id, type, Target(at));
        auto* item = TargetLocationManager::GetItem(id);
        if (item) item->playerObject = player;
        return item;
    }
    // The fading part's place relative to the screen's centre.
    static Vector3 Placed(TargetLocationItem* item) {
        return item->showable->transform()->position() - Vector3(500, 400, 0);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame();
    }

    engine::GameObject* player = nullptr;
    std::vector<std::string> errors;
    int sink = 0;
};

TEST_F(MarkerTest, SevenOfAKindShowTheFiveNearestAndALowerKindComesFirst) {
    // Out of view to the left, nearest last.
    const float distances[] = {7, 3, 6, 1, 5, 2, 4};
    // b0 to b6 take the distances in turn. With five places, b2 at 6 and b0 at 7 stay out.
    for (int i = 0; i < 7; ++i) Marker("b" + std::to_string(i), TargetLocationType::Building, {-distances[i], 0, 0});
    // Each create recomputes; the last, with every player object set, decides.
    TargetLocationManager::CreateItem("b0", TargetLocationType::Building, TargetLocationManager::GetItem("b0")->targetObject.get());
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(TargetLocationManager::GetItem("b" + std::to_string(i))->isActive, distances[i] <= 5)
            << i << " at " << TargetLocationManager::GetItem("b" + std::to_string(i))->GetDistance();
    // Two quest markers, both farther than every building: they still come first.
    Marker("q0", TargetLocationType::Quest, {-40, 0, 0});
    Marker("q1", TargetLocationType::Quest, {-50, 0, 0});
    // Chooses again now that q1 has its player object. The two quest markers take two of the five
    // places, which leaves three for the buildings at 1, 2 and 3.
    TargetLocationManager::CreateItem("q1", TargetLocationType::Quest, TargetLocationManager::GetItem("q1")->targetObject.get());
    EXPECT_TRUE(TargetLocationManager::GetItem("q0")->isActive);
    EXPECT_TRUE(TargetLocationManager::GetItem("q1")->isActive);
    int buildingsShown = 0;
    for (int i = 0; i < 7; ++i) buildingsShown += TargetLocationManager::GetItem("b" + std::to_string(i))->isActive;
    EXPECT_EQ(buildingsShown, 3);
    // Destroying a marker also chooses again: q1 and the buildings at 1, 2, 3 and 4 fill the five
    // places, and the one at 5 stays out. Seven buildings and q1 make the count of 8.
    TargetLocationManager::DestroyItem("q0");
    EXPECT_EQ(TargetLocationManager::GetItem("q0"), nullptr);
    EXPECT_EQ(TargetLocationManager::Count(), 8);
    EXPECT_TRUE(TargetLocationManager::GetItem("b6")->isActive);  // distance 4 is back in
    EXPECT_FALSE(TargetLocationManager::GetItem("b4")->isActive);
}

TEST_F(MarkerTest, AMarkerSitsOnTheInnerEdgeTowardsItsTarget) {
    struct Row {
        const char* what;
        Vector3 target;
        Vector3 expected;  // from the centre, pixels; the inner rectangle is 437.5 x 350
    };
    // The inner half sizes are 0.875 of 500 and 400. A marker goes out from the centre towards its
    // target until it meets the first edge: up and to the left at 45 degrees that is the top at
    // 350, before the side at 437.5, hence (-350, 350). A target behind the camera keeps its own
    // side and is not mirrored.
    const Row rows[] = {
        {"straight above", {0, 100, 10}, {0, 350, 0}},
        {"straight below", {0, -100, 10}, {0, -350, 0}},
        {"far right", {100, 0, 10}, {437.5f, 0, 0}},
        {"behind on the right", {10, 0, -10}, {437.5f, 0, 0}},
        {"behind above", {0, 30, -10}, {0, 350, 0}},
        {"up and to the left", {-100, 100, 10}, {-350, 350, 0}},
    };
    int n = 0;
    for (const auto& r : rows) {
        auto* item = Marker("m" + std::to_string(n++), TargetLocationType::Quest, r.target);
        // Called directly, so the marker is placed without running a frame.
        item->UpdatePosition();
        const Vector3 at = Placed(item);
        EXPECT_NEAR(at.x, r.expected.x, 0.5f) << r.what;
        EXPECT_NEAR(at.y, r.expected.y, 0.5f) << r.what;
        EXPECT_TRUE(item->showable->IsShow()) << r.what;
    }
}

TEST_F(MarkerTest, ItShrinksWithDistanceAndFadesOutOnceTheTargetIsInView) {
    struct Row {
        float distance, scale;
    };
    // Full size up to 10, then a straight fall to 0.7 at 13, where it stays. 11.5 is halfway, so 1
    // - 0.3 * 0.5 = 0.85.
    const Row rows[] = {{5, 1}, {10, 1}, {11.5f, 0.85f}, {13, 0.7f}, {40, 0.7f}};
    int n = 0;
    for (const auto& r : rows) {
        auto* item = Marker("s" + std::to_string(n++), TargetLocationType::Lab, {-r.distance, 0, 0});
        item->UpdatePosition();
        EXPECT_NEAR(item->transform()->localScale().x, r.scale, 1e-4f) << r.distance;
    }
    auto* item = Marker("seen", TargetLocationType::Lab, {-20, 0, 0});
    item->UpdatePosition();
    ASSERT_TRUE(item->showable->IsShow());
    // Moves the target from beside the camera to straight ahead. No frame runs before the check,
    // so IsShow has to change within the UpdatePosition call and not at the end of the fade.
    item->targetObject->transform()->setPosition({0, 0, 20});
    item->UpdatePosition();
    EXPECT_FALSE(item->showable->IsShow());
}

// An id in use keeps its item, so pointers to the item stay good and the target alone is
// exchanged.
TEST_F(MarkerTest, TheSameIdOnlyRetargets) {
    auto* item = Marker("a", TargetLocationType::Dungeon, {-5, 0, 0});
    auto* other = Target({5, 0, 0});
    TargetLocationManager::CreateItem("a", TargetLocationType::Dungeon, other);
    EXPECT_EQ(TargetLocationManager::Count(), 1);
    EXPECT_EQ(TargetLocationManager::GetItem("a"), item);
    EXPECT_EQ(item->targetObject.get(), other);
}

TEST_F(MarkerTest, ADestroyedTargetOrNoPlayerObjectMeasuresZeroAndLogs) {
    auto* item = Marker("gone", TargetLocationType::Activity, {-5, 0, 0});
    EXPECT_NEAR(item->GetDistance(), 5, 1e-4f);
    // Drops whatever was logged so far, so the single error counted below belongs to the next
    // call.
    errors.clear();
    item->playerObject.reset();
    EXPECT_EQ(item->GetDistance(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("gone"), std::string::npos);
    // The player object goes back before the target is destroyed; otherwise the missing player
    // could be the reason for the error and the zero.
    item->playerObject = player;
    engine::DestroyImmediate(item->targetObject.get());
    errors.clear();
    EXPECT_EQ(item->GetDistance(), 0);
    // An assert rather than an expect, because reading errors[0] from an empty list would be
    // undefined.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("destroyed"), std::string::npos);
    // It stops moving, and the frames go on.
    Frames(3);
}

TEST_F(MarkerTest, ThePanelFadesInOnFirstUseAndOutWhenHidden) {
    auto* panel = engine::Find::ObjectOfType<TargetLocationPanel>();
    TargetLocationManager::ShowPanel();
    // Read before a frame has run: the flag turns true with the call, while alpha still has to
    // rise.
    EXPECT_TRUE(panel->IsShow);
    engine::Time::setTimeScale(0);  // the fades ignore the time scale
    Frames(40);
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 1);
    TargetLocationManager::HidePanel();
    Frames(20);
    EXPECT_FALSE(panel->IsShow);
    EXPECT_FLOAT_EQ(panel->canvasGroup->alpha, 0);
    // The time scale is static state, so it is put back for the tests that follow.
    engine::Time::setTimeScale(1);
}

}  // namespace
}  // namespace qel::test
