#pragma once
// What the player sees of a pull: a stretched sprite and a line from the drag anchor to the
// finger, the predicted distance next to the anchor, and the range circle with its
// direction arrow. Driven by SlingshotDrag; it holds no rules of its own.
#include "engine/Color.h"
#include "engine/Object.h"

namespace engine {
class Camera;
class LineRenderer;
class Renderer;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace qel {

class SlingshotDragView : public engine::Component {
public:
    static constexpr engine::Color kGreen{0, 1, 0, 1};
    static constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color kRed{1, 0, 0, 1};

    // Scene values: the drag plane's height, which is also the camera depth of the 2D visuals.
    float dragHeight = 5;
    engine::Ref<engine::SpriteRenderer> dragSprite;
    engine::Ref<engine::LineRenderer> dragLineRenderer;
    engine::Ref<engine::TextMesh> powerText;
    engine::Ref<engine::Transform> circleSprite;
    engine::Ref<engine::Transform> arrowSprite;
    engine::Ref<engine::Renderer> lineRendererMaterial;
    float arrowRadius = 2.06f;

    float GetDragHeight() const { return dragHeight; }
    // The world point at camera depth `distance` lying on screen where worldPos does.
    engine::Vector3 WorldToScreenProjected(const engine::Vector3& worldPos, float distance) const;
    engine::Vector3 ScreenToWorldAtDistance(const engine::Vector3& screenPos, float distance) const;

    // Both follow the live pointer; their second argument is not read.
    void UpdateDragSprite(const engine::Vector3& throwPoint, const engine::Vector3& mousePos);
    void UpdateDragLine(const engine::Vector3& dragStartPos, const engine::Vector3& mousePosition);
    // power: the landing distance over 50; green to yellow to red.
    void UpdateLineRenderDistanceColor(float power);
    void UpdateDistanceText(const engine::Vector3& startDragPos, float distance);
    void UpdatePowerText(const engine::Vector3& throwPoint, int power);
    void ShowDragRadius(const engine::Vector3& dragStartPos, float distance, const engine::Vector3& throwDirection,
                        bool showDragRadius);
    void Show();
    void Hide();

    // Whole feet the distance text shows: ceil((distance + 0.9) x 2).
    static int DistanceFeet(float distance);
    static engine::Color DistanceColor(float power);

    void Awake() override;

private:
    engine::Camera* MainCamera() const;
    engine::Vector3 LivePointerAtDragDepth() const;
    void PlaceLabel(engine::TextMesh* text, const engine::Vector3& anchor) const;
    static bool DrawDragRadiusSwitch();

    mutable engine::Ref<engine::Camera> mainCamera_;
};

}  // namespace qel
