/*
 * Builds ground, trenches, loose props and jointed figures from simple shapes, giving the collider
 * and the drawn mesh of a piece the same dimensions. Ground, Wall and TrenchWalls all end in
 * StaticBox, which also adds a navigation source; StaticMesh does the same for free triangles.
 * DynamicBox and DynamicCapsule add a rigid body in place of the navigation source. Personage
 * chains Part calls from the pelvis outwards, because each joint needs its neighbour's body to
 * exist first. No state is kept between calls.
 */
#include "battle/scenes/LevelGeometry.h"

#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"

#include <algorithm>
#include <memory>

namespace qel {

using engine::GameObject;
using engine::Vector3;

namespace {

// The position is set after parenting and in world space, so `at` means the same point whether or
// not a parent is given. Part differs: it places its object in the parent's space.
GameObject* Make(const std::string& name, const Vector3& at, int layer, engine::Transform* parent) {
    auto* go = GameObject::Create(name, parent);
    go->transform()->setPosition(at);
    go->setLayer(layer);
    return go;
}

engine::MeshRenderer* Draw(GameObject* go, engine::PrimitiveType shape, const Vector3& size, const Vector3& offset,
                           const engine::Color& color) {
    auto* mr = go->AddComponent<engine::MeshRenderer>();
    mr->shape = shape;
    mr->size = size;
    mr->offset = offset;
    mr->SetColor(color);
    return mr;
}

// Flat-shaded: three vertices a triangle, each with its face's normal.
std::shared_ptr<engine::render::MeshData> FlatMesh(const std::vector<Vector3>& v, const std::vector<std::uint32_t>& t) {
    auto m = std::make_shared<engine::render::MeshData>();
    // Leftover indices that don't fill a triangle are dropped, and a triangle naming a vertex
    // beyond the list is skipped whole. This filters the drawn mesh only.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        if (t[i] >= v.size() || t[i + 1] >= v.size() || t[i + 2] >= v.size()) continue;
        Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        Vector3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // A triangle with no area has a cross product of about zero; it gets an upward normal
        // instead of a division by zero.
        n = len > 1e-9f ? n / len : Vector3(0, 1, 0);
        for (const Vector3& p : {a, b, c}) {
            // The index is taken before the push, so indices simply count up: two triangles give 0
            // to 5 and six vertices, even where they share corners.
            m->indices.push_back(static_cast<std::uint32_t>(m->positions.size()));
            m->positions.push_back(p);
            m->normals.push_back(n);
        }
    }
    return m;
}

// Makes one limb: collider, matching mesh, kinematic body and a joint to `joinTo`. `kind` decides
// how `dims` is read: 0 is a box with its full size, 1 a sphere with its radius in x, and anything
// else a capsule with its radius in x and height in y. `centre` shifts collider and mesh together,
// so the object's origin can stay near the joint instead of the middle of the limb.
engine::Rigidbody* Part(const std::string& name, GameObject* parentGo, const Vector3& local, engine::Rigidbody* joinTo,
                        const Vector3& anchor, float mass, const engine::Color& color, int kind, const Vector3& dims,
                        const Vector3& centre) {
    auto* go = GameObject::Create(name, parentGo->transform());
    go->transform()->setLocalPosition(local);
    go->setLayer(engine::LayerMask::MainCharacterLayer);
    switch (kind) {
        case 0: {
            auto* b = go->AddComponent<engine::BoxCollider>();
            b->setSize(dims);
            b->setCenter(centre);
            Draw(go, engine::PrimitiveType::Box, dims, centre, color);
            break;
        }
        case 1: {
            auto* s = go->AddComponent<engine::SphereCollider>();
            s->setRadius(dims.x);
            s->setCenter(centre);
            Draw(go, engine::PrimitiveType::Sphere, Vector3(dims.x * 2), centre, color);
            break;
        }
        default: {
            auto* c = go->AddComponent<engine::CapsuleCollider>();
            c->setRadius(dims.x);
            c->setHeight(dims.y);
            c->setCenter(centre);
            // The drawn capsule takes its diameter across and half its height in y: a leg of
            // radius 0.09 and height 0.85 is drawn as 0.18 by 0.425 by 0.18.
            Draw(go, engine::PrimitiveType::Capsule, Vector3(dims.x * 2, dims.y / 2, dims.x * 2), centre, color);
        }
    }
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->setMass(mass);
    rb->setIsKinematic(true);
    auto* j = go->AddComponent<engine::CharacterJoint>();
    j->setAnchor(anchor);
    j->setConnectedBody(joinTo);
    // Found through the base class, since the collider's type depends on `kind`. With it off and
    // the body kinematic, the limb just follows its parent's transform.
    go->GetComponent<engine::Collider>()->setEnabled(false);
    return rb;
}

}  // namespace

