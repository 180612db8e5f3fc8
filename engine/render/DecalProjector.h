#pragma once
// A mark laid on the surface below an object (a mine's ground mark): a quad of `size` in
// `color`, its opacity scaled by `fadeFactor`, placed where a ray down the projector's own
// -up axis meets a collider within size.z, facing out of that surface. With nothing below
// it lies at the projector itself, facing its up axis.
#include "engine/Color.h"
#include "engine/Object.h"

namespace engine {

class DecalProjector : public Component {
public:
    Vector3 size{1, 1, 1};  // width, length, and how far down it reaches
    Color color{1, 0.2f, 0.1f, 1};
    float fadeFactor = 1;   // 0 invisible .. 1 the colour's own opacity

    float FadeFactor() const { return fadeFactor; }
    void setFadeFactor(float f) { fadeFactor = f; }

    struct Placement {
        Vector3 center{0, 0, 0};
        Vector3 normal{0, 1, 0};
        bool onSurface = false;
    };
    // Where the quad lies now.
    Placement Place() const;
};

}  // namespace engine
