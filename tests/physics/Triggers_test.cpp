/*
 * Checks two things about trigger events: whether a pair of shapes counts as meeting, and in which
 * order a whole scene's events arrive. The first part runs one test body over a table of shape
 * pairs, builds both objects from a row, steps the physics once and compares the log. The second
 * part keeps one scene over several steps, changes something between them and compares what each
 * step delivered. Both use listeners that write lines of the form tag:event:other into one vector,
 * so the order in which objects are created decides the order of the expected lines.
 */
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::ColliderKind;
using engine::Vector3;
using qel::test::ContactLog;
using qel::test::Place;
using qel::test::Steps;

// A shape by kind: a box's size; a sphere's radius in x; a capsule's radius, height and axis.
struct Shape {
    ColliderKind kind;
    Vector3 dims;
};
constexpr Shape kSphere1{ColliderKind::Sphere, {1, 0, 0}};
constexpr Shape kCapsule{ColliderKind::Capsule, {0.5f, 3, 1}};  // caps' centres 1 from the middle
constexpr Shape kBox2{ColliderKind::Box, {2, 2, 2}};
constexpr Shape kQuad{ColliderKind::Mesh, {0, 0, 0}};  // 10 x 10, flat at its object's height

// Returns the new collider as its base type so that the caller can set the trigger flag on it. The
// callers use the result unchecked, so a new kind needs its own case here before a row may name
// it.
engine::Collider* Add(engine::GameObject* go, const Shape& s) {
    switch (s.kind) {
        case ColliderKind::Sphere: {
            auto* c = go->AddComponent<engine::SphereCollider>();
            c->setRadius(s.dims.x);
            return c;
        }
        case ColliderKind::Capsule: {
            auto* c = go->AddComponent<engine::CapsuleCollider>();
            c->setRadius(s.dims.x);
            c->setHeight(s.dims.y);
            c->setDirection(static_cast<int>(s.dims.z));
            return c;
        }
        case ColliderKind::Box: {
            auto* c = go->AddComponent<engine::BoxCollider>();
            c->setSize(s.dims);
            return c;
        }
        case ColliderKind::Mesh: {
            auto* c = go->AddComponent<engine::MeshCollider>();
            // Two triangles over four corners. Taken in index order, the edges of both have a
            // cross product along +y, so the face looks up at the trigger shapes that the mesh
            // rows place above it.
            c->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
            return c;
        }
    }
    return nullptr;
}

enum class Moves { Trigger, Other, Neither };

struct OverlapRow {
    const char* name;
    Shape trigger;  // at the origin
    Shape other;
    Vector3 at;
    Vector3 euler;
    // Applies to the other object only; the trigger is never scaled.
    Vector3 scale;
    Moves moves;  // which side has a (kinematic) body
    bool otherIsTrigger;
    bool touching;
    Vector3 triggerEuler{0, 0, 0};
};

class TriggerOverlapTest : public qel::test::Fresh, public ::testing::WithParamInterface<OverlapRow> {};

// Enter comes exactly when the shapes meet (touching counts), for every pair of shapes, turned
// and scaled, one inside the other, and only where a body takes part.
TEST_P(TriggerOverlapTest, EntersExactlyWhenTheShapesMeet) {
    const OverlapRow& row = GetParam();
    std::vector<std::string> log;
    auto* t = Place("trigger", {0, 0, 0});
    t->transform()->setEulerAngles(row.triggerEuler);
    Add(t, row.trigger)->setIsTrigger(true);
    auto* o = Place("other", row.at);
    o->transform()->setEulerAngles(row.euler);
    o->transform()->setLocalScale(row.scale);
    Add(o, row.other)->setIsTrigger(row.otherIsTrigger);
    // A kinematic body is not moved by gravity or contacts, so the offset given in the row is
    // still the one that holds during the step.
    if (row.moves == Moves::Trigger) t->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    if (row.moves == Moves::Other) o->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    for (auto* go : {t, o}) {
        auto* l = go->AddComponent<ContactLog>();
        l->log = &log;
        l->tag = go->name();
    }
    Steps(1);
    const std::vector<std::string> heard{"trigger:tenter:other", "other:tenter:trigger"};
    // The whole log is compared, so a solid contact or a doubled event fails the row just as a
    // missing one does.
    EXPECT_EQ(log, row.touching ? heard : std::vector<std::string>{});
}

