/*
 * Writes a distance in feet on a map label and switches the mark on and off; 10.3 shows as 21ft.
 */
#include "battle/slingshot/SlingshotMapMark.h"

#include "engine/World.h"
#include "engine/render/Renderers.h"

#include <fmt/format.h>

#include <cmath>

namespace qel {

void SlingshotMapMark::Draw(float distance) {
    if (auto* text = markTest.get()) text->text = fmt::format("{0}ft", static_cast<int>(std::ceil(distance * 2)));
}

void SlingshotMapMark::Show() {
    if (auto* mark = tr.get()) mark->gameObject()->SetActive(true);
}

void SlingshotMapMark::Hide() {
    if (auto* mark = tr.get()) mark->gameObject()->SetActive(false);
}

// With the reference dropped, later Show and Hide calls do nothing.
void SlingshotMapMark::OnDestroy() { tr.reset(); }

}  // namespace qel
