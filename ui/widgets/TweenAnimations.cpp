/*
 * Small looping and one-shot animations for interface and world objects, driven by engine tweens.
 * The idle loops restart a sequence made of one tween and a pause, and that tween's completion
 * starts a separate follow-up sequence that plays during the pause. One-shot effects mostly kill
 * the tweens on their target before adding new ones, so a repeated call replaces the running
 * effect. Several components remember a rest pose and return to it, which means the pose must be
 * captured before they play.
 */
#include "ui/widgets/TweenAnimations.h"

#include "engine/Random.h"
#include "engine/ui/UI.h"

#include <string>

namespace qel {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using engine::Vector3;

namespace {
// Two unscaled linear steps run outside the looping sequences, one after the other.
engine::Sequence Unscaled(engine::Transform* target) {
    // Setting the target lets Tweens::Kill(target) stop the whole sequence, which the show, hide
    // and pump animations rely on.
    return Tweens::Sequence().SetTarget(target).SetUpdate(true);
}
}  // namespace

// ---------------------------------------------------------------- ButtonIdleAnimation

void ButtonIdleAnimation::Awake() { startScale_ = transform()->localScale(); }

void ButtonIdleAnimation::Start() {
    // StartAnim calls this as well and may do so before the engine does; the guard keeps a second
    // loop from being built on the same transform.
    if (s_) return;
    auto* t = transform();
    const Vector3 start = startScale_;
    // With a start scale of 1 the button grows to 1.1 in 0.25 s, dips to 0.8 and returns to 1,
    // 0.15 s each. The last two steps take 0.3 s out of intervalTime, so a shorter interval would
    // have the restarted loop and the follow-up both writing the scale.
    auto up = engine::DOScale(t, start.x + 0.1f, 0.25f).SetEase(Ease::Linear).OnComplete([t, start] {
        Unscaled(t)
            .Append(engine::DOScale(t, start.x - 0.2f, 0.15f).SetEase(Ease::Linear))
            .Append(engine::DOScale(t, start, 0.15f).SetEase(Ease::Linear));
    });
    s_ = Tweens::Sequence();
    // The link ties the endless loop to this component's lifetime.
    s_.Append(up).AppendInterval(intervalTime).SetLoops(-1, LoopType::Restart).SetLink(this);
}

void ButtonIdleAnimation::OnDestroy() { s_.Kill(); }

void ButtonIdleAnimation::StartAnim() {
    Start();
    // StopAnim can freeze the button in the middle of a pulse, so the scale is put back before the
    // loop restarts.
    transform()->setLocalScale(startScale_);
    s_.Restart(true);
}

// Pausing keeps the sequence for StartAnim to restart; the scale is not reset here.
void ButtonIdleAnimation::StopAnim() { s_.Pause(); }

// ---------------------------------------------------------------- ImageGlowAnimation

void ImageGlowAnimation::Start() {
    auto* img = image.get();
    if (!img) return;
    engine::Ref<engine::Image> ref(img);
    // Alpha first goes to 0.28, then the follow-up dips to 0.1 and comes back within 1 s, which
    // fits into the 2 s pause.
    auto fade = engine::DOFade(img, 0.28f, 0.75f).SetEase(Ease::Linear).OnComplete([ref] {
        // The image can be destroyed while the fade runs, so the reference is tested again before
        // new tweens are put on it.
        if (!ref) return;
        Tweens::Sequence()
            .SetTarget(ref.get())
            .SetUpdate(true)
            .Append(engine::DOFade(ref.get(), 0.1f, 0.5f).SetEase(Ease::Linear))
            .Append(engine::DOFade(ref.get(), 0.28f, 0.5f).SetEase(Ease::Linear));
    });
    s_ = Tweens::Sequence();
    s_.Append(fade).AppendInterval(2).SetLoops(-1, LoopType::Restart).SetLink(this);
}

void ImageGlowAnimation::OnDestroy() { s_.Kill(); }

// ---------------------------------------------------------------- LevitationAnimation

void LevitationAnimation::Awake() { startPos_ = engine::RectOf(this)->anchoredPosition(); }

void LevitationAnimation::Start() {
    auto* t = transform();
    const float y = startPos_.y;
    // This step only brings the object to its rest height; the rise by 30 units and the return
    // come from the follow-up sequence.
    auto move = engine::DOLocalMoveY(t, y, 1.25f).SetEase(Ease::Linear).OnComplete([t, y] {
        Unscaled(t)
            .Append(engine::DOLocalMoveY(t, y + 30, 1.5f).SetEase(Ease::Linear))
            .Append(engine::DOLocalMoveY(t, y, 1.75f).SetEase(Ease::Linear));
    });
    s_ = Tweens::Sequence();
    s_.Append(move).AppendInterval(3).SetLoops(-1, LoopType::Restart).SetLink(this);
}

void LevitationAnimation::OnDestroy() { s_.Kill(); }

// ---------------------------------------------------------------- TapToContinueScaleAnim

void TapToContinueScaleAnim::Start() {
    // Yoyo runs every second loop backwards, so the scale swings between its starting value and
    // 1.075 without a jump.
    engine::DOScale(transform(), 1.075f, 0.75f)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true);
}