constexpr Vector3 kNoTurn{0, 0, 0}, kOne{1, 1, 1};
constexpr Vector3 kLying{0, 0, 90}, kTurned45{0, 45, 0};
constexpr Shape kSmallSphere{ColliderKind::Sphere, {0.5f, 0, 0}};
// At scale 2 its side is 1 and its half side 0.5, so kSphere1 meets it at 1.5, between the rows at
// 1.49 and 1.52.
constexpr Shape kHalfBox{ColliderKind::Box, {0.5f, 0.5f, 0.5f}};

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerOverlapTest,
    ::testing::Values(
        OverlapRow{"SphereTouchingSphere", kSphere1, kSphere1, {2, 0, 0}, kNoTurn, kOne, Moves::Other, false, true},
        OverlapRow{"SphereJustApartFromSphere", kSphere1, kSphere1, {2.01f, 0, 0}, kNoTurn, kOne, Moves::Other, false, false},
        OverlapRow{"SphereTouchingCapsuleSide", kSphere1, kCapsule, {1.5f, 0, 0}, kNoTurn, kOne, Moves::Other, false, true},
        OverlapRow{"SphereApartFromCapsuleSide", kSphere1, kCapsule, {1.52f, 0, 0}, kNoTurn, kOne, Moves::Other, false, false},
        OverlapRow{"SphereTouchingCapsuleEnd", kSphere1, kCapsule, {0, 2.5f, 0}, kNoTurn, kOne, Moves::Other, false, true},
        OverlapRow{"SphereApartFromCapsuleEnd", kSphere1, kCapsule, {0, 2.52f, 0}, kNoTurn, kOne, Moves::Other, false, false},
        OverlapRow{"SphereMeetsLyingCapsuleEnd", kSphere1, kCapsule, {2.49f, 0, 0}, kLying, kOne, Moves::Other, false, true},
        OverlapRow{"SphereMissesLyingCapsuleEnd", kSphere1, kCapsule, {2.52f, 0, 0}, kLying, kOne, Moves::Other, false, false},
        OverlapRow{"SphereMeetsBoxFace", kSphere1, kBox2, {1.99f, 0, 0}, kNoTurn, kOne, Moves::Other, false, true},
        OverlapRow{"SphereApartFromBoxFace", kSphere1, kBox2, {2.02f, 0, 0}, kNoTurn, kOne, Moves::Other, false, false},
        OverlapRow{"SphereMeetsTurnedBoxEdge", kSphere1, kBox2, {2.40f, 0, 0}, kTurned45, kOne, Moves::Other, false, true},
        OverlapRow{"SphereMissesTurnedBoxEdge", kSphere1, kBox2, {2.43f, 0, 0}, kTurned45, kOne, Moves::Other, false, false},
        OverlapRow{"SphereMeetsScaledBox", kSphere1, kHalfBox, {1.49f, 0, 0}, kNoTurn, {2, 2, 2}, Moves::Other, false, true},
        OverlapRow{"SphereMissesScaledBox", kSphere1, kHalfBox, {1.52f, 0, 0}, kNoTurn, {2, 2, 2}, Moves::Other, false, false},
        OverlapRow{"SphereMeetsScaledSphere", kSphere1, kSmallSphere, {1.99f, 0, 0}, kNoTurn, {2, 2, 2}, Moves::Other, false, true},
        OverlapRow{"SphereMissesScaledSphere", kSphere1, kSmallSphere, {2.02f, 0, 0}, kNoTurn, {2, 2, 2}, Moves::Other, false, false},
        OverlapRow{"CapsuleMeetsCapsule", kCapsule, kCapsule, {0.99f, 0.5f, 0}, kNoTurn, kOne, Moves::Other, false, true},
        OverlapRow{"CapsuleApartFromCapsule", kCapsule, kCapsule, {1.02f, 0.5f, 0}, kNoTurn, kOne, Moves::Other, false, false},
        OverlapRow{"CapsuleMeetsLyingCapsule", kCapsule, kCapsule, {0.3f, 1.99f, 0}, kLying, kOne, Moves::Other, false, true},
        OverlapRow{"CapsuleMissesLyingCapsule", kCapsule, kCapsule, {0.3f, 2.02f, 0}, kLying, kOne, Moves::Other, false, false},
        OverlapRow{"CapsuleMeetsBox", kCapsule, kBox2, {1.45f, 0, 0}, kNoTurn, kOne, Moves::Other, false, true},
        OverlapRow{"CapsuleApartFromBox", kCapsule, kBox2, {1.55f, 0, 0}, kNoTurn, kOne, Moves::Other, false, false},
        OverlapRow{"BoxMeetsBox", kBox2, kBox2, {1.95f, 0, 0}, kNoTurn, kOne, Moves::Other, false, true},
        OverlapRow{"BoxApartFromBox", kBox2, kBox2, {2.05f, 0, 0}, kNoTurn, kOne, Moves::Other, false, false},
        OverlapRow{"BoxMeetsTurnedBox", kBox2, kBox2, {2.3f, 0, 0}, kTurned45, kOne, Moves::Other, false, true},
        OverlapRow{"BoxMissesTurnedBox", kBox2, kBox2, {2.45f, 0, 0}, kTurned45, kOne, Moves::Other, false, false},
        // Edge on to crossed edge, turned off the world axes: neither the bounds nor a face
        // tells these apart, only the axis across both edges.
        OverlapRow{"BoxEdgeMeetsCrossedBoxEdge", kBox2, kBox2, {2.4249f, 0, -1.4f}, {0, 75, 0}, kOne, Moves::Other,
                   false, true, {0, 30, 45}},
        OverlapRow{"BoxEdgeMissesCrossedBoxEdge", kBox2, kBox2, {2.4768f, 0, -1.43f}, {0, 75, 0}, kOne, Moves::Other,
                   false, false, {0, 30, 45}},
        OverlapRow{"SphereInsideALargeBox", kSmallSphere, {ColliderKind::Box, {10, 10, 10}}, {0.5f, 0, 0}, kNoTurn, kOne,
                   Moves::Trigger, false, true},
        OverlapRow{"CapsuleInsideALargeSphere", kCapsule, {ColliderKind::Sphere, {10, 0, 0}}, {0, 1, 0}, kNoTurn, kOne,
                   Moves::Trigger, false, true},
        OverlapRow{"LargeSphereHoldingASmallBox", {ColliderKind::Sphere, {5, 0, 0}}, kHalfBox, {1, 1, 1}, kNoTurn, kOne,
                   Moves::Other, false, true},
        OverlapRow{"SphereMeetsMesh", kSphere1, kQuad, {0, -0.99f, 0}, kNoTurn, kOne, Moves::Trigger, false, true},
        OverlapRow{"SphereAboveMesh", kSphere1, kQuad, {0, -1.02f, 0}, kNoTurn, kOne, Moves::Trigger, false, false},
        OverlapRow{"CapsuleMeetsMesh", kCapsule, kQuad, {0, -1.45f, 0}, kNoTurn, kOne, Moves::Trigger, false, true},
        OverlapRow{"CapsuleAboveMesh", kCapsule, kQuad, {0, -1.6f, 0}, kNoTurn, kOne, Moves::Trigger, false, false},
        OverlapRow{"MovingTriggerMeetsStaticTrigger", kSphere1, kSphere1, {1.5f, 0, 0}, kNoTurn, kOne, Moves::Trigger,
                   true, true},
        OverlapRow{"StaticTriggersNeverMeet", kSphere1, kSphere1, {1.5f, 0, 0}, kNoTurn, kOne, Moves::Neither, true, false},
        OverlapRow{"AStaticTriggerIgnoresStaticColliders", kSphere1, kBox2, {1.5f, 0, 0}, kNoTurn, kOne, Moves::Neither,
                   false, false}),
    [](const auto& info) { return std::string(info.param.name); });

