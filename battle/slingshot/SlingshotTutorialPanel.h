#pragma once
// The tutorial hand on the HUD: shows a new player how to pull, once, when a player's
// personage takes up its base shell, and stays away for the rest of the battle once the
// player has dragged.
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace qel {

class InGamePersonage;
class ShowableComponent;

class SlingshotTutorialPanel : public engine::Component {
public:
    static constexpr const char* kNotification = "TutorialHand";
    static constexpr float kNotificationTime = 2;

    // Scene references and values.
    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::RectTransform> handImage;
    float handMoveDistance = 50;
    float handMoveDuration = 0.5f;

    void OnStartLevel();
    void OnStartDrag(engine::Vector2 pos);
    void OnSetModePersonage(InGamePersonage* personage);
    void OnTurnStart(InGamePersonage* personage);
    void OnFinishLevel() {}
    static bool IsPlayerTurn(InGamePersonage* personage);
    void Show();
    void Hide();

    bool AlreadyShow() const { return alreadyShow_; }
    bool AlreadyHide() const { return alreadyHide_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void PlayAnim();
    void StopAnim();

    engine::Vector3 handStartPos_{0, 0, 0};
    engine::Tween handTween_;
    bool alreadyHide_ = false;
    bool alreadyShow_ = false;
};

}  // namespace qel
