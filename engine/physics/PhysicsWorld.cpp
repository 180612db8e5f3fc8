/*
 * Keeps a Bullet world in step with the engine's colliders, rigidbodies and joints. Components
 * only mark themselves dirty in their proxies; Sync later turns those marks into shapes, bodies,
 * static objects and constraints, then copies changed transforms in. FixedStep runs Sync, looks
 * for trigger pairs, steps Bullet once and writes the moved bodies back to their transforms.
 * DeliverContacts then sorts the contacts and trigger pairs by instance id, merges them with the
 * previous step's pairs and calls the enter, stay and exit receivers. Constraints have to leave
 * the world before the bodies they join are removed or rebuilt.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/FramePhases.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/ShapeMath.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine::detail {
namespace {

// Points closer than this count as touching (the original engine's contact offset).
constexpr float kContactOffset = 0.01f;
// The step length the drag conversion below assumes. The step itself takes its length from
// Time::fixedDeltaTime, so the two must agree for drag to come out right.
constexpr float kStep = 0.02f;

struct PhysicsState {
    std::unique_ptr<PhysicsWorld> world;
};

// Only the address is used, as the key that identifies the scene handler; the value means nothing.
const int kSceneHookKey = 0;

// Drag per second as the original engine applied it (v /= 1 + drag dt each step), turned
// into Bullet's damping (v *= (1 - d)^dt).
btScalar Damping(float drag) {
    // Zero or negative drag means no damping. For drag 1, each step should divide the velocity by
    // 1.02; 1.02 to the power -50 is about 0.372, so the damping is about 0.628, and Bullet's (1 -
    // 0.628)^0.02 gives 1/1.02 again.
    if (drag <= 0) return 0;
    double d = 1.0 - std::pow(1.0 + static_cast<double>(drag) * kStep, -1.0 / kStep);
    return static_cast<btScalar>(std::clamp(d, 0.0, 1.0));
}

// Used as a weight for the centre of mass, not as a real mass. A capsule is a cylinder between the
// two cap centres plus one full sphere: radius 0.5 and half segment 0.5 give 0.785 + 0.524 =
// 1.309. A mesh counts as 0, which BuildBody has to allow for.
float Volume(const WorldShape& s) {
    constexpr float kPi = 3.14159265f;
    switch (s.kind) {
        case ColliderKind::Box: return 8 * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
        case ColliderKind::Sphere: return 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
        case ColliderKind::Capsule:
            return kPi * s.radius * s.radius * (2 * s.halfSegment) + 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
        case ColliderKind::Mesh: return 0;
    }
    return 0;
}

// Where a collider's own Bullet shape has its origin.
void ShapeOrigin(const Collider& c, Vector3& p, Quaternion& r) {
    // The three primitive shapes are built around their own centre, so the collider's local centre
    // is carried to world space. Mesh vertices are relative to the object itself, so a mesh sits
    // at the transform's position.
    const Transform* t = c.transform();
    r = t->rotation();
    switch (c.kind()) {
        case ColliderKind::Box: p = t->TransformPoint(static_cast<const BoxCollider&>(c).center()); break;
        case ColliderKind::Sphere: p = t->TransformPoint(static_cast<const SphereCollider&>(c).center()); break;
        case ColliderKind::Capsule: p = t->TransformPoint(static_cast<const CapsuleCollider&>(c).center()); break;
        case ColliderKind::Mesh: p = t->position(); break;
    }
}

// Walks from the collider's own object up through its parents and takes the first registered body.
// A body that is not registered is passed over, so a collider below it can still belong to one
// higher up. Null means the collider stands alone.
Rigidbody* ResolveBody(const Collider* c) {
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>())
            if (rb->proxy().registered) return rb;
    return nullptr;
}

// Keeps the registry lists sorted by creation order, whatever order components are registered in.
// Sync walks these lists to fill the Bullet world, so a component that leaves and comes back takes
// its old place again.
template <class T>
void InsertByCreation(std::vector<T*>& list, T* item) {
    auto at = std::upper_bound(list.begin(), list.end(), item,
                               [](const T* a, const T* b) { return a->creationOrder() < b->creationOrder(); });
    list.insert(at, item);
}

// Bullet asks this when two bounding boxes start to overlap, before it stores the pair. Each
// object's user pointer has to be an Entry; an object without one is never paired. The answer is
// not asked again while the pair lasts.
class LayerFilter : public btOverlapFilterCallback {
public:
    explicit LayerFilter(const PhysicsWorld& w) : w_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        auto* e0 = static_cast<const Entry*>(o0->getUserPointer());
        auto* e1 = static_cast<const Entry*>(o1->getUserPointer());
        return e0 && e1 && w_.PairAllowed(*e0, *e1);
    }

private:
    const PhysicsWorld& w_;
};

// The receivers on the collider's object and on its body's object, merged by creation
// order. A list never changes once built (a change makes a new one, keeps the old one
// readable to the end of the frame and moves the interface's epoch), so the answer is kept
// until that epoch moves or the collider changes body: most pairs are stays between the
// same colliders step after step.
template <class I>
const std::vector<I*>& Receivers(Collider* c, std::vector<I*>& merged, ReceiverAnswer& known,
                                 const std::vector<std::uint64_t>& epochs) {
    const std::uint64_t epoch = detail::ReceiversEpoch(epochs, detail::InterfaceKey<I>());
    Rigidbody* rb = c->proxy().body;
    if (known.list && known.epoch == epoch && known.body == rb) return *static_cast<const std::vector<I*>*>(known.list);
    known.epoch = epoch;
    known.body = rb;
    GameObject* g = c->gameObject();
    const auto& own = g->Receivers<I>();
    // When the body sits on the collider's own object both lists would be the same one, so the
    // second is left out; otherwise each receiver would be called twice.
    const std::vector<I*>* more = rb && rb->gameObject() != g ? &rb->gameObject()->Receivers<I>() : nullptr;
    if (!more || more->empty()) {
        known.list = &own;
    } else if (own.empty()) {
        known.list = more;
    } else {
        // Interfaces carry no creation order, so the receiver is cast across to its Component. The
        // merged copy is made only when both lists have members; otherwise the answer points
        // straight at the one list that matters.
        auto order = [](I* x) { return dynamic_cast<Component*>(x)->creationOrder(); };
        merged.clear();
        std::merge(own.begin(), own.end(), more->begin(), more->end(), std::back_inserter(merged),
                   [&](I* a, I* b) { return order(a) < order(b); });
        known.list = &merged;
    }
    return *static_cast<const std::vector<I*>*>(known.list);
}

// An exception from one receiver is logged and stops there, so the other receivers and the
// remaining pairs of the step still get their calls.
template <class F>
void Guard(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("[Physics] => {} failed: {}", what, e.what());
    } catch (...) {
        Log::Error("[Physics] => {} failed", what);
    }
}

}  // namespace

// The Bullet body is made at once with mass 1 and no shape; BuildBody fills in the real values. It
// has no motion state, so poses are copied by hand in SyncBodyPose and WriteBodyPoses. The user
// pointer leads into this proxy, which therefore must not move in memory. An inertia of 1/6 is
// that of a unit cube of mass 1.
BodyProxy::BodyProxy() {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, nullptr, btVector3(1.0f / 6, 1.0f / 6, 1.0f / 6));
    rb = std::make_unique<btRigidBody>(info);
    rb->setUserPointer(&entry);
    rb->setDamping(0, Damping(0.05f));
    rb->setSleepingThresholds(0.05f, 0.05f);
}
BodyProxy::~BodyProxy() = default;

// ---------------------------------------------------------------- life of the world

PhysicsWorld& PhysicsWorld::Get() {
    auto& s = Global<PhysicsState>();
    if (!s.world) {
        s.world = std::make_unique<PhysicsWorld>();
        // The step and the contacts plug into the frame; a fresh level scene gets a fresh world.
        FramePhases::Register(FramePhase::PhysicsStep, 0, [] {
            // The hooks look the world up when they run instead of holding a pointer, so they do
            // nothing once it is gone.
            if (auto* w = Existing()) w->FixedStep(Time::fixedDeltaTime());
        });
        FramePhases::Register(FramePhase::ContactsAndTriggers, 0, [] {
            if (auto* w = Existing()) w->DeliverContacts();
        });
        SceneManager::sceneLoaded().Add(HandlerKey(&kSceneHookKey), [](Scene) {
            if (auto* w = Existing()) w->Rebuild();
        });
    }
    return *s.world;
}

// Answers null when no world has been made yet, where Get would create one and hook it into the
// frame.
PhysicsWorld* PhysicsWorld::Existing() { return Global<PhysicsState>().world.get(); }

PhysicsWorld::PhysicsWorld() {
    // The table is kept symmetric because PairAllowed tests one direction only: the row of the
    // first layer for the bit of the second.
    for (auto [a, b] : LayerMask::IgnoredByDefault()) {
        layerIgnore[a] |= 1u << b;
        layerIgnore[b] |= 1u << a;
    }
    CreateWorld();
}

// Components can outlive the world. Clearing their registered flag makes a later Unregister return
// early and lets them register with a new world.
PhysicsWorld::~PhysicsWorld() {
    DestroyWorld();
    for (auto* c : colliders_) c->proxy().registered = false;
    for (auto* b : bodies_) b->proxy().registered = false;
    for (auto* j : joints_) j->proxy().registered = false;
}

// Built from the bottom up, since the dynamics world keeps plain pointers to the configuration,
// dispatcher, broadphase and solver. Nothing registered is added here.
void PhysicsWorld::CreateWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    // Same order every run: no shuffled solver rows; AABBs of every object refreshed each step.
    world_->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    world_->getSolverInfo().m_numIterations = 10;
    world_->setForceUpdateAllAabbs(true);
    world_->setGravity(Bt(gravity));
    filter_ = std::make_unique<LayerFilter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Bounds only: the trigger pass finds the pairs, and moving a trigger looks for none.
    triggerPairs_ = std::make_unique<btNullPairCache>();
    triggerPhase_ = std::make_unique<btDbvtBroadphase>(triggerPairs_.get());
    triggerPhase_->m_deferedcollide = true;
    // The new world is empty, so the next Sync has to go through the whole structure and not just
    // the poses.
    structureDirty_ = true;
}

void PhysicsWorld::DestroyWorld() {
    if (!world_) return;
    // Constraints point at bodies, so they go first, then bodies and colliders while the world
    // they are removed from still exists. The rigid bodies and shapes stay in their proxies and
    // can be used again in the next world.
    RemoveAllConstraints();
    for (auto* b : bodies_) RemoveBodyFromWorld(b);
    for (auto* c : colliders_) RemoveColliderFromWorld(c);
    // Marked, not cleared: a callback being delivered may have asked for the rebuild.
    for (auto& r : pairs_.pairs) r.forgotten = true;
    triggers_.Clear();
    // The world goes before the parts it points at, and the trigger broadphase before the pair
    // cache it was given.
    world_.reset();
    triggerPhase_.reset();
    triggerPairs_.reset();
    filter_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

// Swaps in a fresh Bullet world and keeps the registered components. Their marks make the next
// Sync build each body and enter each collider anew. Joints marked dirty also take their rest
// frames again, from the poses the objects have then.
void PhysicsWorld::Rebuild() {
    DestroyWorld();
    CreateWorld();
    for (auto* b : bodies_) {
        b->proxy().dirty = true;
        b->proxy().posed = false;
    }
    for (auto* c : colliders_) {
        c->proxy().refresh = true;
        c->proxy().posed = false;
    }
    for (auto* j : joints_) j->proxy().dirty = true;
}

// ---------------------------------------------------------------- registry

void PhysicsWorld::Register(Collider* c) {
    auto& p = c->proxy();
    if (p.registered) return;
    p.registered = true;
    // Nothing enters Bullet here. The next Sync finds the collider's body, builds its shape and
    // decides whether it joins a compound or becomes an object of its own.
    p.refresh = true;
    p.posed = false;
    InsertByCreation(colliders_, c);
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Collider* c) {
    auto& p = c->proxy();
    if (!p.registered) return;
    p.registered = false;
    // A body holding this shape in its compound lets go of it at once.
    if (p.body && p.body->proxy().registered) {
        auto& bp = p.body->proxy();
        if (std::find(bp.colliders.begin(), bp.colliders.end(), c) != bp.colliders.end()) {
            // The body's compound holds a plain pointer to this collider's shape, so the body
            // leaves the world before the shape can go, and its constraints before that. The next
            // Sync rebuilds it from the colliders that remain. A trigger is not in the list and
            // leaves the body alone.
            RemoveAllConstraints();
            RemoveBodyFromWorld(p.body);
            bp.colliders.clear();
            bp.compound.reset();
            // The body may be using this collider's shape directly instead of the compound, so
            // dropping the compound alone would leave a dangling pointer.
            bp.rb->setCollisionShape(nullptr);
            bp.dirty = true;
        }
    }
    RemoveColliderFromWorld(c);
    p.body = nullptr;
    std::erase(colliders_, c);
    // Drops the collider from both sources of events: pairs from the last delivery give no exit,
    // and trigger pairs found but not yet delivered are taken out.
    ForgetPairsOf(c);
    triggers_.Drop(c);
    structureDirty_ = true;
}

void PhysicsWorld::Forget(Collider* c) {
    Unregister(c);
    // Ignored pairs are keyed by instance id and survive a plain Unregister, so a collider that is
    // taken out and put back keeps them. They end here.
    std::erase_if(ignoredPairs, [&](auto& k) { return k.first == c->instanceId() || k.second == c->instanceId(); });
}

void PhysicsWorld::Register(Rigidbody* b) {
    auto& p = b->proxy();
    if (p.registered) return;
    p.registered = true;
    p.dirty = true;
    p.posed = false;
    InsertByCreation(bodies_, b);
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* b) {
    auto& p = b->proxy();
    if (!p.registered) return;
    p.registered = false;
    RemoveAllConstraints();
    RemoveBodyFromWorld(b);
    // The compound points at the colliders' shapes; colliders may outlive the body.
    p.rb->setCollisionShape(nullptr);
    p.compound.reset();
    p.colliders.clear();
    std::erase(bodies_, b);
    // No collider may keep a pointer to a body that is leaving. The next Sync looks again and may
    // find another body higher up; without one, a solid collider enters the world as a static
    // object.
    for (auto* c : colliders_)
        if (c->proxy().body == b) c->proxy().body = nullptr;
    structureDirty_ = true;
}

void PhysicsWorld::Register(Joint* j) {
    auto& p = j->proxy();
    if (p.registered) return;
    p.registered = true;
    p.dirty = true;
    InsertByCreation(joints_, j);
    structureDirty_ = true;
}

// Only this joint's constraint is removed at once, while both bodies are still there; the
// constraint must leave the world before it is freed. The next Sync makes the other joints anew.
void PhysicsWorld::Unregister(Joint* j) {
    auto& p = j->proxy();
    if (!p.registered) return;
    p.registered = false;
    if (p.constraint && world_) world_->removeConstraint(p.constraint.get());
    p.constraint.reset();
    std::erase(joints_, j);
    structureDirty_ = true;
}

void PhysicsWorld::RefreshBody(Rigidbody* b) {
    b->proxy().dirty = true;
    structureDirty_ = true;
}

// Makes the collider enter again with its current flags and material, and its body be rebuilt
// around it. The existing shape is kept unless shapeDirty is set as well, so a change of geometry
// needs both marks.
void PhysicsWorld::RefreshCollider(Collider* c) {
    auto& p = c->proxy();
    p.refresh = true;
    if (p.body) p.body->proxy().dirty = true;
    structureDirty_ = true;
}

// Decides for two entries, each a whole body or a single collider object, whether they may pair.
// It reads live state such as layers and trigger flags, so the answer can change between calls.
bool PhysicsWorld::PairAllowed(const Entry& a, const Entry& b) const {
    struct Side {
        bool trigger = false, dynamic = false, nothing = false;
        Rigidbody* body = nullptr;
        int layer = 0;
    };
    // A collider entry is a static object or a trigger, so it never counts as dynamic, even when
    // it belongs to a dynamic body. Only a body entry can be dynamic.
    auto side = [](const Entry& e) {
        Side s;
        if (e.collider) {
            s.trigger = e.collider->isTrigger();
            s.body = e.collider->proxy().body;
            s.layer = e.collider->gameObject()->layer();
        } else {
            s.body = e.body;
            s.dynamic = !e.body->isKinematic();
            s.nothing = e.body->proxy().touchesNothing;
            s.layer = e.body->gameObject()->layer();
        }
        return s;
    };
    Side sa = side(a), sb = side(b);
    if (sa.nothing || sb.nothing) return false;
    // Parts of one body do not meet each other, which also keeps a trigger from finding the body
    // it is attached to.
    if (sa.body && sa.body == sb.body) return false;
    // The range test guards both the table lookup and the shift. A layer outside 0 to 31 is not in
    // the table and so is never ignored by it.
    if (sa.layer >= 0 && sa.layer < 32 && sb.layer >= 0 && sb.layer < 32 && (layerIgnore[sa.layer] & (1u << sb.layer)))
        return false;
    if (!ignoredPairs.empty()) {
        auto each = [](const Entry& e, auto&& f) {
            if (e.collider) {
                f(e.collider);
            } else {
                for (auto* c : e.body->proxy().colliders) f(c);
            }
        };
        bool ignored = false;
        each(a, [&](Collider* ca) {
            each(b, [&](Collider* cb) {
                auto x = ca->instanceId(), y = cb->instanceId();
                // Keys hold the lower id first, so the order in which the two sides arrive does
                // not matter.
                if (ignoredPairs.count({std::min(x, y), std::max(x, y)})) ignored = true;
            });
        });
        if (ignored) return false;
    }
    // Triggers need a body on one side (kinematic counts); contacts need a dynamic one.
    if (sa.trigger || sb.trigger) return sa.body || sb.body;
    // A kinematic door against a static wall answers false, since neither would react; a dynamic
    // crate against either answers true.
    return sa.dynamic || sb.dynamic;
}

// Maps a contact point back to its collider. The index picks a child of the compound, which works
// because BuildBody keeps the collider list in the same order as the children. A body using a
// single shape directly gives no usable child index, such as -1, and then the first collider is
// the answer.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
    auto* e = static_cast<const Entry*>(o->getUserPointer());
    if (!e) return nullptr;
    if (e->collider) return e->collider;
    if (!e->body) return nullptr;
    auto& list = e->body->proxy().colliders;
    if (list.empty()) return nullptr;
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= list.size()) return list.front();
    return list[static_cast<std::size_t>(childIndex)];
}

// ---------------------------------------------------------------- building

void PhysicsWorld::BuildColliderShape(Collider* c) {
    auto& p = c->proxy();
    p.shapeDirty = false;
    // The shape goes before the triangle mesh, because a mesh shape reads its triangles from
    // there.
    p.shape.reset();
    p.mesh.reset();
    WorldShape s = ShapeOf(*c);
    // Scale is baked into the shape, so the scale it was built with is remembered;
    // SyncColliderPose rebuilds the shape when the transform's scale differs.
    p.builtScale = c->transform()->lossyScale();
    switch (c->kind()) {
        case ColliderKind::Box: {
            Vector3 h = glm::max(s.halfExtents, Vector3(0.001f));
            auto box = std::make_unique<btBoxShape>(Bt(h));
            // Bullet's margin lies inside the box, so a thin box must have a smaller one than the
            // usual 0.04. Half extents of 1, 0.02 and 1 give 0.01.
            box->setMargin(std::min(0.04f, 0.5f * std::min({h.x, h.y, h.z})));
            p.shape = std::move(box);
            break;
        }
        case ColliderKind::Sphere: p.shape = std::make_unique<btSphereShape>(std::max(s.radius, 0.001f)); break;
        case ColliderKind::Capsule: {
            // Bullet's capsule height is the distance between the two cap centres, without the
            // caps, so it is twice the half segment. The direction picks the axis here and needs
            // no extra rotation.
            float r = std::max(s.radius, 0.001f), h = 2 * s.halfSegment;
            int ax = static_cast<const CapsuleCollider*>(c)->direction();
            if (ax == 0) p.shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (ax == 2) p.shape = std::make_unique<btCapsuleShapeZ>(r, h);
            else p.shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
        case ColliderKind::Mesh: {
            auto* m = static_cast<const MeshCollider*>(c);
            if (m->triangles().size() < 3) break;  // nothing to touch
            Vector3 scale = p.builtScale;
            p.mesh = std::make_unique<btTriangleMesh>();
            const auto& v = m->vertices();
            const auto& t = m->triangles();
            // The scale is multiplied into the vertices, so the shape itself stays unscaled. One
            // or two indices left over at the end form no triangle and are skipped.
            for (std::size_t i = 0; i + 2 < t.size(); i += 3)
                p.mesh->addTriangle(Bt(v[t[i]] * scale), Bt(v[t[i + 1]] * scale), Bt(v[t[i + 2]] * scale));
            p.shape = std::make_unique<btBvhTriangleMeshShape>(p.mesh.get(), true);
            break;
        }
    }
}

// Turns the colliders listed in the proxy into one Bullet body with shape, mass, gravity, limits
// and pose. Their shapes must be built first, and the body must be out of the world while its
// shape and flags change.
void PhysicsWorld::BuildBody(Rigidbody* b) {
    auto& p = b->proxy();
    p.dirty = false;
    const Transform* t = b->transform();
    Vector3 bodyPos = t->position();
    Quaternion bodyRot = t->rotation(), inv = glm::inverse(bodyRot);

    // Centre of mass: the colliders' centres weighted by volume (their mean without volume).
    Vector3 com{0, 0, 0};
    float total = 0;
    std::vector<Vector3> centers;
    for (auto* c : p.colliders) {
        WorldShape s = ShapeOf(*c);
        Vector3 local = inv * (s.center - bodyPos);
        float v = Volume(s);
        com += local * v;
        total += v;
        centers.push_back(local);
    }
    // Boxes of volume 1 at x = 0 and volume 3 at x = 4 put the centre at 12 / 4 = 3. A mesh beside
    // them has no weight. When no collider has volume, as on a kinematic body made of meshes, the
    // plain mean of the centres is used instead of dividing by zero.
    if (total > 1e-9f) {
        com /= total;
    } else if (!centers.empty()) {
        com = Vector3(0);
        for (auto& c : centers) com += c;
        com /= static_cast<float>(centers.size());
    }
    p.com = p.colliders.empty() ? Vector3(0) : com;

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(std::max<std::size_t>(1, p.colliders.size())));
    p.touchesNothing = true;
    for (auto* c : p.colliders) {
        auto& cp = c->proxy();
        if (!cp.shape) continue;
        Vector3 origin;
        Quaternion rot;
        ShapeOrigin(*c, origin, rot);
        // Bullet takes a body's origin as its centre of mass, so each child is placed relative to
        // that point. With the centre at y = 1, a collider at y = 3 in body space becomes a child
        // at y = 2.
        btTransform child(Bt(inv * rot), Bt(inv * (origin - bodyPos) - p.com));
        compound->addChildShape(child, cp.shape.get());
        p.touchesNothing = false;
    }
    // Bullet needs some shape even for a body without usable colliders. The small sphere lets it
    // fall and hang on joints, while touchesNothing makes PairAllowed refuse its pairs.
    if (p.touchesNothing) {
        if (!p.placeholder) p.placeholder = std::make_unique<btSphereShape>(0.05f);
        compound->addChildShape(btTransform::getIdentity(), p.placeholder.get());
    }
    // Children that did not make it (no shape) break the index mapping: keep only built ones.
    std::erase_if(p.colliders, [](Collider* c) { return !c->proxy().shape; });

    btRigidBody& rb = *p.rb;
    // One collider sitting at the centre of mass needs no compound: Bullet then pairs the
    // shapes themselves, which is much cheaper for piles of props.
    btCollisionShape* used = compound.get();
    // The child must have no offset and no rotation, because the shape is then used without its
    // child transform. Both q and -q mean the same rotation, hence the absolute value of w.
    if (!p.touchesNothing && compound->getNumChildShapes() == 1) {
        const btTransform& t = compound->getChildTransform(0);
        if (t.getOrigin().length2() < 1e-12f && std::abs(t.getRotation().getW()) > 1 - 1e-6f) used = compound->getChildShape(0);
    }
    rb.setCollisionShape(used);
    // Kept even when the body uses the single shape directly: AddBodyToWorld and Sync take a
    // missing compound to mean the body is not built yet.
    p.compound = std::move(compound);

    const bool kinematic = b->isKinematic();
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    // A kinematic body has no mass for the solver and must not fall asleep, or its moves would
    // stop reaching the bodies it pushes.
    if (kinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // Bullet reads a mass of zero as immovable, so a dynamic body keeps a tiny one at least.
        float m = std::max(b->mass(), 1e-7f);
        if (p.touchesNothing) {
            inertia = btVector3(m / 6, m / 6, m / 6);
        } else {
            rb.getCollisionShape()->calculateLocalInertia(m, inertia);
        }
        rb.setMassProps(m, inertia);
        // A body that was kinematic still carries the no-sleep state. The plain setter refuses to
        // leave that state, so it is forced.
        if (rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    }
    int rbFlags = rb.getFlags();
    if (b->useGravity()) {
        rb.setFlags(rbFlags & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(Bt(gravity));
    } else {
        // The flag keeps the world from giving the body its own gravity when the body is added.
        rb.setFlags(rbFlags | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    rb.setDamping(Damping(b->drag()), Damping(b->angularDrag()));
    int fr = b->constraints();
    // A factor of 0 cancels motion along or around that axis. FreezePositionY gives (1, 0, 1), so
    // gravity no longer moves the body.
    rb.setLinearFactor(btVector3(fr & FreezePositionX ? 0 : 1, fr & FreezePositionY ? 0 : 1, fr & FreezePositionZ ? 0 : 1));
    rb.setAngularFactor(btVector3(fr & FreezeRotationX ? 0 : 1, fr & FreezeRotationY ? 0 : 1, fr & FreezeRotationZ ? 0 : 1));
    if (!p.colliders.empty()) {
        // A Bullet body has a single friction and bounciness, so the earliest created collider
        // decides them for the whole body.
        rb.setFriction(p.colliders.front()->friction());
        rb.setRestitution(p.colliders.front()->bounciness());
    }
    if (b->collisionDetectionMode() == CollisionDetectionMode::Continuous && !p.touchesNothing) {
        btVector3 lo, hi;
        rb.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = hi - lo;
        // A body whose thinnest side is 0.2 is swept once it moves more than 0.1 in a step, with a
        // sphere of radius 0.08 that fits inside it. A threshold of 0, as in the other branch,
        // turns sweeping off.
        float smallest = std::min({ext.x(), ext.y(), ext.z()});
        rb.setCcdMotionThreshold(smallest * 0.5f);
        rb.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        rb.setCcdMotionThreshold(0);
    }
    btTransform pose(Bt(bodyRot), Bt(bodyPos + bodyRot * p.com));
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    rb.updateInertiaTensor();
    // Recorded as already exchanged, so the SyncBodyPose that follows sees no change and does not
    // treat the body as teleported.
    p.writtenP = bodyPos;
    p.writtenR = bodyRot;
    p.posed = true;
}

void PhysicsWorld::AddBodyToWorld(Rigidbody* b) {
    auto& p = b->proxy();
    if (p.inWorld || !p.compound) return;
    // Group and mask are left open because LayerFilter takes the place of Bullet's own mask test.
    world_->addRigidBody(p.rb.get(), -1, -1);
    if (!b->useGravity()) p.rb->setGravity(btVector3(0, 0, 0));
    p.inWorld = true;
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody* b) {
    auto& p = b->proxy();
    if (!p.inWorld) return;
    if (world_) world_->removeRigidBody(p.rb.get());
    p.inWorld = false;
}

void PhysicsWorld::AddColliderToWorld(Collider* c) {
    auto& p = c->proxy();
    if (p.inWorld || !p.shape) return;
    // The object is made once and reused each time the collider comes back; shape, flags, material
    // and pose are set again on every entry.
    if (!p.object) {
        p.object = std::make_unique<btCollisionObject>();
        p.entry.collider = c;
        p.object->setUserPointer(&p.entry);
    }
    p.object->setCollisionShape(p.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.object->setCollisionFlags(flags);
    p.object->setFriction(c->friction());
    p.object->setRestitution(c->bounciness());
    Vector3 pos;
    Quaternion rot;
    ShapeOrigin(*c, pos, rot);
    btTransform pose(Bt(rot), Bt(pos));
    p.object->setWorldTransform(pose);
    p.object->setInterpolationWorldTransform(pose);
    p.poseP = pos;
    p.poseR = rot;
    p.posed = true;
    if (c->isTrigger()) {
        btVector3 lo, hi;
        p.shape->getAabb(pose, lo, hi);
        // Triggers live in a broadphase of their own and never enter the dynamics world, so they
        // produce no manifolds. Bullet does not know about this handle, so RemoveColliderFromWorld
        // has to destroy and clear it by hand.
        p.object->setBroadphaseHandle(triggerPhase_->createProxy(lo, hi, p.shape->getShapeType(), p.object.get(), -1, -1,
                                                                 dispatcher_.get()));
        p.inTriggerPhase = true;
    } else {
        world_->addCollisionObject(p.object.get(), -1, -1);
    }
    p.inWorld = true;
}

void PhysicsWorld::RemoveColliderFromWorld(Collider* c) {
    auto& p = c->proxy();
    if (!p.inWorld) return;
    // Goes by where the collider was put, not by isTrigger, which may have changed since it
    // entered.
    if (p.inTriggerPhase) {
        if (triggerPhase_) triggerPhase_->destroyProxy(p.object->getBroadphaseHandle(), dispatcher_.get());
        p.object->setBroadphaseHandle(nullptr);
        p.inTriggerPhase = false;
    } else if (world_) {
        world_->removeCollisionObject(p.object.get());
    }
    p.inWorld = false;
}

// Frees the Bullet constraints but leaves the resolved anchor and rotation in each joint's proxy,
// so AddConstraints can make the same joint again.
void PhysicsWorld::RemoveAllConstraints() {
    if (!constraintsInWorld_) return;
    for (auto* j : joints_) {
        auto& p = j->proxy();
        if (p.constraint && world_) world_->removeConstraint(p.constraint.get());
        p.constraint.reset();
    }
    constraintsInWorld_ = false;
}

void PhysicsWorld::AddConstraints() {
    for (auto* j : joints_) {
        auto& p = j->proxy();
        Rigidbody* a = j->GetComponent<Rigidbody>();
        // A joint whose own body, or connected body below, is not in the world is passed over. It
        // stays registered and is tried again at the next structural Sync.
        if (!a || !a->proxy().inWorld) continue;
        Rigidbody* other = j->connectedBody().get();
        if (other && (!other->proxy().inWorld || other == a)) continue;
        // The rest frame is taken once and kept until the joint itself is marked dirty. Without
        // that, each rebuild caused by some other object would take the joint's present sag or
        // swing as its new rest pose.
        if (p.dirty) p.frameResolved = false;
        p.dirty = false;

        const Transform* ta = a->transform();
        Vector3 anchorWorld = ta->TransformPoint(j->anchor());
        Quaternion ra = ta->rotation();
        const Quaternion jointFrame = j->FrameRotation();
        // The anchor goes through world space to pick up the object's scale. It is then brought
        // back by position and rotation alone, since a Bullet body has no scale, and measured from
        // the centre of mass.
        btTransform frameA(Bt(jointFrame), Bt(glm::inverse(ra) * (anchorWorld - ta->position()) - a->proxy().com));
        btTransform frameB;
        if (other) {
            const Transform* tb = other->transform();
            if (!p.frameResolved) {
                p.connectedPoint = j->autoConfigureConnectedAnchor ? tb->InverseTransformPoint(anchorWorld)
                                                                  : j->connectedAnchor();
                // The rotation between the two bodies at this moment becomes the zero of the
                // joint's angles, for limits and springs alike.
                p.connectedRotation = glm::inverse(tb->rotation()) * ra;
                p.frameResolved = true;
            }
            Vector3 cw = tb->TransformPoint(p.connectedPoint);
            frameB = btTransform(Bt(p.connectedRotation * jointFrame),
                                 Bt(glm::inverse(tb->rotation()) * (cw - tb->position()) - other->proxy().com));
        } else {
            if (!p.frameResolved) {
                // Without a connected body the anchor is a world position. Bullet's fixed body
                // stands at the world origin, so that point can be used as it is.
                p.connectedPoint = j->autoConfigureConnectedAnchor ? anchorWorld : j->connectedAnchor();
                p.connectedRotation = ra;
                p.frameResolved = true;
            }
            frameB = btTransform(Bt(p.connectedRotation * jointFrame), Bt(p.connectedPoint));
        }
        btRigidBody& rbA = *a->proxy().rb;
        btRigidBody& rbB = other ? *other->proxy().rb : btTypedConstraint::getFixedBody();
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(rbA, rbB, frameA, frameB);
        btVector3 lin[2], ang[2];
        for (int i = 0; i < 3; ++i) {
            Joint::Axis l = j->LinearAxis(i), g = j->AngularAxis(i);
            auto limits = [](const Joint::Axis& x, float scale, float clampTo, btScalar& lo, btScalar& hi) {
                switch (x.motion) {
                    case ConfigurableJointMotion::Locked: lo = hi = 0; break;
                    case ConfigurableJointMotion::Limited:
                        // Limits given in the wrong order are swapped, then clamped. On the middle
                        // rotation axis, -100 to 100 degrees becomes about -1.484 to 1.484
                        // radians, which is 85 degrees either way.
                        lo = std::max(std::min(x.lower, x.upper) * scale, -clampTo);
                        hi = std::min(std::max(x.lower, x.upper) * scale, clampTo);
                        break;
                    case ConfigurableJointMotion::Free: lo = 1; hi = -1; break;  // lower above upper frees it
                }
            };
            constexpr float kDeg = 3.14159265f / 180.0f;
            limits(l, 1.0f, 1e9f, lin[0][i], lin[1][i]);
            // The middle rotation axis of Bullet's joint must stay short of a right angle.
            limits(g, kDeg, i == 1 ? 85 * kDeg : 179 * kDeg, ang[0][i], ang[1][i]);
        }
        c->setLinearLowerLimit(lin[0]);
        c->setLinearUpperLimit(lin[1]);
        c->setAngularLowerLimit(ang[0]);
        c->setAngularUpperLimit(ang[1]);
        // Indices 3 to 5 are the rotation axes in Bullet's joint. The spring pulls toward 0, the
        // relative rotation stored when the frame was resolved.
        if (j->AngularSpring() > 0 || j->AngularDamper() > 0) {
            for (int i = 3; i < 6; ++i) {
                c->enableSpring(i, true);
                c->setStiffness(i, j->AngularSpring());
                c->setDamping(i, j->AngularDamper());
                c->setEquilibriumPoint(i, 0);
            }
        }
        // Bullet's flag says whether to switch collisions off between the two bodies, hence the
        // negation. The world keeps only a plain pointer; the proxy owns the constraint from the
        // next line on.
        world_->addConstraint(c.get(), !j->enableCollision());
        p.constraint = std::move(c);
        constraintsInWorld_ = true;
    }
}

// ---------------------------------------------------------------- per step

void PhysicsWorld::Sync(bool beforeStep) {
    if (!world_) CreateWorld();
    // The costly part, run only after something was registered, removed or refreshed: it sorts
    // colliders to bodies, rebuilds what changed, enters the rest as separate objects and adds the
    // joints again.
    if (structureDirty_) {
        structureDirty_ = false;
        RemoveAllConstraints();
        // Which colliders make up which body: own object or the nearest body above.
        std::vector<std::vector<Collider*>> lists(bodies_.size());
        // Each body notes its index in the list, so a collider can find its body's group without a
        // search.
        for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->proxy().scratch = i;
        for (auto* c : colliders_) {
            auto& cp = c->proxy();
            Rigidbody* rb = ResolveBody(c);
            // A collider that changes owner marks the old body for rebuilding, since its shape is
            // still in there. The new body notices by its changed list.
            if (cp.body != rb) {
                cp.refresh = true;
                if (cp.body) cp.body->proxy().dirty = true;
            }
            cp.body = rb;
            if (!rb || c->isTrigger()) continue;
            if (c->kind() == ColliderKind::Mesh && !rb->isKinematic()) continue;  // meshes only static or kinematic
            lists[rb->proxy().scratch].push_back(c);
        }
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            Rigidbody* b = bodies_[i];
            auto& bp = b->proxy();
            bool changed = bp.dirty || lists[i] != bp.colliders || !bp.compound;
            for (auto* c : lists[i])
                if (c->proxy().shapeDirty) changed = true;
            // An unchanged body stays in the world with its contacts and sleep state, so adding
            // one prop does not disturb a resting pile elsewhere.
            if (!changed) {
                if (!bp.inWorld) AddBodyToWorld(b);
                continue;
            }
            RemoveBodyFromWorld(b);
            for (auto* c : lists[i]) {
                if (c->proxy().shapeDirty || !c->proxy().shape) BuildColliderShape(c);
                RemoveColliderFromWorld(c);  // it was static or a trigger before
                c->proxy().refresh = false;
            }
            bp.colliders = lists[i];
            BuildBody(b);
            AddBodyToWorld(b);
        }
        for (auto* c : colliders_) {
            auto& cp = c->proxy();
            // These colliders are not part of a body's compound: those without a body, triggers,
            // and meshes on dynamic bodies. The last kind is taken out again just below.
            bool own = !cp.body || c->isTrigger() || (c->kind() == ColliderKind::Mesh && !cp.body->isKinematic());
            if (!own) continue;
            if (c->kind() == ColliderKind::Mesh && cp.body && !cp.body->isKinematic() && !c->isTrigger()) {
                // A mesh on a dynamic body touches nothing.
                RemoveColliderFromWorld(c);
                continue;
            }
            if (cp.shapeDirty || cp.refresh || !cp.shape) {
                RemoveColliderFromWorld(c);
                if (cp.shapeDirty || !cp.shape) BuildColliderShape(c);
                cp.refresh = false;
            }
            AddColliderToWorld(c);
        }
        // Joints come last because their frames need each body's final centre of mass, and both
        // bodies have to be in the world.
        AddConstraints();
    }
    // Colliders inside a compound are not in the world themselves and move with their body, so the
    // flag leaves them out here.
    for (auto* c : colliders_)
        if (c->proxy().inWorld) SyncColliderPose(c);
    for (auto* b : bodies_)
        if (b->proxy().inWorld) SyncBodyPose(b, beforeStep);
}

void PhysicsWorld::SyncColliderPose(Collider* c) {
    auto& p = c->proxy();
    if (c->transform()->lossyScale() != p.builtScale) {
        // A new size: rebuild the shape and enter again.
        RemoveColliderFromWorld(c);
        BuildColliderShape(c);
        AddColliderToWorld(c);
        return;
    }
    Vector3 pos;
    Quaternion rot;
    ShapeOrigin(*c, pos, rot);
    // Exact comparison is enough, since an unmoved object computes the same values again. Most of
    // the scenery stops here without touching Bullet.
    if (p.posed && pos == p.poseP && rot == p.poseR) return;
    btTransform pose(Bt(rot), Bt(pos));
    p.object->setWorldTransform(pose);
    p.object->setInterpolationWorldTransform(pose);
    p.poseP = pos;
    p.poseR = rot;
    p.posed = true;
    if (p.inTriggerPhase) {
        btVector3 lo, hi;
        p.shape->getAabb(pose, lo, hi);
        triggerPhase_->setAabb(p.object->getBroadphaseHandle(), lo, hi, dispatcher_.get());
    } else {
        // The bounds follow at once; otherwise a query made before the next step would look for
        // the collider at its old place.
        world_->updateSingleAabb(p.object.get());
    }
}

void PhysicsWorld::SyncBodyPose(Rigidbody* b, bool /*beforeStep*/) {
    auto& p = b->proxy();
    const Transform* t = b->transform();
    Vector3 pos = t->position();
    Quaternion rot = t->rotation();
    // Compares with the pose last exchanged with the transform, not with Bullet's own. Motion from
    // the simulation is recorded by WriteBodyPoses, so a difference here means other code moved
    // the object.
    if (p.posed && pos == p.writtenP && rot == p.writtenR) return;
    btTransform pose(Bt(rot), Bt(pos + rot * p.com));
    btRigidBody& rb = *p.rb;
    rb.setWorldTransform(pose);
    // A kinematic body keeps its previous pose, so Bullet gives it the velocity of its move
    // (it pushes what it meets); a dynamic body written from outside is teleported.
    if (!b->isKinematic() || !p.posed) {
        rb.setInterpolationWorldTransform(pose);
        // A sleeping body would hang where it was put, for example in mid-air, until something
        // touched it.
        rb.activate(true);
    }
    p.writtenP = pos;
    p.writtenR = rot;
    p.posed = true;
    world_->updateSingleAabb(&rb);
}

