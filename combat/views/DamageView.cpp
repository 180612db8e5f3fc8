/*
 * Plays one floating number per StartAnimation call. Since the object comes from a pool, the call
 * first resets what an earlier use left behind. A short fade-in then runs beside a sequence that
 * grows the text and afterwards lifts and fades it, and the end of the sequence gives the object
 * back.
 */
#include "combat/views/DamageView.h"

#include "core/pool/PrefabsManager.h"
#include "engine/Random.h"
#include "engine/render/Renderers.h"
#include "engine/tween/Tween.h"

#include <cstdlib>
#include <string>

namespace qel {

// Replaces the default height of 3 with a random one, drawn once and kept for later animations.
void DamageView::Awake() { upOffset = engine::Vector3(0, engine::Random::Range(4.0f, 5.0f), 0); }

engine::Color DamageView::ColorFor(int count, bool isCrit, DamageType damageType) const {
    engine::Color c;
    // A critical hit outranks the damage type. From 0 up isCrit has no effect, and any type but
    // None takes the magic colour.
    if (count < 0)
        c = isCrit ? critDamageColor : damageType == DamageType::Magic ? magicDamageColor : physicDamageColor;
    else
        c = damageType == DamageType::None ? healColor : magicDamageColor;
    c.a = 1;
    return c;
}

void DamageView::StartAnimation(int count, engine::Vector3 position, bool isCrit, DamageType damageType) {
    auto* t = transform();
    t->setLocalScale({1, 1, 1});
    t->setPosition(position + upOffset);
    auto* text = countText.get();
    // Tweens of an earlier use would go on writing alpha and scale, and their completion could
    // release the object in the middle of the new run.
    fadeIn_.Kill();
    sequence_.Kill();
    // A change of 0 is shown as 1, in the colours of a positive count.
    if (count == 0) count = 1;
    if (text) {
        text->text = std::to_string(std::abs(count));
        text->textColor = ColorFor(count, isCrit, damageType);
        text->textColor.a = 0;
        text->fontSize = isCrit ? kCritFontSize : kFontSize;
        text->transform()->setLocalScale({1, 1, 1});
        fadeIn_ = engine::Tweens::To(
            text, [text] { return text->textColor.a; }, [text](float a) { text->textColor.a = a; }, 1.0f, 0.1f);
    }
    StartCoroutine(Ordering(this));

    const float startY = t->position().y;
    auto seq = engine::Tweens::Sequence();
    sequence_ = seq;
    if (text) seq.Append(engine::DOScale(text->transform(), endScale, scaleUpDuration).SetEase(engine::Ease::Linear));
    // With the default durations the text grows until 0.1 s, is faded out by 0.7 s, and the rise
    // ends at 1.1 s, which is when the object is released.
    seq.Append(engine::DOMoveY(t, startY + moveUpOffset.y, moveUpDuration).SetEase(engine::Ease::Linear));
    if (text)
        seq.Join(engine::Tweens::To(
                     text, [text] { return text->textColor.a; }, [text](float a) { text->textColor.a = a; }, 0.0f,
                     fadeDuration)
                     .SetEase(engine::Ease::Linear));
    engine::Ref<DamageView> self(this);
    seq.SetLink(gameObject()).OnComplete([self] {
        if (auto* v = self.get()) {
            v->StopAllCoroutines();
            PrefabsManager::Destroy(v->gameObject(), 0);
        }
    });
}

engine::Routine DamageView::Ordering(DamageView* self) {
    // The sibling index is read a frame later, and a later sibling gets the higher sorting order.
    co_await engine::NextFrame();
    if (auto* text = self->countText.get()) text->sortingOrder = self->transform()->GetSiblingIndex();
}

}  // namespace qel
