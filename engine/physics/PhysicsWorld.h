#pragma once
// Inside the engine only: the Bullet side of colliders, bodies and joints, and the one
// world they live in. Game code never includes this.
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerOverlaps.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#ifdef __FAST_MATH__
#error "The physics must not be built with fast math: battles would stop replaying the same."
#endif

namespace engine::detail {

// What a Bullet collision object stands for.
struct Entry {
    Collider* collider = nullptr;  // an own object: a static collider or a trigger
    Rigidbody* body = nullptr;     // a body's compound
};

// The receiver list a collider's callbacks last went to, good while no list of that
// interface was dropped anywhere and the collider still belongs to the same body.
struct ReceiverAnswer {
    const void* list = nullptr;
    const void* body = nullptr;
    std::uint64_t epoch = 0;
};

struct ColliderProxy {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers
    Entry entry;
    Rigidbody* body = nullptr;  // resolved at the last structure pass
    bool registered = false;
    bool inWorld = false;
    bool inTriggerPhase = false;  // in the triggers' own broadphase rather than Bullet's world
    bool shapeDirty = true;
    bool refresh = false;  // re-enter the world (flags or filters changed)
    Vector3 builtScale{0, 0, 0};
    Vector3 poseP{0, 0, 0};
    Quaternion poseR{1, 0, 0, 0};
    bool posed = false;
    ReceiverAnswer triggerAnswer, collisionAnswer;
    std::vector<ITriggerReceiver*> triggerMerged;
    std::vector<ICollisionReceiver*> collisionMerged;
    // Its index in its body's compound, valid for the trigger pass numbered childPass.
    int child = -1;
    std::uint64_t childPass = 0;
};

struct BodyProxy {
    BodyProxy();
    ~BodyProxy();
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // child of an empty compound, touching nothing
    std::vector<Collider*> colliders;            // compound children, in order
    Entry entry;
    Vector3 com{0, 0, 0};  // centre of mass in the body's frame (unscaled, unrotated offset)
    bool registered = false;
    bool inWorld = false;
    bool dirty = true;
    bool touchesNothing = true;
    std::size_t scratch = 0;
    // The pose this body last wrote to (or read from) its transform.
    Vector3 writtenP{0, 0, 0};
    Quaternion writtenR{1, 0, 0, 0};
    bool posed = false;
};

struct JointProxy {
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    bool registered = false;
    bool dirty = true;
    // Where the connected body held the joint when it was first made, in that body's
    // object space, so rebuilding the world keeps the ragdoll's rest pose.
    bool frameResolved = false;
    Vector3 connectedPoint{0, 0, 0};
    Quaternion connectedRotation{1, 0, 0, 0};
};

inline btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 Gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion Gl(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

class PhysicsWorld {
public:
    // The world, made on first use after a reset.
    static PhysicsWorld& Get();
    // None when nothing has used physics since the last reset (destructors ask this).
    static PhysicsWorld* Existing();
    PhysicsWorld();
    ~PhysicsWorld();

    void Register(Collider* c);
    void Unregister(Collider* c);
    // Destroyed: also its ignored pairs (kept while it is only disabled).
    void Forget(Collider* c);
    void Register(Rigidbody* b);
    void Unregister(Rigidbody* b);
    void Register(Joint* j);
    void Unregister(Joint* j);
    void MarkStructure() { structureDirty_ = true; }
    void RefreshBody(Rigidbody* b);  // flags changed: re-enter the world so pairs are filtered again
    void RefreshCollider(Collider* c);

    // Bring the world up to date with the components (structure, then poses).
    void Sync(bool beforeStep);
    void EnsureSynced() {
        if (structureDirty_) Sync(false);
    }
    // One fixed step: poses in, the Bullet step, poses out.
    void FixedStep(float dt);
    void DeliverContacts();
    void Rebuild();  // a fresh Bullet world with every live component in creation order

    btDiscreteDynamicsWorld& world() { return *world_; }
    // Triggers' bounds for queries; nothing pairs in it.
    btBroadphaseInterface& triggerPhase() { return *triggerPhase_; }
    const std::vector<Collider*>& colliders() const { return colliders_; }
    const std::vector<Rigidbody*>& bodies() const { return bodies_; }

    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = false;
    std::uint32_t layerIgnore[32] = {};
    std::set<std::pair<std::uint64_t, std::uint64_t>> ignoredPairs;  // collider ids, lower first

    bool PairAllowed(const Entry& a, const Entry& b) const;
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);

private:
    void CreateWorld();
    void DestroyWorld();
    void RemoveAllConstraints();
    void AddConstraints();
    void BuildColliderShape(Collider* c);
    void BuildBody(Rigidbody* b);
    void AddBodyToWorld(Rigidbody* b);
    void RemoveBodyFromWorld(Rigidbody* b);
    void AddColliderToWorld(Collider* c);
    void RemoveColliderFromWorld(Collider* c);
    void SyncColliderPose(Collider* c);
    void SyncBodyPose(Rigidbody* b, bool beforeStep);
    void WriteBodyPoses();
    void ForgetPairsOf(const Collider* c);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btNullPairCache> triggerPairs_;
    std::unique_ptr<btDbvtBroadphase> triggerPhase_;

    // In creation order; never iterated by address.
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Joint*> joints_;
    bool structureDirty_ = true;
    bool constraintsInWorld_ = false;

    // Touching pairs of one step, sorted by the two colliders' creation ids (lower first).
    struct PairRecord {
        std::uint64_t loId = 0, hiId = 0;
        Ref<Collider> lo, hi;
        bool trigger = false;
        // Its collider left the world: it raises no exit, and a later touch enters again.
        bool forgotten = false;
        // Contact points in the buffer: count for lo from begin, then count for hi.
        std::uint32_t begin = 0, count = 0;
    };
    struct PairBuffer {
        std::vector<PairRecord> pairs;
        std::vector<ContactPoint> contacts;
        void clear() {
            pairs.clear();
            contacts.clear();
        }
    };
    // One touching contact point as the step's manifolds hold it.
    struct Hit {
        std::uint64_t loId, hiId;
        std::uint32_t order;  // keeps the manifolds' order within a pair
        std::uint32_t point;  // into hitPoints_, for contacts only
        Collider* lo;
        Collider* hi;
    };
    enum class PairEvent : std::uint8_t { Enter, Stay, Exit };
    struct PendingEvent {
        PairEvent kind;
        std::uint32_t index;  // into pairs_ (enter, stay) or previous_ (exit)
    };
    void DeliverPair(PairEvent kind, const PairRecord& r, const PairBuffer& from, Collider* self, Collider* other,
                     bool toLo);

    // Kept between steps so delivering allocates nothing once warm.
    PairBuffer pairs_, previous_;
    std::vector<Hit> hits_;
    std::vector<std::pair<ContactPoint, ContactPoint>> hitPoints_;  // for lo, for hi
    std::vector<PendingEvent> events_;
    TriggerOverlaps triggers_;  // found before the step, delivered after it
    const std::vector<std::uint64_t>* epochs_ = nullptr;  // the receiver lists' epochs, read per event
    Collision collision_;
};

}  // namespace engine::detail
