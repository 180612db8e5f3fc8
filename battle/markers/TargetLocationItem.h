#pragma once
// One off-screen marker: while its target is out of view it sits on the edge of the inner
// rectangle of the screen in the target's direction, its arrow turned that way and its size
// shrinking with distance; it fades out once the target is in view. The manager chooses
// which markers are active.
#include "core/data/ManagerRecords.h"
#include "engine/Color.h"
#include "engine/Object.h"

#include <string>

namespace engine {
class Camera;
class CanvasGroup;
class Image;
}  // namespace engine

namespace qel {

class ShowableComponent;

class TargetLocationItem : public engine::Component {
public:
    static constexpr float FadeOutDuration = 0.25f;

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> borderImage;
    engine::Ref<engine::Image> rotateImage;
    engine::Ref<engine::CanvasGroup> glowImage;
    engine::Ref<ShowableComponent> showable;
    ::qel::TargetLocationType TargetLocationType = ::qel::TargetLocationType::Quest;
    std::string itemId;
    engine::Ref<engine::GameObject> targetObject;
    // Distances are measured from it; nothing sets it yet.
    engine::Ref<engine::GameObject> playerObject;
    engine::Ref<engine::Camera> mainCamera;
    float screenBoundsOffset = 0.875f;
    engine::Vector3 sreenCenter{0, 0, 0};
    engine::Vector3 screenBounds{0, 0, 0};
    bool isActive = false;

    void Init(const std::string& id, ::qel::TargetLocationType type, const std::string& icon, engine::GameObject* target,
              engine::Color iconColor, engine::Color borderColor);
    void SetTargetObject(engine::GameObject* target) { targetObject = target; }
    void SetActive();
    void SetUnactive();
    void UpdatePosition();
    // From the player object to the target; 0, logged, without either.
    float GetDistance() const;
    // The target's viewport point inside (offset, 1 - offset) on both axes and in front.
    bool IsVisibleInCamera(float screenOffset) const;
    // The screen's centre and the inner rectangle, from the screen's size now.
    void SetupPositions();
    void PunchItem(int loops);
    engine::Camera* GetMainCamera() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void FadeOut();
};

}  // namespace qel
