/*
 * Keeps one shared screen record that the getters read and the setters replace, with a version
 * counter for size and safe area changes.
 */
#include "engine/platform/Screen.h"

#include "engine/Statics.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
    int width = 540;
    int height = 960;
    Rect safeArea{0, 0, 540, 960};
    float dpi = 96;
    std::uint64_t version = 1;
};

ScreenState& S() { return Global<ScreenState>(); }

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
Rect Screen::safeArea() { return S().safeArea; }
float Screen::dpi() { return S().dpi; }
std::uint64_t Screen::version() { return S().version; }

void Screen::SetSize(int w, int h) {
    auto& s = S();
    // Negative sizes become 0, which also leaves an empty safe area.
    s.width = std::max(0, w);
    s.height = std::max(0, h);
    s.safeArea = Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
    // Counts up even when the size stays the same.
    ++s.version;
}

void Screen::SetSafeArea(const Rect& area) {
    auto& s = S();
    const Rect screen(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
    s.safeArea = area.Intersect(screen);
    ++s.version;
}

// Leaves the version alone, unlike the two setters above.
void Screen::SetDpi(float dpi) { S().dpi = dpi; }

}  // namespace engine
