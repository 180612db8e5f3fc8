/*
 * Builds the six unit shapes as indexed triangle meshes and hands them out by const reference. The
 * first call to Primitive runs Build for each type; later calls only index the finished array.
 * Quad and AppendSideBand append to a mesh that may already hold vertices, so they offset their
 * indices by the vertex count found on entry. Positions and normals must grow in step, since one
 * index addresses both.
 */
#include "engine/render/Mesh.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>

namespace engine::render {
namespace {
constexpr int kSlices = 24;
// Keep this even: Rounded takes row kStacks / 2 as the equator, here row 6 at phi = pi / 2.
constexpr int kStacks = 12;

// c is the centre and u, v are half edges, so two half edges of length 0.5 give a 1 by 1 square.
// The winding follows u and v alone; n is stored as given and doesn't turn the triangles.
void Quad(MeshData& m, Vector3 c, Vector3 u, Vector3 v, Vector3 n) {
    auto base = static_cast<std::uint32_t>(m.positions.size());
    for (Vector3 p : {c - u - v, c + u - v, c + u + v, c - u + v}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    Quad(m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
    Quad(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0}, {-1, 0, 0});
    Quad(m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
    Quad(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h}, {0, -1, 0});
    Quad(m, {0, 0, h}, {h, 0, 0}, {0, h, 0}, {0, 0, 1});
    Quad(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
    return m;
}

// A sphere of radius r split at its equator and pulled apart by `stretch`, which makes
// the capsule; stretch 0 is the plain sphere.
// A straight band of a round body: ring normals pushed out by the radius, halfHeight up and
// down (capsule middles and cylinder sides).
void AppendSideBand(MeshData& m, const std::vector<Vector3>& ringNormals, float r, float halfHeight) {
    // The caller repeats the first ring normal as the last entry, or the band stays open by one
    // quad; 25 entries give 24 quads.
    auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const Vector3& n : ringNormals) {
        m.positions.push_back(n * r + Vector3(0, halfHeight, 0));
        m.normals.push_back(n);
        m.positions.push_back(n * r - Vector3(0, halfHeight, 0));
        m.normals.push_back(n);
    }
    // Writing j + 1 on the left keeps an empty ring from wrapping an unsigned size - 1.
    for (std::uint32_t j = 0; j + 1 < ringNormals.size(); ++j) {
        std::uint32_t a = base + j * 2;
        for (std::uint32_t k : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) m.indices.push_back(k);
    }
}

MeshData Rounded(float r, float stretch) {
    MeshData m;
    for (int i = 0; i <= kStacks; ++i) {
        float phi = glm::pi<float>() * static_cast<float>(i) / kStacks;  // 0 top .. pi bottom
        float y = std::cos(phi), ring = std::sin(phi);
        // The equator row moves up with the top half. With r and stretch both 0.5 the poles land
        // at y = 1 and -1, so the capsule is 2 tall.
        float shift = (i <= kStacks / 2) ? stretch : -stretch;
        for (int j = 0; j <= kSlices; ++j) {
            float th = glm::two_pi<float>() * static_cast<float>(j) / kSlices;
            Vector3 n(ring * std::cos(th), y, ring * std::sin(th));
            m.positions.push_back(n * r + Vector3(0, shift, 0));
            m.normals.push_back(n);
        }
    }
    const std::uint32_t row = kSlices + 1;
    for (std::uint32_t i = 0; i < kStacks; ++i)
        for (std::uint32_t j = 0; j < kSlices; ++j) {
            std::uint32_t a = i * row + j, b = a + row;
            // At each pole a whole row shares one point, so one of the two triangles in those
            // cells has no area.
            for (std::uint32_t k : {a, b, a + 1, a + 1, b, b + 1}) m.indices.push_back(k);
        }
    if (stretch > 0) {
        // The straight middle of the capsule between the two equator rings.
        std::uint32_t top = (kStacks / 2) * row;
        // Row 6 starts at vertex 150. The normals are copied out because AppendSideBand grows
        // m.normals, which could invalidate references into it.
        std::vector<Vector3> ring(m.normals.begin() + top, m.normals.begin() + top + kSlices + 1);
        AppendSideBand(m, ring, r, stretch);
    }
    return m;
}

MeshData Cylinder() {
    MeshData m;
    const float r = 0.5f, h = 1.0f;
    std::vector<Vector3> ring;
    for (int j = 0; j <= kSlices; ++j) {
        float th = glm::two_pi<float>() * static_cast<float>(j) / kSlices;
        ring.emplace_back(std::cos(th), 0, std::sin(th));
    }
    AppendSideBand(m, ring, r, h);
    for (float side : {1.0f, -1.0f}) {
        // Caps get vertices of their own, since the side vertices at the same rim carry outward
        // normals and the caps need vertical ones.
        auto centre = static_cast<std::uint32_t>(m.positions.size());
        m.positions.push_back({0, h * side, 0});
        m.normals.push_back({0, side, 0});
        for (int j = 0; j <= kSlices; ++j) {
            float th = glm::two_pi<float>() * static_cast<float>(j) / kSlices;
            m.positions.push_back({std::cos(th) * r, h * side, std::sin(th) * r});
            m.normals.push_back({0, side, 0});
        }
        for (std::uint32_t j = 0; j < kSlices; ++j)
            for (std::uint32_t k : {centre, centre + 1 + j, centre + 2 + j}) m.indices.push_back(k);
    }
    return m;
}

MeshData Build(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Box: return Box();
        case PrimitiveType::Sphere: return Rounded(0.5f, 0.0f);
        case PrimitiveType::Capsule: return Rounded(0.5f, 0.5f);
        case PrimitiveType::Cylinder: return Cylinder();
        case PrimitiveType::Plane: {
            MeshData m;
            Quad(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 1, 0});
            return m;
        }
        case PrimitiveType::Quad: {
            MeshData m;
            Quad(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
            return m;
        }
    }
    // Reached only by a value outside the enum.
    return Box();
}
}  // namespace

const MeshData& Primitive(PrimitiveType type) {
    // The order here must match PrimitiveType, because the enum value is used as the index; an
    // out-of-range value falls back to slot 0, the box.
    static const std::array<MeshData, 6> meshes = {Build(PrimitiveType::Box), Build(PrimitiveType::Sphere),
                                                   Build(PrimitiveType::Capsule), Build(PrimitiveType::Cylinder),
                                                   Build(PrimitiveType::Plane), Build(PrimitiveType::Quad)};
    auto i = static_cast<std::size_t>(type);
    return meshes[i < meshes.size() ? i : 0];
}

}  // namespace engine::render
