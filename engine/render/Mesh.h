#pragma once
// Unit primitive meshes (positions, normals, triangles), built once and shared.
#include "engine/render/Renderers.h"

#include <cstdint>
#include <vector>

namespace engine::render {

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<std::uint32_t> indices;
};

const MeshData& Primitive(PrimitiveType type);

}  // namespace engine::render
