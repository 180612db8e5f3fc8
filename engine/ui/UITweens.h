#pragma once
// Tweens of UI values. Each is keyed by the component (Tweens::Kill(group) stops it)
// and dies with the component's object.
#include "engine/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class ScrollRect;
class Slider;

Tween DOFade(CanvasGroup* group, float endAlpha, float duration);
// Graphics cover images, raw images and texts.
Tween DOColor(Graphic* graphic, Color end, float duration);
Tween DOFade(Graphic* graphic, float endAlpha, float duration);
Tween DOFillAmount(Image* image, float end, float duration);
// Goes through the slider's value, so onValueChanged reports every step; `snapping`
// rounds each step to a whole number.
Tween DOValue(Slider* slider, float end, float duration, bool snapping = false);
Tween DONormalizedPos(ScrollRect* scroll, Vector2 end, float duration);
Tween DOHorizontalNormalizedPos(ScrollRect* scroll, float end, float duration);
Tween DOVerticalNormalizedPos(ScrollRect* scroll, float end, float duration);

}  // namespace engine
