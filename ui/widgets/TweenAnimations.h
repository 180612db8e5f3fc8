#pragma once
// Small tween widgets of the interface: idle bounces, glows, levitation, pumps, counters,
// staggered pop-ins and delayed fades. They carry no game rules; windows call them or the
// scene starts them from their first frame.
#include "core/delay/DelayCallManager.h"
#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace qel {

// Endless idle bounce of a button: up by 0.1, a quick squash, then a pause.
class ButtonIdleAnimation : public engine::Component {
public:
    float intervalTime = 10;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StartAnim();
    void StopAnim();

    engine::Vector3 startScale() const { return startScale_; }
    const engine::Sequence& sequence() const { return s_; }

private:
    engine::Vector3 startScale_{1, 1, 1};
    engine::Sequence s_;
};

class ImageGlowAnimation : public engine::Component {
public:
    engine::Ref<engine::Image> image;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence s_;
};

class LevitationAnimation : public engine::Component {
public:
    int delay = 0;  // kept for the scene data, never read

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Vector2 startPos() const { return startPos_; }

private:
    engine::Vector2 startPos_{0, 0};
    engine::Sequence s_;
};

class TapToContinueScaleAnim : public engine::Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

// The short scale bounce of a changed number.
class PlayTransformPumpAnim : public engine::Component {
public:
    void Awake() override;
    void PlayPumpAnim();
    void ResetItem();

    engine::Vector3 startScale() const { return startScale_; }

private:
    engine::Vector3 startScale_{1, 1, 1};
};

class CountIncreaseTextAnim : public engine::Component {
public:
    engine::Ref<engine::Text> text;

    void Start() override;
    void PlayAnim(int fromValue, int toValue, float duration);
};

class PlayGlowItemComponent : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void PlayGlowAnim();
    void PlayAndStopGlowAnim();
    void StopGlowAnim();
};

class PlayRotateItemComponent : public engine::Component {
public:
    engine::Vector3 rotationAxis{1, 0, 0};
    float rotationSpeed = 1;  // seconds per turn

    void PlayAnim();
    void StopAnim();
};

class StarsAnimationRandom : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Color highlightColor{1, 1, 0.85f, 1};
    engine::Color baseColor{1, 1, 1, 0.3f};
    float minDuration = 1.2f;
    float maxDuration = 2.4f;
    float minDelayStart = 0;
    float maxDelayStart = 0.5f;
    float animationSpeedMultiplier = 1;
    float scalePulseAmount = 0.15f;

    void Awake() override;
    void PlayAnim();
    void StopAnim();

    std::size_t runningTweenCount() const { return runningTweens_.size(); }

private:
    void ResetStar(engine::Image* star) const;
    std::vector<engine::Tween> runningTweens_;
};

class CardItemLevitationAnim : public engine::Component {
public:
    float amplitude = 5;
    float duration = 1.5f;
    float delayRandomRange = 0.3f;
    float rotationAngle = 2.5f;
    float rotationDuration = 2;

    void PlayAnim();
    void StopAnim();
    void ResetPos();

private:
    engine::Vector3 startPos_{0, 0, 0};
    engine::Vector3 startRot_{0, 0, 0};
    engine::Tween levitateTween_;
    engine::Tween rotateTween_;
};

class ScrollingBackAnim : public engine::Component {
public:
    engine::Ref<engine::RawImage> backImage;
    float scrollSpeed = 0.1f;
    engine::Vector2 scrollDirection{1, -1};  // kept for the scene data, never read
    engine::Vector2 offset{0, 0};

    void PlayAnim();
    void StopAnim();
    bool IsScrolling() const { return scrollTween_.IsPlaying(); }

private:
    engine::Tween scrollTween_;
};

class ShowOneByOneItem : public engine::Component {
public:
    float delay = 0;  // kept for the scene data, never read
    engine::Event<> OnShow;
    engine::Event<> OnHide;

    void Show();
    void Hide();
    void Initialization() {}
};

// Pops a list of containers in one after another.
class ShowOneByOneAnim : public engine::Component {
public:
    std::vector<engine::Ref<ShowOneByOneItem>> containers;
    float delay = 0.1f;
    bool skipAnim = false;

    void Start() override;
    void Reset();
    void FillItems(const std::vector<ShowOneByOneItem*>& items);
    void FillItem(ShowOneByOneItem* item);
    void Show();
    void Hide();
};

class ShowWorldElements : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> containers;
    engine::Vector3 scaleFrom{0, 0, 0};
    engine::Vector3 scaleTo{1, 1, 1};
    bool alwaysShow = false;

    void Show();
    void Hide();
};

// Fades a panel in after a delay; input comes back 0.7 s after Show.
class DelayShow : public engine::Component {
public:
    static constexpr float kInputDelay = 0.7f;

    float delayTime = 0;

    void Awake() override;
    void OnDestroy() override;
    void Show();
    void Hide();

    engine::CanvasGroup* canvasGroup() const { return canvasGroup_.get(); }

private:
    void CancelInputCall();
    engine::Ref<engine::CanvasGroup> canvasGroup_;
    DelayCallManager::DelayCallData inputCall_;
};

}  // namespace qel
