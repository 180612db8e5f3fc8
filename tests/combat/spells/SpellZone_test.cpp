/*
 * Places zones near one enemy and checks when they tick, whom they hit and how they end. Place
 * takes a zone from its template, positions it and hands over source and data, but does not start
 * it. ActivateZone does that, after which the tests advance frames and read the tick count and the
 * victim's lost health.
 */
#include "SpellTestSupport.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

namespace qel::test {
namespace {

class ZoneTest : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        // The victim, at 1, lies inside the zone radius of 3; the caster, at -5, stands outside
        // it.
        source = MakeCaster({}, false, {0, 0, -5});
        victim = MakeTarget(HealthType::Enemy, {0, 0, 1});
    }
    static SpellData Zone(float duration, float period, float delay = 0) {
        SpellData d;
        d.AttackType = SpellAttackType::Zone;
        d.Target = HealthType::Enemy;
        d.Duration = duration;
        d.EffectPeriod = period;
        d.SpellZoneData.RadiusOrRange = 3;
        d.SpellZoneData.ActivationDelay = delay;
        d.Effects = {MakeEffect(EffectType::Damage, 1, 0)};
        return d;
    }
    SpellZone* Place(const SpellData& data) {
        auto* made = PrefabsManager::Instantiate(kZoneTemplate);
        auto* zone = made->gameObject()->GetComponent<SpellZone>();
        zone->transform()->setPosition({0, 0, 0});
        zone->SetParameters(1, Source(source), data);
        return zone;
    }
    // Equals the number of hits, as long as each takes 1 and the victim started at full health.
    float Lost() const { return victim.health->MaxHealth() - victim.health->CurrentHealth(); }

    Caster source;
    Unit victim;
};

TEST_F(ZoneTest, TicksFollowDurationAndPeriod) {
    struct Row {
        float duration, period, run;
        int ticks;
    };
    // Quarter-second frames keep the sums exact, so the tick due in the last frame is seen.
    engine::Time::SetFrameDuration(0.25);
    // Ticks come at the start and after every period, up to and including the end: 3 s at period 1
    // gives ticks at 0, 1, 2 and 3. Period 0 ticks once a frame, so 0.5 s of quarter-second frames
    // gives 3, and duration 0 gives a single tick.
    const Row rows[] = {{0, 1, 0.5f, 1}, {3, 1, 3.5f, 4}, {0.5f, 0, 1, 3}};
    for (const auto& row : rows) {
        SpellZone* zone = Place(Zone(row.duration, row.period));
        zone->ActivateZone(false);
        // Four frames make a second here, so the helper that counts 60 cannot be used.
        engine::Engine::RunFrames(static_cast<int>(row.run * 4));
        EXPECT_EQ(zone->TickCount(), row.ticks) << row.duration << "/" << row.period;
        EXPECT_TRUE(zone->IsDestroyed());
    }
}

TEST_F(ZoneTest, ADelayCountsDownThreeTwoOneAndTicksWhenItEnds) {
    SpellZone* zone = Place(Zone(0, 0, 2.4f));
    zone->ActivateZone(false);
    std::vector<std::string> shown;
    for (int f = 0; f < Frames(2.3); ++f) {
        engine::Engine::RunFrames(1);
        // Records changes only. The text is the remaining time rounded up, so 2.4 s starts at 3
        // and the last tenth still shows 1.
        if (shown.empty() || shown.back() != zone->timerText->text) shown.push_back(zone->timerText->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(zone->TickCount(), 0);
    // Makes 150 frames in all, past the 144 of the 2.4 s delay.
    engine::Engine::RunFrames(Frames(0.2));
    EXPECT_EQ(zone->TickCount(), 1);
    EXPECT_FALSE(zone->timerText->gameObject()->activeSelf());
}

TEST_F(ZoneTest, OneHitPerTargetHitsAStandingUnitOnce) {
    SpellData data = Zone(3, 0.5f);
    data.SpellZoneData.OneHitPerTarget = true;
    Place(data)->ActivateZone(false);
    // Ticks fall due every 0.5 s for 3 s, yet the victim loses 1 in all, because the zone does not
    // hit it a second time.
    engine::Engine::RunFrames(Frames(3.5));
    EXPECT_FLOAT_EQ(Lost(), 1);
}

TEST_F(ZoneTest, TheSourceDyingInTheCountdownEndsTheZoneUnticked) {
    SpellZone* zone = Place(Zone(3, 1, 1));
    zone->ActivateZone(false);
    engine::Engine::RunFrames(Frames(0.5));
    source.unit.health->Death();
    // Runs past the moment when the countdown would have ended, to show that no tick comes late.
    engine::Engine::RunFrames(Frames(1));
    EXPECT_TRUE(zone->IsDestroyed());
    EXPECT_EQ(zone->TickCount(), 0);
    zone->ActivateZone(true);  // a late start on an ended zone does nothing
    EXPECT_EQ(zone->TickCount(), 0);
    EXPECT_FLOAT_EQ(Lost(), 0);
}

TEST_F(ZoneTest, ABlockedConeKeepsItsDirectionWhileItsCasterTurns) {
    for (bool block : {true, false}) {
        SpellData data = Zone(5, 1);
        data.SpellZoneData.ZoneType = SpellZoneType::Cone;
        data.SpellZoneData.Angle = 90;
        data.SpellZoneData.BlockRotate = block;
        // The first round leaves the caster turned by 90 degrees, so each round begins by facing
        // it forward again.
        source.unit.go->transform()->setRotation(engine::QuaternionFromEuler({0, 0, 0}));
        SpellZone* zone = Place(data);
        EXPECT_FLOAT_EQ(zone->ConeArc1(), 135);
        // As a child the zone would turn with its caster: a yaw of 90 degrees carries forward from
        // z to x, as the unblocked round shows. The blocked zone must still face z two frames
        // later. It is not activated here, so the direction has to hold before the zone starts.
        zone->transform()->SetParent(source.unit.go->transform(), true);
        source.unit.go->transform()->setRotation(engine::QuaternionFromEuler({0, 90, 0}));
        engine::Engine::RunFrames(2);
        engine::Vector3 f = zone->transform()->forward();
        if (block)
            EXPECT_NEAR(f.z, 1, 1e-4f);
        else
            EXPECT_NEAR(f.x, 1, 1e-4f);
        zone->DestroyZone();
    }
}

}  // namespace
}  // namespace qel::test
