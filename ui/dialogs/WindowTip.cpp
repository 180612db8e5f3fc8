/*
 * Shows a text bubble above a point, sized from the text's length alone, and schedules its
 * fade-out in the same call.
 */
#include "ui/dialogs/WindowTip.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/showable/ShowableComponent.h"

#include <cmath>

namespace qel {

void WindowTip::Awake() {
    if (!showable) showable = GetComponent<ShowableComponent>();
}

// Counts lead bytes only: a two-byte letter adds 1, a four-byte emoji adds 2.
int WindowTip::Utf16Length(const std::string& utf8) {
    int n = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        n += (c >= 0xF0) ? 2 : 1;          // four-byte sequences are surrogate pairs
    }
    return n;
}

engine::Vector2 WindowTip::BubbleSize(int n) {
    if (n < 10) return {320, 120};
    // Ten units give a width of 320 and twelve give 390, so the width grows from the short size
    // without a jump.
    if (n <= 12) return {35.0f * n - 350 + 320, 120};
    // nearbyint rounds halves to even in the default rounding mode.
    const float lines = std::nearbyint(static_cast<float>(n) / 12.0f);
    // 30 units give 30 / 12 = 2.5, rounded to 2, so the height is 120 + 60 * 2 = 240.
    return {320, 120 + 60 * lines};
}

void WindowTip::ShowTip(const std::string& text, engine::Vector3 position, float delay) {
    auto* s = showable.get();
    if (s) s->Hide(nullptr, kFadeDuration, 0);
    if (auto* rect = back.get()) {
        rect->transform()->setPosition(position + engine::Vector3(0, kRaise, 0));
        rect->setSizeDelta(BubbleSize(Utf16Length(text)));
    }
    if (auto* t = tipText.get()) t->text = text;
    if (s) {
        s->Show(nullptr, kFadeDuration);
        s->Hide(nullptr, kFadeDuration, delay);
    }
}

}  // namespace qel
