// Unit movers on small mesh fixtures: the agent mover's guards, re-aiming and stop, the
// speed filter, one transform step, and the height mechanic's wait positions.
#include "combat/units/HeightMoveMechanic.h"
#include "combat/units/TransformMove.h"
#include "combat/units/UnitTestSupport.h"

namespace qel::test {
namespace {

CharacteristicBoostValue Boost(int id, float value) {
    CharacteristicBoostValue b;
    b.CharacteristicID = id;
    b.Value = value;
    return b;
}

// The smallest mover that can be built: it counts speed notices and ignores the multipliers, so
// the test sees exactly what the base class passes on.
class CountingMove : public MoveBase {
public:
    void OnSpeedChange() override { ++speedChanges; }
    void SetSpeedMulty(float) override {}
    void ResetSpeedMulty() override {}
    int speedChanges = 0;
};

class MoversTest : public UnitTest {};

// With the mover off, MoveTo must neither mark it as moving nor give the agent a path. With the
// agent off, Stop must still clear the mover's own state but touch nothing on the agent.
TEST_F(MoversTest, AMoverThatIsOffOrWhoseAgentIsOffLeavesTheAgentAlone) {
    Floor();
    for (bool moverOff : {true, false}) {
        auto u = Spawn(Melee(), {0, 0, 0}, HealthType::Ally);
        auto* agent = u.move->Agent();
        if (moverOff) {
            u.move->setEnabled(false);
            u.move->MoveTo(engine::Vector3(5, 0, 0));
            EXPECT_FALSE(u.move->IsMoveNow());
            EXPECT_FALSE(agent->hasPath());
            Run(0.5);
            EXPECT_NEAR(u.go->transform()->position().x, 0, 1e-4);
        } else {
            u.move->MoveTo(engine::Vector3(5, 0, 0));
            EXPECT_TRUE(u.move->IsMoveNow());
            agent->setEnabled(false);
            // Read after the agent is switched off, so that only Stop could account for a
            // difference.
            const engine::Vector3 destination = agent->destination();
            u.move->Stop();
            EXPECT_FALSE(u.move->IsMoveNow());
            EXPECT_FALSE(agent->enabled());
            EXPECT_EQ(agent->destination(), destination);
            EXPECT_FALSE(agent->isStopped());
        }
    }
}

TEST_F(MoversTest, OnlyAMovementSpeedChangeReachesTheMover) {
    auto* go = engine::GameObject::Create("Mover");
    auto* stats = go->AddComponent<Characteristics>();
    auto* move = go->AddComponent<CountingMove>();
    // Characteristic 3 is not the movement speed, so the base class must filter this change out.
    stats->AddBoost("other", std::vector<CharacteristicBoostValue>{Boost(3, 10)}, true);
    EXPECT_EQ(move->speedChanges, 0);
    stats->AddBoost("speed", std::vector<CharacteristicBoostValue>{Boost(MoveBase::CHARACTERISTIC_ID, 2)}, true);
    EXPECT_EQ(move->speedChanges, 1);
    // The boost is the only source of speed here, so the mover reads exactly its value.
    EXPECT_FLOAT_EQ(move->Speed(), 2);
}

TEST_F(MoversTest, FollowingReaimsOnTheFirstFrameThenEveryHalfSecondAndStopsWhenTheTargetGoes) {
    Floor();
    auto u = Spawn(Melee(), {-10, 0, 0}, HealthType::Ally);
    auto* leader = engine::GameObject::Create("Leader");
    leader->transform()->setPosition({10, 0, 0});
    // Follows the leader at an offset of (0, 0, 2), so each expected destination below is the
    // leader's position with 2 added to z.
    u.move->MoveTo(leader->transform(), true, {0, 0, 2});
    auto* agent = u.move->Agent();
    EXPECT_NEAR(glm::distance(agent->destination(), engine::Vector3(10, 0, 2)), 0, 0.05);
    leader->transform()->setPosition({10, 0, -6});
    // The first frame aims again at once instead of waiting half a second, so a leader that has
    // just moved is not chased to its old place.
    engine::Engine::Frame();
    EXPECT_NEAR(glm::distance(agent->destination(), engine::Vector3(10, 0, -4)), 0, 0.05) << "first frame";
    leader->transform()->setPosition({0, 0, 8});
    // Still inside the half second since the last aim, so the leader's jump to (0, 0, 8) must not
    // show yet.
    Run(0.4);
    EXPECT_NEAR(glm::distance(agent->destination(), engine::Vector3(10, 0, -4)), 0, 0.05) << "not yet";
    // Now 0.55 s after that aim, and the destination becomes (0, 0, 8) plus the offset.
    Run(0.15);
    EXPECT_NEAR(glm::distance(agent->destination(), engine::Vector3(0, 0, 10)), 0, 0.05) << "half a second later";
    engine::Destroy(leader);
    // Long enough for one more aim, which finds the leader gone and stops both the mover and its
    // agent.
    Run(0.6);
    EXPECT_FALSE(u.move->IsMoveNow());
    EXPECT_TRUE(agent->isStopped());
}

// A move to a point covers a single step per call, so a caller that wants to arrive has to keep
// calling. The flag stays set until the next frame, which clears it without moving further.
TEST_F(MoversTest, ATransformMoveToAPointTakesOneStepAndStopsNextFrame) {
    auto* go = engine::GameObject::Create("Stepper");
    auto* move = go->AddComponent<TransformMove>();
    engine::Engine::Frame();  // a frame's delta time for the step
    move->MoveTo(engine::Vector3(10, 0, 0));
    const float x = go->transform()->position().x;
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 10);
    EXPECT_TRUE(move->IsMoveNow());
    engine::Engine::Frame();
    EXPECT_FALSE(move->IsMoveNow());
    EXPECT_FLOAT_EQ(go->transform()->position().x, x);
    EXPECT_GT(engine::EulerFromQuaternion(go->transform()->rotation()).y, 0) << "turned towards +x, yaw only";
}

class HeightMechanicTest : public UnitTest {
protected:
    // Ground 40 by 40; a bridge 3 high over x 4..8 whose ramp starts far away at z = -12.
    static void Bridge() {
        // The deck is centred at y 2.9 and 0.2 thick, so its top lies at 3; it covers z -1 to 5.
        // The ramp climbs from 0 at z = -14 to 3 at z = -1 and meets the deck's edge there, which
        // makes it the only way up.
        Floor();
        auto* deck = engine::GameObject::Create("Deck");
        deck->transform()->setPosition({6, 2.9f, 2});
        deck->AddComponent<engine::NavMeshSource>()->SetBox(engine::Vector3(0), {4, 0.2f, 6});
        auto* ramp = engine::GameObject::Create("Ramp");
        std::vector<engine::Vector3> v{{4, 0, -14}, {8, 0, -14}, {8, 3, -1}, {4, 3, -1}};
        // The index order turns both triangles upwards: (v2 - v0) x (v1 - v0) has a positive y.
        // Reversed, the ramp would face the ground.
        ramp->AddComponent<engine::NavMeshSource>()->SetTriangles(v, {0, 2, 1, 0, 3, 2});
    }
    // Spawns an ally with the height mechanic and keeps the mechanic in mechanic_, so a test must
    // call this before it uses that pointer. Inside this fixture the name hides the type Unit.
    BattleUnit Unit(engine::Vector3 at) {
        UnitBuild b = Melee();
        b.heightMechanic = true;
        auto u = Spawn(b, at, HealthType::Ally);
        mechanic_ = u.go->GetComponent<HeightMoveMechanic>();
        return u;
    }
    HeightMoveMechanic* mechanic_ = nullptr;
};

TEST_F(HeightMechanicTest, ATargetOnAFarReachedLevelIsAwaitedBelowIt) {
    Bridge();
    auto u = Unit({0, 0, 3});
    const engine::Vector3 onDeck(6, 3, 3);
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath({0, 0, 3}, onDeck, engine::NavMesh::AllAreas, path));
    // Guards the scene itself: the straight distance is about 6.7, so the path over the ramp must
    // be longer than 13.4. With a shorter one, the checks below would not test a detour.
    ASSERT_GT(HeightMoveMechanic::GetPathLength(path.corners) / glm::distance(engine::Vector3(0, 0, 3), onDeck), 2)
        << "the fixture's detour";
    // This call does more than answer: it also picks the wait position and sends the unit there,
    // which the checks below rely on.
    EXPECT_TRUE(mechanic_->NeedUseHeightMechanic(onDeck));
    const engine::Vector3 wait = mechanic_->WaitPosition();
    EXPECT_NEAR(wait.x, 6, 1e-4);
    EXPECT_NEAR(wait.z, 3, 1e-4);
    EXPECT_NEAR(wait.y, u.go->transform()->position().y, 1e-4) << "below the target, at the unit's own height";
    EXPECT_TRUE(mechanic_->IsWorkNow());
    EXPECT_TRUE(u.move->IsMoveNow());
}

