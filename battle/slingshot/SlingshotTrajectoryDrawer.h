#pragma once
// The row of dots along the throw's horizontal direction, coloured by the predicted
// landing distance. The dots are made once; an update only moves and recolours them.
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/render/Renderers.h"

#include <string>
#include <vector>

namespace qel {

class SlingshotTrajectoryDrawer : public engine::Component {
public:
    static constexpr float kMinThrowDistance = 10.5f;
    static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

    // Scene values.
    float length = 15;
    float angle = 15;  // degrees below the horizontal
    float offset = 0.5f;
    std::string spherePrefab;  // template of one dot
    int sphereCount = 6;
    std::string lowPowerMaterial;
    std::string highPowerMaterial;

    void Draw(const engine::Vector3& startPosition, const engine::Vector3& force);
    // power: the landing distance. Below the throw threshold the dots take the low-power
    // material; otherwise the high-power one, coloured by distance.
    void UpdateColor(float power);
    void Hide();
    // Every dot's world position in list order, active or not.
    std::vector<engine::Vector3> GetPositions() const;

    static engine::Color DistanceColor(float power);
    const std::vector<engine::Ref<engine::GameObject>>& Spheres() const { return spheres_; }

    void Awake() override;

private:
    std::vector<engine::Ref<engine::GameObject>> spheres_;
    std::vector<engine::Ref<engine::Renderer>> renderers_;
    // Fetched once, so an update copies into each dot's own material and creates nothing.
    engine::Material low_, high_;
};

}  // namespace qel
