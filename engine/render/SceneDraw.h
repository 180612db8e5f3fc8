#pragma once
// What one camera sees this frame, gathered from the render components. Pure data, so it
// can be built and checked without a window.
#include "engine/Color.h"
#include "engine/platform/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderers.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::render {

struct MeshItem {
    PrimitiveType shape;
    glm::mat4 model;
    Color color;
    bool lit;
    std::shared_ptr<const MeshData> mesh;  // instead of the shape when set
};

struct ColorVertex {
    Vector3 position;
    Color color;
};

struct SpriteItem {
    std::string sprite;
    glm::mat4 model;  // maps the unit quad (-0.5..0.5 in x and y)
    Color color;
};

struct LabelItem {
    std::string text;
    Vector2 screen;      // pixels, origin top left (as the UI draw list)
    float pixelHeight;   // line height on screen
    Color color;
    bool richText;
    float depth;         // distance in front of the camera
    int sortingOrder = 0;  // drawn over labels of lower orders
};

// A ground mark: a quad lying on a surface (also drawn among the triangles).
struct DecalItem {
    Vector3 center;
    Vector3 normal;
    Vector2 size;
    Color color;  // opacity already scaled by the fade factor
};

// The rim of an outlined mesh: its hull, the mesh grown by `width` pixels each way at its
// distance from the camera, drawn in one colour around the mesh and never over it.
struct OutlineItem {
    PrimitiveType shape;
    glm::mat4 model;  // the mesh as drawn
    glm::mat4 hull;   // the grown mesh
    Color color;
    float width;      // pixels
    enum class Depth { Visible, Hidden, Always } depth;
    std::shared_ptr<const MeshData> mesh;
};

struct SceneDrawList {
    Color clearColor;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Vector3 lightDirection{0, -1, 0};  // where the light travels
    Color lightColor{0, 0, 0, 1};
    Color ambientSky, ambientEquator, ambientGround;
    std::vector<MeshItem> meshes;
    // Lines, trails and particles as flat triangles facing the camera, back to front.
    std::vector<ColorVertex> triangles;
    std::vector<SpriteItem> sprites;
    std::vector<LabelItem> labels;
    std::vector<DecalItem> decals;
    // After the opaque meshes.
    std::vector<OutlineItem> outlines;
};

// Everything visible to `camera` on a view of `width` x `height` pixels.
SceneDrawList BuildSceneDrawList(const Camera& camera, int width, int height);

}  // namespace engine::render