GameObject* LevelGeometry::StaticBox(const std::string& name, const Vector3& center, const Vector3& size,
                                     const engine::Quaternion& rotation, int layer, const PieceLook& look,
                                     engine::Transform* parent) {
    auto* go = Make(name, center, layer, parent);
    go->transform()->setRotation(rotation);
    // The size goes to the collider, mesh and navigation box separately and the transform stays
    // unscaled, so anything parented to the piece isn't stretched.
    go->AddComponent<engine::BoxCollider>()->setSize(size);
    Draw(go, engine::PrimitiveType::Box, size, Vector3(0), look.color);
    auto* nav = go->AddComponent<engine::NavMeshSource>();
    nav->SetBox(Vector3(0), size);
    nav->setWalkable(look.walkable);
    nav->setArea(look.area);
    return go;
}

GameObject* LevelGeometry::StaticMesh(const std::string& name, const Vector3& position, std::vector<Vector3> vertices,
                                      std::vector<std::uint32_t> triangles, int layer, const PieceLook& look,
                                      engine::Transform* parent) {
    auto* go = Make(name, position, layer, parent);
    auto* mr = go->AddComponent<engine::MeshRenderer>();
    mr->mesh = FlatMesh(vertices, triangles);
    mr->SetColor(look.color);
    auto* nav = go->AddComponent<engine::NavMeshSource>();
    nav->SetTriangles(vertices, std::vector<int>(triangles.begin(), triangles.end()));
    nav->setWalkable(look.walkable);
    nav->setArea(look.area);
    // The lists are moved into the collider last. The drawn mesh and the navigation source read
    // them above, and would find them emptied if this came earlier.
    go->AddComponent<engine::MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
    return go;
}

GameObject* LevelGeometry::Ground(const Vector3& center, float width, float depth, engine::Transform* parent) {
    PieceLook look;
    look.color = engine::Color(0.42f, 0.55f, 0.3f, 1.0f);
    look.walkable = true;
    // Only x and z of `center` count; its y is ignored.
    return StaticBox("Ground", Vector3(center.x, -0.5f, center.z), Vector3(width, 1, depth), engine::Quaternion(1, 0, 0, 0),
                     engine::LayerMask::Default, look, parent);
}

GameObject* LevelGeometry::Wall(const std::string& name, const Vector3& foot, const Vector3& size,
                                engine::Transform* parent) {
    PieceLook look;
    look.color = engine::Color(0.5f, 0.42f, 0.33f, 1.0f);
    // The look keeps its default of not walkable, so the wall enters navigation as an obstacle
    // piece. A `foot` above zero raises the whole wall.
    return StaticBox(name, foot + Vector3(0, size.y / 2, 0), size, engine::Quaternion(1, 0, 0, 0),
                     engine::LayerMask::Wall, look, parent);
}

std::vector<GameObject*> LevelGeometry::TrenchWalls(const std::string& name, float fromX, float toX, float z,
                                                    float halfWidth, engine::Transform* parent) {
    const float thickness = 0.3f;
    // The ends may come in either order. The trench reaches `halfWidth` past its outer points:
    // from -5 to 5 with 2.2, lo and hi are -7.2 and 7.2, and the banks are 14.4 + 0.6 = 15 long.
    // The extra thickness at each end covers the end walls, which stand from 7.2 to 7.5, so the
    // corners close.
    const float lo = std::min(fromX, toX) - halfWidth, hi = std::max(fromX, toX) + halfWidth;
    const float length = hi - lo + 2 * thickness;
    const float midX = 0.5f * (lo + hi);
    const float h = kTrenchWallHeight;
    // The long sides are earth banks: shells strike them, but a blast just over the bank
    // still reaches the trench, as only "Wall" blocks an explosion's sight.
    PieceLook bank;
    bank.color = engine::Color(0.45f, 0.4f, 0.3f, 1.0f);
    auto side = [&](const char* which, float atZ) {
        return StaticBox(name + which, {midX, h / 2, atZ}, {length, h, thickness}, engine::Quaternion(1, 0, 0, 0),
                         engine::LayerMask::Default, bank, parent);
    };
    // The pieces come back in this order: front, back, left end, right end. Front is the side with
    // the greater z, whichever way the trench faces.
    return {
        side("Front", z + halfWidth + thickness / 2),
        side("Back", z - halfWidth - thickness / 2),
        Wall(name + "EndLeft", {lo - thickness / 2, 0, z}, {thickness, h, 2 * halfWidth}, parent),
        Wall(name + "EndRight", {hi + thickness / 2, 0, z}, {thickness, h, 2 * halfWidth}, parent),
    };
}