class TriggerDeliveryTest : public qel::test::Fresh {
protected:
    // All listeners hold this vector's address and append to it, so its order is the order of
    // delivery across objects. Step empties it first and so returns the events of one step only.
    std::vector<std::string> log;
    void Listen(engine::GameObject* go, const std::string& tag) {
        auto* l = go->AddComponent<ContactLog>();
        l->log = &log;
        l->tag = tag;
    }
    std::vector<std::string> Step() {
        log.clear();
        Steps(1);
        return log;
    }
};

// Contacts and trigger pairs of a mixed scene come out merged by the colliders' creation
// order, enter, stay and exit alike; a child trigger also reaches its body's object, and a
// trigger disabled and enabled again while things are inside leaves quietly and enters again.
TEST_F(TriggerDeliveryTest, AMixedSceneDeliversInCreationOrder) {
    // The ground's top is at y 0. The zone overlaps it, but neither has a body, so no list below
    // holds a pair of the two.
    auto* ground = qel::test::StaticBox({0, -0.5f, 0}, {20, 1, 20}, 0, "ground");
    auto* zone = qel::test::StaticBox({0, 0, 0}, {2, 2, 2}, 0, "zone");
    zone->setIsTrigger(true);
    auto* a = qel::test::DynamicBox({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1, "a");
    a->setIsKinematic(true);
    // The search object has no body of its own and belongs to the one on its parent a, so each of
    // its events is expected at both s and a. Its sphere also encloses a's own box, yet colliders
    // of one body make no pair.
    auto* search = engine::GameObject::Create("search", a->transform());
    auto* sphere = search->AddComponent<engine::SphereCollider>();
    sphere->setIsTrigger(true);
    sphere->setRadius(3);
    // The centre lies 3.2 from the sphere's, beyond its radius of 3; it is the capsule's thickness
    // that reaches inside.
    auto* b = Place("b", {3.2f, 0.5f, 0});
    b->AddComponent<engine::CapsuleCollider>();
    b->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    // With its centre at 0.24 and half its height 0.25, the box starts 0.01 deep in the ground, so
    // the contact is there in the first step. At z 8 it is out of the search sphere's reach.
    auto* c = qel::test::DynamicBox({0, 0.24f, 8}, {0.5f, 0.5f, 0.5f}, 1, "c");
    Listen(ground->gameObject(), "g");
    Listen(zone->gameObject(), "z");
    Listen(a->gameObject(), "a");
    Listen(search, "s");
    Listen(b, "b");
    Listen(c->gameObject(), "c");

    // The colliders were made in the order ground, zone, a, search, b, c, and pairs sort by the
    // earlier collider, then the later: ground with search comes before ground with c. The line
    // a:tenter:zone stands twice, once for a's own box and once for the search sphere passed on to
    // its body.
    const std::vector<std::string> first{
        "g:tenter:search", "a:tenter:ground", "s:tenter:ground",  // ground and the search sphere
        "g:enter:c",       "c:enter:ground",                      // a contact between trigger pairs
        "z:tenter:a",      "a:tenter:zone",                       //
        "z:tenter:search", "a:tenter:zone",   "s:tenter:zone",    //
        "a:tenter:b",      "s:tenter:b",      "b:tenter:search",
    };
    EXPECT_EQ(Step(), first);

    b->transform()->setPosition({10, 0.5f, 0});
    // The exits of b stand where its enters stood, after the zone's pairs. The ground's contact
    // with c goes on but adds no line after its enter.
    const std::vector<std::string> second{
        "g:tstay:search", "a:tstay:ground", "s:tstay:ground", "z:tstay:a",        "a:tstay:zone",
        "z:tstay:search", "a:tstay:zone",   "s:tstay:zone",   "a:texit:b",        "s:texit:b",
        "b:texit:search",
    };
    EXPECT_EQ(Step(), second);

    sphere->setEnabled(false);
    const std::vector<std::string> quiet{"z:tstay:a", "a:tstay:zone"};
    EXPECT_EQ(Step(), quiet);

    sphere->setEnabled(true);
    const std::vector<std::string> again{
        "g:tenter:search", "a:tenter:ground", "s:tenter:ground", "z:tstay:a",
        "a:tstay:zone",    "z:tenter:search", "a:tenter:zone",   "s:tenter:zone",
    };
    EXPECT_EQ(Step(), again);
}

// Search spheres pass through each other unseen, also after a reset, yet still find bodies and
// other triggers; moved off the layer (and enabled again, which re-reads it) they meet.
TEST_F(TriggerDeliveryTest, SearchSpheresIgnoreEachOtherByTheProjectsMatrix) {
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(engine::LayerMask::UnitSearch, engine::LayerMask::UnitSearch));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(engine::LayerMask::UnitSearch, engine::LayerMask::Default));
    auto* zone = qel::test::StaticBox({0, 0, 0}, {2, 2, 2}, 0, "zone");
    zone->setIsTrigger(true);
    engine::SphereCollider* spheres[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto* unit = qel::test::DynamicBox({i * 1.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1, i ? "u1" : "u0");
        unit->setIsKinematic(true);
        auto* search = engine::GameObject::Create(i ? "s1" : "s0", unit->transform());
        // The layer is set before the collider is added, because a collider takes it over when it
        // is enabled, not when the object's layer changes later.
        search->setLayer(engine::LayerMask::UnitSearch);
        spheres[i] = search->AddComponent<engine::SphereCollider>();
        spheres[i]->setIsTrigger(true);
        spheres[i]->setRadius(3);
        Listen(search, i ? "s1" : "s0");
    }
    // The spheres have radius 3 and centres 1.5 apart, so they overlap deeply, and only the
    // ignored layer pair keeps s0 and s1 out of this list. The units and the zone have no
    // listener, so their side of each pair is not logged.
    const std::vector<std::string> first{"s0:tenter:zone", "s1:tenter:zone", "s1:tenter:u0", "s0:tenter:u1"};
    EXPECT_EQ(Step(), first);

    // Moving one sphere is enough, since only the pair of UnitSearch with itself is ignored.
    // Enabling s1 again starts its pairs anew with enter, while s0 goes on with stay for the zone
    // and u1.
    spheres[1]->gameObject()->setLayer(engine::LayerMask::Default);
    spheres[1]->setEnabled(false);
    spheres[1]->setEnabled(true);
    const std::vector<std::string> met{"s0:tstay:zone", "s1:tenter:zone", "s1:tenter:u0",
                                       "s0:tstay:u1",   "s0:tenter:s1",   "s1:tenter:s0"};
    EXPECT_EQ(Step(), met);
}

}  // namespace
