/*
 * Plays fly animations through simulated frames and checks how many icons launch, when they
 * launch, where they fly and which callbacks follow. The fixture adds the canvas component and
 * registers the icon template before a test plays anything. Its listener on the prefab event fills
 * two parallel lists, the spawned object and the game time of its spawn, which the tests read back
 * by launch index.
 */
#include "core/pool/PrefabsManager.h"
#include "ui/widgets/CanvasFitting.h"
#include "ui/widgets/FlyResourcesAnim.h"
#include "ui/widgets/TweenAnimations.h"
#include "widgets/WidgetsTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qel::FlyResourcesAnim;

class FlyResourcesTest : public qel::test::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        canvas()->gameObject()->AddComponent<qel::MainCanvas>();
        qel::RegisterFlyAnimItemTemplate();
        qel::PrefabsManager::OnInstantiatePrefab().Add(this, [this](qel::PrefabComponent* p) {
            spawned.emplace_back(p->gameObject());
            spawnTimes.push_back(engine::Time::time());
        });
    }
    std::vector<engine::Ref<engine::GameObject>> spawned;
    std::vector<double> spawnTimes;
};

struct CountCase {
    int count;
    int icons;
};

TEST_F(FlyResourcesTest, IconCountFollowsTheRewardSize) {
    // Zero and negative rewards launch nothing and 5 launches 5. Both 10 and 899 give 9, 1500
    // gives 15, and 2099 gives 20, no fewer than 5000 does.
    const CountCase cases[] = {{0, 0}, {-3, 0}, {5, 5}, {10, 9}, {899, 9}, {1500, 15}, {2099, 20}, {5000, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        spawned.clear();
        // The -1 tells a final callback that never came from one that came before any landing.
        int landed = 0, finished = 0, landedAtFinish = -1;
        FlyResourcesAnim::PlayFlyResourceAnim(
            25, c.count, nullptr, {270, 900, 0},
            [&] {
                ++finished;
                landedAtFinish = landed;
            },
            [&] { ++landed; });
        // Allows a tenth of a second per launch plus 2.2 seconds for the last flight, so 20 icons
        // get 4.2 seconds. The callbacks hold references to this round's locals, so the flights
        // have to end within the round.
        Run(0.1 * c.icons + 2.2);
        EXPECT_EQ(static_cast<int>(spawned.size()), c.icons);
        EXPECT_EQ(landed, c.icons);
        EXPECT_EQ(finished, c.icons > 0 ? 1 : 0);
        if (c.icons > 0) {
            EXPECT_EQ(landedAtFinish, c.icons) << "the final callback comes with the last icon";
        }
        EXPECT_EQ(FlyResourcesAnim::IconCount(c.count), c.icons);
    }
}

TEST_F(FlyResourcesTest, IconsLaunchOneTenthApartAndSwingToAlternatingSides) {
    const double start = engine::Time::time();
    FlyResourcesAnim::PlayFlyResourceAnim(25, 5, nullptr, {270, 900, 0});
    // The fifth icon leaves at 0.4 seconds, so by 0.55 all five are out and still under way.
    Run(0.55);
    ASSERT_EQ(spawned.size(), 5u);
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        SCOPED_TRACE(i);
        // A launch can only happen on a frame, hence the tolerance of one frame at 60 per second.
        EXPECT_NEAR(spawnTimes[i] - start, 0.1 * static_cast<double>(i), 1.0 / 60 + 1e-6);
        ASSERT_TRUE(spawned[i]);
        const float x = spawned[i]->transform()->localPosition().x;
        if (i % 2 == 0)
            EXPECT_GT(x, 0);
        else
            EXPECT_LT(x, 0);
        EXPECT_LT(std::abs(x), 200);
        EXPECT_EQ(spawned[i]->transform()->parent(), canvas());
    }
}

TEST_F(FlyResourcesTest, TargetPumpsOncePerIconAndIconsLandOnIt) {
    auto* go = engine::CreateUIObject("GoldCounter", canvas());
    auto* rect = engine::RectOf(go);
    rect->setAnchors({0, 1}, {0, 1});
    rect->setAnchoredPosition({100, -110});
    auto* pump = go->AddComponent<qel::PlayTransformPumpAnim>();
    auto* target = go->AddComponent<qel::FlyResourceTarget>();
    target->resIds = {25};
    target->anim = pump;
    EXPECT_TRUE(target->ContainsResId(25));
    EXPECT_FALSE(target->ContainsResId(1016));

    engine::Engine::Frame();  // the layout pass places the counter
    const engine::Vector3 dest = target->PosTo();
    int pumps = 0;
    std::vector<engine::Vector3> landedAt;
    FlyResourcesAnim::PlayFlyResourceAnim(25, 3, nullptr, dest, {}, [&] {
        target->PlayPump();
        ++pumps;
        // Counts the active icons lying on the target at each landing. One per call makes 3; if
        // landed icons stayed there active, the calls would add up to 1 + 2 + 3 = 6.
        for (auto& icon : spawned)
            if (icon && icon->activeInHierarchy() && glm::length(icon->transform()->position() - dest) < 1e-3f)
                landedAt.push_back(icon->transform()->position());
    });
    Run(2.5);
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(landedAt.size(), 3u);
}

TEST_F(FlyResourcesTest, LaunchesWaitForThePauseButFlightsGoOn) {
    int landed = 0;
    FlyResourcesAnim::PlayFlyResourceAnim(25, 3, nullptr, {0, 0, 0}, {}, [&] { ++landed; });
    // Long enough for the first launch at 0 but not for the second at 0.1, so two launches are
    // still pending when time stops.
    Run(0.05);
    ASSERT_EQ(spawned.size(), 1u);
    engine::Time::setTimeScale(0);
    Run(2.5);
    EXPECT_EQ(spawned.size(), 1u) << "launches run on game time";
    EXPECT_EQ(landed, 1) << "flights run on real time";
    engine::Time::setTimeScale(1);
    Run(2.5);
    EXPECT_EQ(landed, 3);
}

}  // namespace
