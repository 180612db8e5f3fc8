#pragma once
// A mark on the map that shows how far a throw from the aiming personage reaches towards it.
#include "engine/Object.h"

namespace engine {
class TextMesh;
}

namespace qel {

class SlingshotMapMark : public engine::Component {
public:
    // Scene values.
    engine::Ref<engine::TextMesh> markTest;
    engine::Ref<engine::Transform> tr;
    engine::Ref<engine::Transform> heightPoint;
    float heightOffsetFactor = 0.5f;

    engine::Transform* Point() const { return heightPoint.get(); }
    // Whole feet: ceil(distance x 2), then "ft".
    void Draw(float distance);
    void Show();
    void Hide();

    void OnDestroy() override;
};

}  // namespace qel
