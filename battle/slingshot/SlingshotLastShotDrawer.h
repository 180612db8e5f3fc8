#pragma once
// The marker of the last shot thrown from the same trench point: its distance and where
// it came down. The dot fields are kept, but no dots are drawn for it.
#include "engine/Object.h"

#include <string>
#include <vector>

namespace engine {
class TextMesh;
}

namespace qel {

class SlingshotLastShotDrawer : public engine::Component {
public:
    static constexpr float kMarkerLocalY = -7;

    // Scene values.
    std::string spherePrefab;
    engine::Ref<engine::Transform> pointTr;
    engine::Ref<engine::TextMesh> powerText;
    int sphereCount = 6;

    // An empty list clears the marker.
    void Init(const std::vector<engine::Vector3>& positions, float power, const engine::Vector3& explosivePoint);
    void Draw();
    void Cleanup();

    const std::vector<engine::Vector3>& LastPositions() const { return lastPositions_; }
    float LastPower() const { return lastPower_; }

    void Awake() override;

private:
    std::vector<engine::Vector3> lastPositions_;
    engine::Vector3 lastExplosivePoint_{0, 0, 0};
    float lastPower_ = 0;
};

}  // namespace qel
