#pragma once
// Static state of the UI model, kept in engine::Global so a reset gives a fresh UI.
#include "engine/Object.h"
#include "engine/Rect.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class CanvasGroup;
class EventSystem;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace engine::ui_detail {

struct UIState {
    bool layoutDirty = true;
    // Bumped by every change of a rectangle's anchors, pivot or size, and by adding or
    // removing a rectangle: resolved rectangles cached under an older value are stale.
    std::uint64_t shapes = 1;
    std::uint64_t screenVersion = 0;  // the screen's size and safe area the layout last saw
    bool inLayout = false;
    std::vector<Ref<Canvas>> canvases;  // enabled canvases, in enable order
    std::vector<Ref<CanvasGroup>> groups;  // enabled canvas groups, in enable order
    Ref<EventSystem> eventSystem;
    std::unordered_map<std::uint64_t, std::uint8_t> hitKinds;  // by component instance id

    std::function<Vector2(const std::string&)> spriteSize;
    std::function<Vector2(const std::string&)> textureSize;
    std::function<Vector2(const Text&, float maxWidth)> textMeasure;

    std::uint64_t frameHook = 0;  // the render-phase registration of the layout pass
};

UIState& State();
// Changes made by the layout pass itself do not count.
inline void MarkDirty() {
    auto& s = State();
    if (!s.inLayout) s.layoutDirty = true;
}
inline void ShapesChanged() { ++State().shapes; }
// Registers the per-frame layout pass with the render phase (again after a reset).
void EnsureFrameHook();
// Sizes the screen-space roots and lays out every root canvas.
void UpdateCanvases(bool skipOutOfSight);
// The rectangle on `go` from its cached component list (rect maths asks for parents'
// rectangles all the time); a rectangle being destroyed is still found.
RectTransform* RectOn(const GameObject* go);
// Whether an active layout group on the parent of `go` places it.
bool ParentArranges(const GameObject* go);

}  // namespace engine::ui_detail
