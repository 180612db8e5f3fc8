#pragma once
// Builders of level geometry for scene and template builders. Each static piece is one
// object with a collider, a drawn mesh and a navigation source that says whether it is
// walkable (and in which area), so the navigation mesh is built from the same pieces the
// physics stands on. The ground's top is y = 0; walls go on the "Wall" layer.
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/physics/Layers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Rigidbody;
}

namespace qel {

struct PieceLook {
    engine::Color color{0.55f, 0.5f, 0.42f, 1.0f};
    bool walkable = false;
    int area = 0;
};

// A personage's physical rig: the root's body and capsule, and the jointed parts.
struct JointedBody {
    engine::GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    std::vector<engine::Rigidbody*> parts;  // pelvis, chest, head, arms, legs
};

class LevelGeometry {
public:
    // A box around `center` (world) of full `size`, turned by `rotation`.
    static engine::GameObject* StaticBox(const std::string& name, const engine::Vector3& center,
                                         const engine::Vector3& size, const engine::Quaternion& rotation,
                                         int layer, const PieceLook& look, engine::Transform* parent = nullptr);
    // Triangles in the object's space (three indices each); a face is upward when
    // cross(b - a, c - a) points up.
    static engine::GameObject* StaticMesh(const std::string& name, const engine::Vector3& position,
                                          std::vector<engine::Vector3> vertices, std::vector<std::uint32_t> triangles,
                                          int layer, const PieceLook& look, engine::Transform* parent = nullptr);
    // Ground of `width` by `depth` around `center` (x, z), one unit thick, top at y = 0, walkable.
    static engine::GameObject* Ground(const engine::Vector3& center, float width, float depth,
                                      engine::Transform* parent = nullptr);
    // A wall on the "Wall" layer standing on y = 0 (its centre at half its height).
    static engine::GameObject* Wall(const std::string& name, const engine::Vector3& foot, const engine::Vector3& size,
                                    engine::Transform* parent = nullptr);

    // Closes a trench that runs along x at `z` from `fromX` to `toX`, 2.2 above its floor at
    // y = 0 and `halfWidth` out from the line of its points: earth banks on both long sides
    // and "Wall" colliders at both ends. Anything flying level along the trench meets one.
    static constexpr float kTrenchWallHeight = 2.2f;
    static std::vector<engine::GameObject*> TrenchWalls(const std::string& name, float fromX, float toX, float z,
                                                        float halfWidth, engine::Transform* parent = nullptr);

    // Dynamic props: a body with a box or an upright capsule.
    static engine::Rigidbody* DynamicBox(const std::string& name, const engine::Vector3& center,
                                         const engine::Vector3& size, float mass, int layer,
                                         const engine::Color& color, engine::Transform* parent = nullptr);
    static engine::Rigidbody* DynamicCapsule(const std::string& name, const engine::Vector3& center, float radius,
                                             float height, float mass, int layer, const engine::Color& color,
                                             engine::Transform* parent = nullptr);

    // A personage standing with its feet at `feet`: a kinematic root on "MainCharacterLayer"
    // with its capsule, and seven parts joined with limits, kinematic with their colliders
    // off, colliding neither with each other nor with the root.
    static JointedBody Personage(const std::string& name, const engine::Vector3& feet, const engine::Color& color,
                                 engine::Transform* parent = nullptr);
};

}  // namespace qel
