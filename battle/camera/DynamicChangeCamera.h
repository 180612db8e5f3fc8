#pragma once
// Switches between the menu camera and the battle camera: the menu camera until a battle
// starts, the battle camera while it runs, the menu camera again once it finishes.
#include "engine/Object.h"

namespace engine {
class Camera;
}

namespace qel {

class DynamicChangeCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Camera> gameCamera;

    void Awake() override;
    void OnDestroy() override;

private:
    void Show(bool battle);
};

}  // namespace qel
