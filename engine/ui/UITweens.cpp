/*
 * Builds tweens for UI components by pairing a getter and a setter for one value and handing both
 * to Tweens::To. The public functions all go through Bound, which keys the tween by the component
 * and links it to the component's GameObject. The lambdas hold the raw component pointer, so that
 * link is what stops them from running after the object is gone.
 */
#include "engine/ui/UITweens.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
template <class C, class G, class S, class V>
Tween Bound(C* c, G get, S set, V end, float duration) {
    // A null component gives an empty Tween. The callers' lambdas only capture the pointer, so
    // nothing has dereferenced it before this check.
    if (!c) return Tween();
    return Tweens::To(static_cast<const Object*>(c), std::move(get), std::move(set), end, duration)
        .SetLink(c->gameObject());
}
}  // namespace

Tween DOFade(CanvasGroup* g, float endAlpha, float duration) {
    return Bound(
        g, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, endAlpha, duration);
}

Tween DOColor(Graphic* g, Color end, float duration) {
    return Bound(
        g, [g] { return g->color; }, [g](Color v) { g->color = v; }, end, duration);
}

Tween DOFade(Graphic* g, float endAlpha, float duration) {
    return Bound(
        g, [g] { return g->color.a; }, [g](float v) { g->color.a = v; }, endAlpha, duration);
}

Tween DOFillAmount(Image* image, float end, float duration) {
    return Bound(
        image, [image] { return image->fillAmount(); }, [image](float v) { image->setFillAmount(v); },
        std::clamp(end, 0.0f, 1.0f), duration);
}

Tween DOValue(Slider* slider, float end, float duration, bool snapping) {
    return Bound(
        slider, [slider] { return slider->value(); },
        [slider, snapping](float v) { slider->setValue(snapping ? std::nearbyint(v) : v); }, end, duration);
}

Tween DONormalizedPos(ScrollRect* s, Vector2 end, float duration) {
    return Bound(
        s, [s] { return s->normalizedPosition(); }, [s](Vector2 v) { s->setNormalizedPosition(v); }, end, duration);
}
Tween DOHorizontalNormalizedPos(ScrollRect* s, float end, float duration) {
    return Bound(
        s, [s] { return s->horizontalNormalizedPosition(); }, [s](float v) { s->setHorizontalNormalizedPosition(v); },
        end, duration);
}
Tween DOVerticalNormalizedPos(ScrollRect* s, float end, float duration) {
    return Bound(
        s, [s] { return s->verticalNormalizedPosition(); }, [s](float v) { s->setVerticalNormalizedPosition(v); },
        end, duration);
}

}  // namespace engine