void PhysicsWorld::WriteBodyPoses() {
    for (auto* b : bodies_) {
        auto& p = b->proxy();
        // A kinematic body is led by its transform, and a sleeping one has not moved, so neither
        // is written.
        if (!p.inWorld || b->isKinematic() || !p.rb->isActive()) continue;
        const btTransform& w = p.rb->getWorldTransform();
        Quaternion rot = glm::normalize(Gl(w.getRotation()));
        // Undoes the offset used when the pose went in. With the centre of mass at y = 1 and no
        // rotation, a Bullet origin at y = 5 puts the transform at y = 4.
        Vector3 pos = Gl(w.getOrigin()) - rot * p.com;
        Transform* t = b->transform();
        t->setPosition(pos);
        t->setRotation(rot);
        // Read back instead of storing pos and rot: passing through a parent can change the last
        // digits, and the next SyncBodyPose would take that for an outside move, teleporting the
        // body and keeping it awake.
        p.writtenP = t->position();
        p.writtenR = t->rotation();
    }
}

// The order matters: transforms go in first, triggers are searched at those poses, then the world
// moves and the results come out. With zero as its substep limit, Bullet takes dt as it is and
// carries no leftover time to the next call.
void PhysicsWorld::FixedStep(float dt) {
    if (colliders_.empty() && bodies_.empty()) return;
    Sync(true);
    // At the poses the step's own collision pass sees.
    triggers_.Find(*this, *dispatcher_, world_->getDispatchInfo());
    // One step of exactly the fixed time, never split.
    world_->stepSimulation(dt, 0, dt);
    WriteBodyPoses();
    // The step moved the bodies after their bounds were computed, so the bounds are refreshed for
    // queries made before the next step.
    world_->updateAabbs();
}