// Addresses the loop through its target, so no handle is stored. Before Start has created the loop
// there is nothing to resume.
void TapToContinueScaleAnim::OnEnable() { Tweens::Play(transform()); }

void TapToContinueScaleAnim::OnDisable() { Tweens::Pause(transform()); }

// ---------------------------------------------------------------- PlayTransformPumpAnim

void PlayTransformPumpAnim::Awake() { startScale_ = transform()->localScale(); }

void PlayTransformPumpAnim::PlayPumpAnim() {
    auto* t = transform();
    // A pump that interrupts another would otherwise begin from a half-grown scale; killing and
    // resetting makes each one start from rest.
    Tweens::Kill(t);
    t->setLocalScale(startScale_);
    // The peak is an absolute scale of 1.2, not a multiple of startScale_; the second step returns
    // to the stored scale.
    Unscaled(t)
        .Append(engine::DOScale(t, 1.2f, 0.3f).SetEase(Ease::Linear))
        .Append(engine::DOScale(t, startScale_, 0.15f).SetEase(Ease::Linear));
}

void PlayTransformPumpAnim::ResetItem() {
    Tweens::Kill(transform());
    transform()->setLocalScale(startScale_);
}

// ---------------------------------------------------------------- CountIncreaseTextAnim

void CountIncreaseTextAnim::Start() {
    if (!text) text = GetComponent<engine::Text>();
}

void CountIncreaseTextAnim::PlayAnim(int fromValue, int toValue, float duration) {
    // Repeats the lookup from Start because PlayAnim may be called earlier. A text assigned
    // beforehand is kept.
    if (!text) text = GetComponent<engine::Text>();
    engine::Ref<engine::Text> out = text;
    Tweens::To(
        this, [fromValue] { return fromValue; },
        [out](int v) {
            // The tween is bound to this component, not to the text, so the setter checks that the
            // text still exists.
            if (auto* t = out.get()) t->text = std::to_string(v);
        },
        toValue, duration)
        .SetEase(Ease::OutQuad);
}

// ---------------------------------------------------------------- PlayGlowItemComponent

