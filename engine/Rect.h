#pragma once
// An axis-aligned rectangle: position of the minimum corner and size, y up (screen and UI).
#include "engine/Object.h"

#include <algorithm>

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    static Rect MinMax(Vector2 mn, Vector2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }

    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }

    // Half open, as the original engine's: the maximum edges are outside.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    // Empty (zero size at the nearer corner) when they do not overlap.
    Rect Intersect(const Rect& o) const {
        Vector2 mn = glm::max(min(), o.min());
        Vector2 mx = glm::max(mn, glm::min(max(), o.max()));
        return MinMax(mn, mx);
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
