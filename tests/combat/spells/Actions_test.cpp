/*
 * Jumps run here as components on the caster's object, stepped through engine frames while
 * position, timing and cast events are checked. Two tests start a jump straight through
 * ActionsManager and count its done callback; the other two cast a spell by id and then find the
 * jump on the caster's object. The tests for landing, death and interruption also check that the
 * action component is gone within a frame or two.
 */
#include "SpellTestSupport.h"
#include "combat/actions/ActionsManager.h"
#include "combat/actions/JumpToTargetAction.h"
#include "combat/actions/JumpTroughTargetAction.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

constexpr int kJumpThrough = 9206;
constexpr int kJumpOnto = 9210;

class JumpTest : public SpellTest {
protected:
    static SpellData Data() { return SpellData{}; }
};

TEST_F(JumpTest, AJumpLastsOneOverSpeedSquaredAndPeaksHalfWay) {
    struct Row {
        float speed, seconds;
    };
    // Speed counts twice: at speed 2 JumpDuration reports 0.5, yet the landing comes after 0.25 s,
    // about 15 frames.
    for (auto row : {Row{1, 1}, Row{2, 0.25f}}) {
        Caster c = MakeCaster();
        int done = 0;
        ActionsManager::StartAction("JumpAction", Data(), c.unit.health, c.caster, nullptr, row.speed, [&] { ++done; });
        auto* jump = c.unit.go->GetComponent<JumpToTargetAction>();
        ASSERT_NE(jump, nullptr);
        EXPECT_FLOAT_EQ(jump->JumpDuration(), 1 / row.speed);
        EXPECT_EQ(jump->TargetPosition(), engine::Vector3(0, 0, 0));  // no zone: lands where it left
        float peak = 0;
        int frames = 0;
        // The cap keeps a jump that never reports done from hanging the run; the slower row needs
        // about 60 frames.
        while (!done && frames < 200) {
            engine::Engine::RunFrames(1);
            ++frames;
            peak = std::max(peak, c.unit.go->transform()->position().y);
        }
        EXPECT_EQ(done, 1);
        EXPECT_NEAR(frames / 60.0, row.seconds, 1.5 / 60) << row.speed;
        EXPECT_NEAR(peak, 1, 0.02f);
        engine::Engine::RunFrames(1);
        EXPECT_EQ(c.unit.go->GetComponent<ActionBase>(), nullptr);
    }
}

TEST_F(JumpTest, DeathMidJumpStopsItWithoutMovingTheUnitBack) {
    Caster c = MakeCaster();
    int done = 0;
    ActionsManager::StartAction("JumpAction", Data(), c.unit.health, c.caster, nullptr, 1, [&] { ++done; });
    // Half of a one-second jump, so the unit is well off the ground and a reset to its start would
    // show in the comparison below.
    engine::Engine::RunFrames(Frames(0.5));
    const engine::Vector3 mid = c.unit.go->transform()->position();
    c.unit.health->Death();
    engine::Engine::RunFrames(2);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(c.unit.go->transform()->position(), mid);
    EXPECT_EQ(c.unit.go->GetComponent<ActionBase>(), nullptr);
}

TEST_F(JumpTest, AJumpOntoAZoneLandsOnItAndDelivers) {
    Caster c = MakeCaster();
    Unit target = MakeTarget(HealthType::Enemy, {0, 0, 4});
    int casts = 0;
    c.caster->OnCastSpell.Add(this, [&](int) { ++casts; });
    ASSERT_TRUE(c.caster->StartCastSpellWithAnimation(kJumpOnto, Source(c), Main(target), true, true, false));
    engine::Engine::RunFrames(Frames(0.2));
    auto* jump = c.unit.go->GetComponent<JumpToTargetAction>();
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->TargetPosition(), engine::Vector3(0, 0, 4));
    c.events->SendAnimationEvent("Hit");  // an action's cast ignores the clip's hits
    EXPECT_EQ(casts, 0);
    engine::Engine::RunFrames(Frames(1.1));
    EXPECT_EQ(casts, 1);
}

TEST_F(JumpTest, AnInterruptedJumpThroughTakesItsStartedZoneAway) {
    Caster c = MakeCaster();
    Unit target = MakeTarget(HealthType::Enemy, {0, 0, 4});
    ASSERT_TRUE(c.caster->StartCastSpellWithAnimation(kJumpThrough, Source(c), Main(target), true, true, false));
    engine::Engine::RunFrames(Frames(0.2));
    ASSERT_NE(c.unit.go->GetComponent<JumpTroughTargetAction>(), nullptr);
    // Asserted, not expected, because the next line indexes the first zone.
    ASSERT_EQ(Live<SpellZone>().size(), 1u);
    EXPECT_TRUE(Live<SpellZone>()[0]->TickCount() > 0);  // started as the jump left the ground
    // The jump is still under way about 0.5 s in, so StopCasting has both an action and a started
    // zone to clear.
    engine::Engine::RunFrames(Frames(0.3));
    c.caster->StopCasting();
    engine::Engine::RunFrames(1);
    EXPECT_TRUE(Live<SpellZone>().empty());
    EXPECT_EQ(c.unit.go->GetComponent<ActionBase>(), nullptr);
}

}  // namespace
}  // namespace qel::test