engine::Rigidbody* LevelGeometry::DynamicBox(const std::string& name, const Vector3& center, const Vector3& size,
                                             float mass, int layer, const engine::Color& color,
                                             engine::Transform* parent) {
    auto* go = Make(name, center, layer, parent);
    go->AddComponent<engine::BoxCollider>()->setSize(size);
    Draw(go, engine::PrimitiveType::Box, size, Vector3(0), color);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->setMass(mass);
    return rb;
}

// `center` is the middle of the capsule, not its foot: one 1.8 high that should stand on y = 0
// needs a centre at y = 0.9.
engine::Rigidbody* LevelGeometry::DynamicCapsule(const std::string& name, const Vector3& center, float radius,
                                                 float height, float mass, int layer, const engine::Color& color,
                                                 engine::Transform* parent) {
    auto* go = Make(name, center, layer, parent);
    auto* c = go->AddComponent<engine::CapsuleCollider>();
    c->setRadius(radius);
    c->setHeight(height);
    Draw(go, engine::PrimitiveType::Capsule, Vector3(radius * 2, height / 2, radius * 2), Vector3(0), color);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->setMass(mass);
    return rb;
}

JointedBody LevelGeometry::Personage(const std::string& name, const Vector3& feet, const engine::Color& color,
                                     engine::Transform* parent) {
    JointedBody out;
    auto* root = Make(name, feet, engine::LayerMask::MainCharacterLayer, parent);
    auto* capsule = root->AddComponent<engine::CapsuleCollider>();
    capsule->setRadius(0.35f);
    capsule->setHeight(1.8f);
    // Half the height, so the capsule runs from the feet at 0 up to 1.8.
    capsule->setCenter({0, 0.9f, 0});
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->setMass(40);
    body->setIsKinematic(true);
    out.root = root;
    out.body = body;

    const engine::Color skin(0.93f, 0.76f, 0.6f, 1.0f);
    // Offsets add up along the chain: pelvis at 0.95, chest at 1.3, head at 1.7 above the feet. A
    // leg starts at 0.85 with its capsule centred 0.38 lower, so it ends at 0.47 - 0.425 = 0.045,
    // just clear of the ground.
    auto* pelvis = Part("Pelvis", root, {0, 0.95f, 0}, body, {0, 0, 0}, 6, color, 0, {0.34f, 0.22f, 0.2f}, {0, 0, 0});
    auto* chest = Part("Chest", pelvis->gameObject(), {0, 0.35f, 0}, pelvis, {0, -0.12f, 0}, 8, color, 0,
                       {0.4f, 0.42f, 0.22f}, {0, 0.05f, 0});
    auto* head = Part("Head", chest->gameObject(), {0, 0.4f, 0}, chest, {0, -0.1f, 0}, 3, skin, 1, {0.13f, 0, 0},
                      {0, 0.05f, 0});
    // The anchor sits near the limb's upper end: the capsule's top is at -0.25 + 0.31 = 0.06 and
    // the anchor at 0.05, so the arm turns about the shoulder.
    auto* armL = Part("ArmL", chest->gameObject(), {-0.27f, 0.12f, 0}, chest, {0, 0.05f, 0}, 2, color, 2,
                      {0.07f, 0.62f, 0}, {0, -0.25f, 0});
    auto* armR = Part("ArmR", chest->gameObject(), {0.27f, 0.12f, 0}, chest, {0, 0.05f, 0}, 2, color, 2,
                      {0.07f, 0.62f, 0}, {0, -0.25f, 0});
    auto* legL = Part("LegL", pelvis->gameObject(), {-0.1f, -0.1f, 0}, pelvis, {0, 0.05f, 0}, 4, color, 2,
                      {0.09f, 0.85f, 0}, {0, -0.38f, 0});
    auto* legR = Part("LegR", pelvis->gameObject(), {0.1f, -0.1f, 0}, pelvis, {0, 0.05f, 0}, 4, color, 2,
                      {0.09f, 0.85f, 0}, {0, -0.38f, 0});
    // Callers tell the parts apart by position in this list, so keep the order, left before right.
    out.parts = {pelvis, chest, head, armL, armR, legL, legR};

    // The rig never collides with itself.
    std::vector<engine::Collider*> all{capsule};
    for (auto* p : out.parts) all.push_back(p->GetComponent<engine::Collider>());
    // Each pair is visited once, as k starts past i: the root's capsule and seven parts make 8
    // colliders and 28 pairs.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t k = i + 1; k < all.size(); ++k) engine::Physics::IgnoreCollision(all[i], all[k]);
    return out;
}

}  // namespace qel