void PhysicsWorld::ForgetPairsOf(const Collider* c) {
    const std::uint64_t id = c->instanceId();
    // Marked instead of erased, because this can run inside a callback while DeliverContacts still
    // holds references into the list. A marked pair gives no exit, and if it touches again it
    // counts as a new enter.
    for (auto& r : pairs_.pairs)
        if (r.loId == id || r.hiId == id) r.forgotten = true;
}

void PhysicsWorld::DeliverContacts() {
    if (!world_) return;
    epochs_ = &detail::ReceiversEpochs();
    hits_.clear();
    hitPoints_.clear();
    // Worked out once, so that the two layer lookups for each contact point are skipped when no
    // layers are ignored.
    const bool anyLayerIgnored = std::any_of(std::begin(layerIgnore), std::end(layerIgnore), [](auto m) { return m != 0; });
    const int n = dispatcher_->getNumManifolds();
    // Thousands of manifolds at a battle's density: fetch ahead, the walk waits on memory.
    constexpr int kAhead = 4;
    auto prefetch = [&](int at) {
        if (at >= n) return;
        const char* m = reinterpret_cast<const char*>(dispatcher_->getManifoldByIndexInternal(at));
        __builtin_prefetch(m);
        __builtin_prefetch(m + sizeof(btPersistentManifold) - 64);
    };
    for (int i = 0; i < kAhead; ++i) prefetch(i);
    for (int i = 0; i < n; ++i) {
        prefetch(i + kAhead);
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            const float d = pt.getDistance();
            if (d > kContactOffset) continue;  // apart for contacts and triggers alike
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->proxy().registered || !c1->proxy().registered) continue;
            if (c0->isTrigger() || c1->isTrigger()) continue;  // found apart, before the step
            // The filter ran when the pair first overlapped, so a manifold may remain for layers
            // that were set to ignore each other since.
            if (anyLayerIgnored) {
                int l0 = c0->gameObject()->layer(), l1 = c1->gameObject()->layer();
                if (l0 >= 0 && l0 < 32 && l1 >= 0 && l1 < 32 && (layerIgnore[l0] & (1u << l1))) continue;
            }
            // Each pair is named by its lower id first, whichever side Bullet calls body 0, so the
            // same two colliders give the same key in each step.
            const bool zeroFirst = c0->instanceId() < c1->instanceId();
            Collider* lo = zeroFirst ? c0 : c1;
            Collider* hi = zeroFirst ? c1 : c0;
            Hit h{lo->instanceId(), hi->instanceId(), static_cast<std::uint32_t>(hits_.size()),
                  static_cast<std::uint32_t>(hitPoints_.size()), lo, hi};
            // Bullet's normal points out of body 1 toward body 0.
            ContactPoint for0{Gl(pt.getPositionWorldOnB()), Gl(pt.m_normalWorldOnB), c0, c1, d};
            ContactPoint for1{Gl(pt.getPositionWorldOnA()), -Gl(pt.m_normalWorldOnB), c1, c0, d};
            // Both views of the point are stored, the lower id's first. If body 0 has id 7 and
            // body 1 has id 3, the view of body 1 comes first.
            if (zeroFirst) hitPoints_.emplace_back(for0, for1);
            else hitPoints_.emplace_back(for1, for0);
            hits_.push_back(h);
        }
    }
    // Sorting by id brings the points of a pair together, also when they come from several
    // manifolds. The order number settles ties, since std::sort does not keep equal elements in
    // place. Only the small hit records move; the points stay where they are.
    std::sort(hits_.begin(), hits_.end(), [](const Hit& a, const Hit& b) {
        if (a.loId != b.loId) return a.loId < b.loId;
        if (a.hiId != b.hiId) return a.hiId < b.hiId;
        return a.order < b.order;
    });

    // This step's pairs, merged with the last step's in key order into enter, stay and exit.
    std::swap(pairs_, previous_);
    pairs_.clear();
    events_.clear();
    auto& old = previous_.pairs;
    std::size_t o = 0;
    auto key = [](const auto& x) { return std::pair(x.loId, x.hiId); };
    // No exit is sent for a forgotten pair or one whose collider has since been destroyed.
    auto exitOld = [&](std::size_t at) {
        const PairRecord& r = old[at];
        if (!r.forgotten && r.lo && r.hi) events_.push_back({PairEvent::Exit, static_cast<std::uint32_t>(at)});
    };
    // Contacts (grouped by pair) and trigger pairs, both sorted: one merge in key order.
    const auto& touching = triggers_.pairs();
    std::size_t h = 0, t = 0;
    // With old pairs (1,2) and (1,5) and new pairs (1,2) and (3,4), the result is stay for (1,2),
    // exit for (1,5) and enter for (3,4). Both inputs must be sorted by the same key, or pairs
    // would be reported as ended and begun again.
    while (h < hits_.size() || t < touching.size()) {
        const bool trigger = h >= hits_.size() ||
                             (t < touching.size() && std::pair(touching[t].loId, touching[t].hiId) < key(hits_[h]));
        std::size_t end = h;
        Collider* lo;
        Collider* hi;
        std::pair<std::uint64_t, std::uint64_t> k;
        if (trigger) {
            const auto& p = touching[t++];
            k = {p.loId, p.hiId};
            lo = p.lo;
            hi = p.hi;
        } else {
            end = h + 1;
            while (end < hits_.size() && hits_[end].loId == hits_[h].loId && hits_[end].hiId == hits_[h].hiId) ++end;
            k = key(hits_[h]);
            lo = hits_[h].lo;
            hi = hits_[h].hi;
        }
        while (o < old.size() && key(old[o]) < k) exitOld(o++);
        // Each pair starts as an enter and is turned into a stay below if the last step had it too
        // and it was not forgotten meanwhile.
        events_.push_back({PairEvent::Enter, static_cast<std::uint32_t>(pairs_.pairs.size())});
        PairRecord& r = pairs_.pairs.emplace_back();  // built in place: thousands a step
        r.loId = k.first;
        r.hiId = k.second;
        r.trigger = trigger;
        if (o < old.size() && key(old[o]) == k) {
            // The same ids are the same colliders, found alive again: their refs still hold.
            if (!old[o].forgotten) events_.back().kind = PairEvent::Stay;
            r.lo = std::move(old[o].lo);
            r.hi = std::move(old[o].hi);
            ++o;
        } else {
            r.lo = lo;
            r.hi = hi;
        }
        if (!trigger) {
            // The lower id's views come first, then as many for the higher id. With begin 10 and
            // count 3, the lower side reads 10 to 12 and the higher side 13 to 15.
            r.begin = static_cast<std::uint32_t>(pairs_.contacts.size());
            for (std::size_t i = h; i < end; ++i) pairs_.contacts.push_back(hitPoints_[hits_[i].point].first);
            for (std::size_t i = h; i < end; ++i) pairs_.contacts.push_back(hitPoints_[hits_[i].point].second);
            r.count = static_cast<std::uint32_t>(end - h);
            h = end;
        }
    }
    while (o < old.size()) exitOld(o++);
    // Delivered once: a collider leaving the world from here on must not be met again.
    triggers_.Clear();

    // Callbacks start only once the lists are complete, so they may destroy or unregister
    // colliders without upsetting the merge. Exit records are read from the previous buffer, which
    // still holds the last contact points of the pair.
    for (const auto& e : events_) {
        const PairBuffer& from = e.kind == PairEvent::Exit ? previous_ : pairs_;
        const PairRecord& r = from.pairs[e.index];
        Collider* lo = r.lo.get();
        Collider* hi = r.hi.get();
        if (!lo || !hi) continue;
        DeliverPair(e.kind, r, from, lo, hi, true);
        // The first side's callbacks may have destroyed either collider.
        lo = r.lo.get();
        hi = r.hi.get();
        if (!lo || !hi) continue;
        DeliverPair(e.kind, r, from, hi, lo, false);
    }
}

