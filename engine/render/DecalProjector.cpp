#include "engine/render/DecalProjector.h"

#include "engine/World.h"
#include "engine/physics/Physics.h"

#include <glm/glm.hpp>

namespace engine {

DecalProjector::Placement DecalProjector::Place() const {
    Placement out;
    const Vector3 up = glm::normalize(transform()->up());
    out.center = transform()->position();
    out.normal = up;
    RaycastHit hit;
    // Started a little above, so a mark resting on the surface still finds it.
    const float lift = 0.05f;
    if (Physics::Raycast(out.center + up * lift, -up, hit, size.z + lift)) {
        // Lifted off the surface by a hair so it does not flicker into it.
        out.center = hit.point + hit.normal * 0.01f;
        out.normal = hit.normal;
        out.onSurface = true;
    }
    return out;
}

}  // namespace engine
