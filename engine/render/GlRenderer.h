#pragma once
// The OpenGL 3.3 backend: draws a scene draw list and replays a UI draw list through
// Dear ImGui. Needs a current GL context (the platform's window); nothing here runs headless.
#include "engine/render/SceneDraw.h"
#include "engine/render/UiDrawList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders, uploads the primitives and the font; false when GL refuses.
    bool Init();
    void Shutdown();
    bool ready() const;

    // One frame into the current framebuffer of `width` x `height` pixels. Without a
    // scene (no camera) the view is cleared to black.
    void Draw(const SceneDrawList* scene, const UiDrawList& ui, int width, int height, float deltaTime);
    // The current framebuffer's pixels, RGBA, top row first.
    std::vector<std::uint8_t> ReadPixels(int width, int height) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The font the UI is drawn with; empty when it is missing (ImGui's built-in font is used then).
std::string UiFontPath();

}  // namespace engine::render