void PhysicsWorld::DeliverPair(PairEvent kind, const PairRecord& r, const PairBuffer& from, Collider* self,
                               Collider* other, bool toLo) {
    // A side taken out by an earlier callback gets no more enter or stay calls, but it is still
    // told of an exit.
    if (!self->proxy().registered && kind != PairEvent::Exit) return;
    if (r.trigger) {
        auto& sp = self->proxy();
        for (auto* rec : Receivers<ITriggerReceiver>(self, sp.triggerMerged, sp.triggerAnswer, *epochs_))
            Guard("Trigger callback", [&] {
                if (kind == PairEvent::Enter) rec->OnTriggerEnter(*other);
                else if (kind == PairEvent::Stay) rec->OnTriggerStay(*other);
                else rec->OnTriggerExit(*other);
            });
        return;
    }
    auto& sp = self->proxy();
    const auto& receivers = Receivers<ICollisionReceiver>(self, sp.collisionMerged, sp.collisionAnswer, *epochs_);
    if (receivers.empty()) return;
    // One object is refilled for each delivery, which keeps the capacity of its contact list. The
    // receivers of a delivery share it, so what one of them changes through a reference is seen by
    // the next.
    Collision& col = collision_;
    col.collider = other;
    col.gameObject = other->gameObject();
    col.rigidbody = other->proxy().body;
    col.transform = other->transform();
    Rigidbody* own = self->proxy().body;
    // Velocities are read at delivery, and a side without a body counts as standing still. The
    // difference is seen from the receiving side: 3 against -2 along an axis gives 5, and the
    // other side gets -5.
    Vector3 vs = own ? own->velocity() : Vector3(0);
    Vector3 vo = col.rigidbody ? col.rigidbody->velocity() : Vector3(0);
    col.relativeVelocity = vs - vo;
    // Picks this side's half of the stored points, so the normals and collider order fit the
    // receiver.
    const auto first = from.contacts.begin() + r.begin + (toLo ? 0 : r.count);
    col.contacts.assign(first, first + r.count);
    for (auto* rec : receivers)
        Guard("Collision callback", [&] {
            if (kind == PairEvent::Enter) rec->OnCollisionEnter(col);
            else if (kind == PairEvent::Stay) rec->OnCollisionStay(col);
            else rec->OnCollisionExit(col);
        });
}

}  // namespace engine::detail