void PlayGlowItemComponent::PlayGlowAnim() {
    auto* g = canvasGroup.get();
    if (!g) return;
    Tweens::Kill(g);
    // The endless yoyo swings between the alpha it starts from and 1, so starting at 0 gives the
    // full range.
    g->alpha = 0;
    engine::DOFade(g, 1, 0.3f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
}

void PlayGlowItemComponent::PlayAndStopGlowAnim() {
    auto* g = canvasGroup.get();
    if (!g) return;
    Tweens::Kill(g);
    engine::Ref<PlayGlowItemComponent> self(this);
    // Twenty yoyo loops are ten rises and ten falls, 6 s in all, and end at the alpha they began
    // with. Alpha is not reset first, so a start at 0.5 ends at 0.5 and StopGlowAnim then fades
    // out the rest.
    engine::DOFade(g, 1, 0.3f).SetEase(Ease::InOutQuad).SetLoops(20, LoopType::Yoyo).OnComplete([self] {
        if (self) self->StopGlowAnim();
    });
}

void PlayGlowItemComponent::StopGlowAnim() {
    auto* g = canvasGroup.get();
    if (!g || g->alpha <= 0) return;
    Tweens::Kill(g);
    engine::DOFade(g, 0, 0.1f).SetEase(Ease::Linear).OnComplete([g] { g->alpha = 0; });
}

// ---------------------------------------------------------------- PlayRotateItemComponent

void PlayRotateItemComponent::PlayAnim() {
    auto* t = transform();
    Tweens::Kill(t);
    t->setLocalEulerAngles({0, 0, 0});
    // rotationSpeed is passed as the duration of one full turn, so a larger value spins more
    // slowly. FastBeyond360 allows the whole 360 degrees instead of the shortest way, and
    // Incremental continues each turn from the end of the last.
    engine::DOLocalRotate(t, rotationAxis * 360.0f, rotationSpeed, engine::RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
}

void PlayRotateItemComponent::StopAnim() { Tweens::Kill(transform()); }

// ---------------------------------------------------------------- StarsAnimationRandom

void StarsAnimationRandom::ResetStar(engine::Image* star) const {
    star->color = baseColor;
    star->transform()->setLocalScale({1, 1, 1});
}

void StarsAnimationRandom::Awake() {
    for (auto& s : stars)
        if (auto* star = s.get()) ResetStar(star);
}

void StarsAnimationRandom::PlayAnim() {
    // A filled list means the stars are already twinkling; StopAnim has to empty it before they
    // can be started again.
    if (!runningTweens_.empty()) return;
    for (auto& s : stars) {
        auto* star = s.get();
        if (!star) continue;
        ResetStar(star);
        // The multiplier stretches the duration: a drawn 1.5 s with a multiplier of 2 becomes 3 s,
        // so larger values are slower.
        const float d = engine::Random::Range(minDuration, maxDuration) * animationSpeedMultiplier;
        const float delay = engine::Random::Range(minDelayStart, maxDelayStart);
        // Colour and scale share the same duration and delay, so a star brightens and grows in
        // step while differing from its neighbours.
        runningTweens_.push_back(engine::DOColor(star, highlightColor, d)
                                     .SetEase(Ease::InOutSine)
                                     .SetLoops(-1, LoopType::Yoyo)
                                     .SetDelay(delay));
        runningTweens_.push_back(engine::DOScale(star->transform(), 1 + scalePulseAmount, d)
                                     .SetEase(Ease::InOutSine)
                                     .SetLoops(-1, LoopType::Yoyo)
                                     .SetDelay(delay));
    }
}

void StarsAnimationRandom::StopAnim() {
    for (auto& t : runningTweens_)
        if (t.IsActive()) t.Kill();
    runningTweens_.clear();
    // Killed tweens leave the stars in the middle of a cycle, so colour and scale are put back by
    // hand.
    for (auto& s : stars)
        if (auto* star = s.get()) ResetStar(star);
}

// ---------------------------------------------------------------- CardItemLevitationAnim

void CardItemLevitationAnim::PlayAnim() {
    auto* t = transform();
    // Stored before StopAnim, because StopAnim writes these fields back to the transform; in the
    // other order a first call would move the card to their initial values.
    startPos_ = t->localPosition();
    startRot_ = t->localEulerAngles();
    StopAnim();
    // Random delays and durations keep neighbouring cards from moving in unison. A duration of 2
    // becomes 1.8 to 2.2 s, so both configured durations must stay above 0.2.
    const float delay = engine::Random::Range(0.0f, delayRandomRange);
    const float durationJitter = engine::Random::Range(-0.2f, 0.2f);
    const float rotationDelay = engine::Random::Range(0.0f, 0.2f);
    const float rotationJitter = engine::Random::Range(-0.2f, 0.2f);
    const float angleJitter = engine::Random::Range(-0.5f, 0.5f);
    levitateTween_ = engine::DOLocalMoveY(t, startPos_.y + amplitude, duration + durationJitter)
                         .SetLoops(-1, LoopType::Yoyo)
                         .SetEase(Ease::InOutSine)
                         .SetDelay(delay);
    rotateTween_ = engine::DOLocalRotate(t, {0, 0, rotationAngle + angleJitter}, rotationDuration + rotationJitter)
                       .SetLoops(-1, LoopType::Yoyo)
                       .SetEase(Ease::InOutSine)
                       .SetDelay(delay + rotationDelay);
}

void CardItemLevitationAnim::StopAnim() {
    levitateTween_.Kill();
    rotateTween_.Kill();
    ResetPos();
}

void CardItemLevitationAnim::ResetPos() {
    transform()->setLocalPosition(startPos_);
    transform()->setLocalEulerAngles(startRot_);
}

// ---------------------------------------------------------------- ScrollingBackAnim

void ScrollingBackAnim::PlayAnim() {
    // A second call while scrolling would add another tween writing the same offset.
    if (scrollTween_.IsPlaying()) return;
    engine::Ref<ScrollingBackAnim> self(this);
    // From a zero offset each axis covers 100000 in 1000000 / scrollSpeed seconds, a tenth of
    // scrollSpeed per second: a speed of 2 gives 0.2. The speed must not be zero. The offset lives
    // in the component, so playing after a stop goes on from the same place.
    scrollTween_ = Tweens::To(
                       this, [self] { return self->offset; },
                       [self](engine::Vector2 v) {
                           self->offset = v;
                           if (auto* img = self->backImage.get())
                               img->uvRect = engine::Rect(v.x, v.y, img->uvRect.width, img->uvRect.height);
                       },
                       engine::Vector2(100000, 100000), 1000000.0f / scrollSpeed)
                       .SetEase(Ease::Linear)
                       .SetLoops(-1, LoopType::Restart);
}

void ScrollingBackAnim::StopAnim() {
    scrollTween_.Kill();
    scrollTween_ = engine::Tween();
}

// ---------------------------------------------------------------- ShowOneByOne

void ShowOneByOneItem::Show() { OnShow.Invoke(); }

void ShowOneByOneItem::Hide() { OnHide.Invoke(); }

void ShowOneByOneAnim::Start() {
    // With skipAnim the items keep their scale, since Show would not run to bring them back from
    // zero.
    if (!skipAnim) Reset();
}

void ShowOneByOneAnim::Reset() {
    for (auto& c : containers) {
        auto* item = c.get();
        if (!item) continue;
        Tweens::Kill(item->transform());
        item->transform()->setLocalScale({0, 0, 0});
    }
}

void ShowOneByOneAnim::FillItems(const std::vector<ShowOneByOneItem*>& items) {
    for (auto* item : items) FillItem(item);
}

// Appends without clearing or checking for duplicates, so filling twice with the same item gives
// it two entries.
void ShowOneByOneAnim::FillItem(ShowOneByOneItem* item) { containers.emplace_back(item); }

void ShowOneByOneAnim::Show() {
    if (skipAnim) return;
    Reset();
    // Delays count from one and follow the index: a delay of 0.1 starts the items at 0.1, 0.2 and
    // 0.3 s. An empty entry still uses up its turn.
    for (std::size_t i = 0; i < containers.size(); ++i) {
        auto* item = containers[i].get();
        if (!item) continue;
        auto* t = item->transform();
        engine::Ref<ShowOneByOneItem> ref(item);
        Unscaled(t)
            .Append(engine::DOScale(t, 1.2f, 0.3f).SetEase(Ease::Linear))
            .Append(engine::DOScale(t, 1.0f, 0.15f).SetEase(Ease::Linear))
            .AppendCallback([ref] {
                // OnShow fires once the item has settled at full size, not when its turn begins.
                if (ref) ref->OnShow.Invoke();
            })
            .SetDelay(delay * static_cast<float>(i + 1));
    }
}

void ShowOneByOneAnim::Hide() {
    if (skipAnim) return;
    for (auto& c : containers) {
        auto* item = c.get();
        if (!item) continue;
        auto* t = item->transform();
        Tweens::Kill(t);
        // Without a delay the items shrink together, after a short swell to 1.2.
        Unscaled(t)
            .Append(engine::DOScale(t, 1.2f, 0.15f).SetEase(Ease::Linear))
            .Append(engine::DOScale(t, 0.0f, 0.2f).SetEase(Ease::Linear))
            .AppendCallback([t] { t->setLocalScale({0, 0, 0}); });
    }
}

// ---------------------------------------------------------------- ShowWorldElements

void ShowWorldElements::Show() {
    for (auto& c : containers) {
        auto* go = c.get();
        if (!go) continue;
        // Objects marked alwaysShow keep their active state in both Show and Hide and only change
        // scale.
        if (!alwaysShow) go->SetActive(true);
        auto* t = go->transform();
        // Also cancels an unfinished Hide, whose last step would otherwise deactivate the object
        // just shown.
        Tweens::Kill(t);
        Unscaled(t)
            .Append(engine::DOScale(t, scaleTo * 1.2f, 0.3f).SetEase(Ease::Linear))
            .Append(engine::DOScale(t, scaleTo, 0.15f).SetEase(Ease::Linear));
    }
}

void ShowWorldElements::Hide() {
    for (auto& c : containers) {
        auto* go = c.get();
        if (!go) continue;
        auto* t = go->transform();
        Tweens::Kill(t);
        const bool keep = alwaysShow;
        Unscaled(t)
            .Append(engine::DOScale(t, scaleTo * 1.2f, 0.15f).SetEase(Ease::Linear))
            .Append(engine::DOScale(t, scaleFrom, 0.2f).SetEase(Ease::Linear))
            .AppendCallback([go, keep] {
                // Deactivated only after the shrink to scaleFrom, so the animation stays visible
                // to its end.
                if (!keep) go->SetActive(false);
            });
    }
}

// ---------------------------------------------------------------- DelayShow

void DelayShow::Awake() {
    auto* g = GetComponent<engine::CanvasGroup>();
    // The fade and the input switch both work through a CanvasGroup, so one is added when the
    // object has none. It starts invisible and lets taps through.
    if (!g) g = gameObject()->AddComponent<engine::CanvasGroup>();
    canvasGroup_ = g;
    g->blocksRaycasts = false;
    g->alpha = 0;
}

void DelayShow::OnDestroy() { CancelInputCall(); }

void DelayShow::CancelInputCall() {
    // Cancelling and then emptying the handle makes it possible to call this again with nothing
    // pending.
    inputCall_.Cancel();
    inputCall_ = DelayCallManager::DelayCallData();
}

void DelayShow::Show() {
    auto* g = canvasGroup_.get();
    if (!g) return;
    g->blocksRaycasts = false;
    Tweens::Kill(g);
    engine::DOFade(g, 1, 1).SetDelay(delayTime).SetUpdate(true);
    // Drops the switch of an earlier Show, which could otherwise turn input on too early for this
    // one.
    CancelInputCall();
    engine::Ref<DelayShow> self(this);
    // Input is switched on by its own timer, counted from Show and not from the end of the fade,
    // so changing delayTime does not move it.
    inputCall_ = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
        [self] {
            if (!self) return;
            // The call has fired, so its handle is dropped before a later cancel can use it.
            self->inputCall_ = DelayCallManager::DelayCallData();
            if (auto* group = self->canvasGroup_.get()) group->blocksRaycasts = true;
        },
        kInputDelay, false));
}

void DelayShow::Hide() {
    auto* g = canvasGroup_.get();
    if (!g) return;
    Tweens::Kill(g);
    engine::DOFade(g, 0, 0.2f).SetUpdate(true);
    // Input goes off at once, while the panel is still fading out for 0.2 s.
    g->blocksRaycasts = false;
    // A pending input switch would make the hidden panel swallow taps.
    CancelInputCall();
}

}  // namespace qel
