#pragma once
// The chest panel of the battle window: wins towards the next chest, a shaking chest and a
// mark while one waits; a tap claims the oldest chest and deals its cards.
#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "ui/windows/WindowType.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class ShowableComponent;

class OneThreeRewardPanel : public engine::Component {
public:
    static constexpr const char* kProgressFormat = "{0} <color=#ffffff>/ {1}</color>";

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> progressBar;  // a filled image
    engine::Ref<engine::Image> chestImage;
    engine::Ref<ShowableComponent> notificationMark;

    void Start() override;
    void OnDestroy() override;

    void UpdatePanel();
    void OnButtonClick();
    void OnOpenWindow(WindowType type);
    void OnCloseWindow(WindowType type);
    void PlayAnim();
    void StopAnim();
    bool IsAnimating() const;

private:
    engine::Sequence anim_;
};

}  // namespace qel