// The unit is placed half a unit above its target, which still counts as level. The target itself
// comes back as the place to go, and the stored wait position stays zero, which means there is
// none.
TEST_F(HeightMechanicTest, ATargetAlmostLevelIsApproachedStraight) {
    Floor();
    Unit({0, 0.5f, 0});
    const engine::Vector3 target(5, 0, 0);
    EXPECT_EQ(mechanic_->GetWaitPosition(target), target);
    EXPECT_TRUE(HeightMoveMechanic::IsZero(mechanic_->WaitPosition()));
    EXPECT_FALSE(mechanic_->NeedUseHeightMechanic(target));
    EXPECT_FALSE(mechanic_->IsWorkNow());
}

TEST_F(HeightMechanicTest, WithoutAPathTheUnitHeadsOnThenStopsAndScreamsWhereItStands) {
    Floor();
    auto u = Unit({0, 0, 0});
    u.unit->SetState(BattleUnitState::Battle);
    const engine::Vector3 inTheAir(4, 6, 0);  // no mesh within reach of this point
    // No path leads to this point, yet the mechanic takes over and first moves the unit on.
    EXPECT_TRUE(mechanic_->NeedUseHeightMechanic(inTheAir));
    EXPECT_TRUE(u.move->IsMoveNow());
    // Just over a second, after which the unit gives up walking and screams where it stands.
    Run(1.05);
    EXPECT_FALSE(u.move->IsMoveNow());
    u.animator->setEnabled(true);
    EXPECT_TRUE(u.animator->GetBool("Scream"));
    // Leaving battle has to end the mechanic and clear the scream, or the unit would go on
    // screaming while idle.
    u.unit->SetState(BattleUnitState::Idle);
    EXPECT_FALSE(mechanic_->IsWorkNow());
    EXPECT_FALSE(u.animator->GetBool("Scream"));
}

// Adds up the legs between neighbouring corners: 3 and then 4 make 7, not the 5 of the straight
// line. With fewer than two corners there is no leg, so the length is 0.
TEST_F(HeightMechanicTest, PathLengthSumsTheCorners) {
    EXPECT_FLOAT_EQ(HeightMoveMechanic::GetPathLength({}), 0);
    EXPECT_FLOAT_EQ(HeightMoveMechanic::GetPathLength({{1, 0, 0}}), 0);
    EXPECT_FLOAT_EQ(HeightMoveMechanic::GetPathLength({{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}), 7);
}

}  // namespace
}  // namespace qel::test
