/*
 * Gathers the live render components into one SceneDrawList for a camera. BuildSceneDrawList
 * copies the camera, ambient and sun values, then runs one pass per kind of component, each
 * skipping what is not active and enabled. Outlines must run before the mesh pass, because it
 * answers the renderers that pass has to leave out. Decals, lines, trails and particles append to
 * the same dl.triangles in that order, three vertices per triangle. Labels come last and are
 * sorted once all are collected.
 */
#include "engine/render/SceneDraw.h"

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine::render {
namespace {

// A camera-facing strip through `pts` (world), widths and colours interpolated along it.
void Ribbon(std::vector<ColorVertex>& out, const std::vector<Vector3>& pts, const std::vector<float>& widths,
            const std::vector<Color>& colors, const Vector3& eye) {
    // With a single point, side() would step back to pts[i - 1] at i = 0, which is out of range.
    if (pts.size() < 2) return;
    auto side = [&](std::size_t i) {
        // The last point has no next one, so it reuses the direction of the segment that ends
        // there.
        Vector3 dir = (i + 1 < pts.size()) ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
        Vector3 toEye = eye - pts[i];
        Vector3 s = glm::cross(dir, toEye);
        float len = glm::length(s);
        // The cross product vanishes when two points coincide or the strip runs straight at the
        // eye. A zero side pinches the strip there instead of dividing by zero.
        return len > 1e-6f ? s / len * (widths[i] * 0.5f) : Vector3(0);
    };
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        // Both quads at a shared point compute the same side for it, so neighbouring segments meet
        // without a gap.
        Vector3 s0 = side(i), s1 = side(i + 1);
        ColorVertex a{pts[i] - s0, colors[i]}, b{pts[i] + s0, colors[i]};
        ColorVertex c{pts[i + 1] + s1, colors[i + 1]}, d{pts[i + 1] - s1, colors[i + 1]};
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

void Lines(SceneDrawList& dl, const Vector3& eye) {
    for (auto* lr : Find::ObjectsOfType<LineRenderer>()) {
        if (!lr->isActiveAndEnabled()) continue;
        auto pts = lr->WorldPoints();
        // The closing point is a copy of the first but takes t = 1, so it has the end width and
        // colour: four points become five, at t = 0, 0.25, 0.5, 0.75 and 1. Two points are not
        // closed, as that would only retrace the segment.
        if (lr->loop && pts.size() > 2) pts.push_back(pts.front());
        std::vector<float> w;
        std::vector<Color> c;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // Interpolates by point index, not by length along the line. The size test avoids 0 /
            // 0 for a lone point.
            float t = pts.size() > 1 ? static_cast<float>(i) / static_cast<float>(pts.size() - 1) : 0.0f;
            w.push_back(lr->startWidth + (lr->endWidth - lr->startWidth) * t);
            c.push_back(Color::Lerp(lr->startColor, lr->endColor, t) * lr->material.color);
        }
        Ribbon(dl.triangles, pts, w, c, eye);
    }
    for (auto* tr : Find::ObjectsOfType<TrailRenderer>()) {
        if (!tr->isActiveAndEnabled()) continue;
        std::vector<Vector3> pts;
        std::vector<float> w;
        std::vector<Color> c;
        double now = Time::time();
        // Newest first: the start of the trail is at the object.
        for (auto it = tr->points().rbegin(); it != tr->points().rend(); ++it) {
            // The point's age as a share of the trail's time: with time 2, a point born 0.5 s ago
            // gets t = 0.25. Older points stay at 1, and a time of zero or less puts them all at
            // the end values.
            float t = tr->time > 0 ? static_cast<float>(std::clamp((now - it->born) / tr->time, 0.0, 1.0)) : 1.0f;
            pts.push_back(it->position);
            w.push_back(tr->startWidth + (tr->endWidth - tr->startWidth) * t);
            c.push_back(Color::Lerp(tr->startColor, tr->endColor, t) * tr->material.color);
        }
        Ribbon(dl.triangles, pts, w, c, eye);
    }
}

// Size applies first, then the offset, then the transform, so the offset is in the object's local
// units and not multiplied by size. Outlines and the mesh pass share this matrix, which keeps a
// rim lined up with its mesh.
glm::mat4 MeshModel(const MeshRenderer& mr) {
    return mr.transform()->localToWorldMatrix() * glm::translate(glm::mat4(1.0f), mr.offset) *
           glm::scale(glm::mat4(1.0f), mr.size);
}

// The mesh's extent in its own space along each axis: 1 for the unit shapes, the bounds of
// a mesh of its own.
Vector3 LocalExtent(const MeshRenderer& mr) {
    if (!mr.mesh || mr.mesh->positions.empty()) return Vector3(1);
    Vector3 lo = mr.mesh->positions.front(), hi = lo;
    for (const auto& p : mr.mesh->positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return hi - lo;
}

// One rim per enabled outline and mesh; answers the meshes an OutlineOnly hides.
std::vector<const MeshRenderer*> Outlines(SceneDrawList& dl, const Camera& cam, int height) {
    std::vector<const MeshRenderer*> hidden;
    const Vector3 eye = cam.transform()->position();
    const Vector3 forward = cam.transform()->forward();
    // Half the view height at distance 1. The clamp keeps the half angle below 90 degrees, where
    // the tangent has no finite value.
    const float fovTan = std::tan(glm::radians(std::clamp(cam.fieldOfView, 0.01f, 179.0f)) * 0.5f);
    for (auto* outline : Find::ObjectsOfType<Outline>()) {
        if (!outline->isActiveAndEnabled() || outline->width <= 0 || outline->color.a <= 0) continue;
        // Modes other than the two tested below keep Always, OutlineOnly among them.
        OutlineItem::Depth depth = OutlineItem::Depth::Always;
        if (outline->mode == Outline::Mode::OutlineVisible) depth = OutlineItem::Depth::Visible;
        if (outline->mode == Outline::Mode::OutlineHidden) depth = OutlineItem::Depth::Hidden;
        for (auto* mr : outline->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
            if (!mr->isActiveAndEnabled()) continue;
            const glm::mat4 model = MeshModel(*mr);
            const Vector3 centre(model[3]);
            // World units a pixel covers at the mesh's distance.
            const float distance = std::max(glm::dot(centre - eye, forward), cam.nearClipPlane);
            // Visible world height divided by the pixel height: an orthographic size of 5 on 1000
            // pixels gives 5 * 2 / 1000 = 0.01 units per pixel, so a width of 3 grows by 0.03.
            const float perPixel = (cam.orthographic ? cam.orthographicSize : distance * fovTan) * 2.0f /
                                   static_cast<float>(std::max(1, height));
            const float grow = outline->width * perPixel;
            const Vector3 extent = LocalExtent(*mr);
            Vector3 scale(1);
            for (int axis = 0; axis < 3; ++axis) {
                // The model column's length is the scale along that axis, so this is the mesh's
                // world length there. For length 2 and grow 0.1 the factor is 2.2 / 2 = 1.1. A
                // flat axis keeps 1, as there is no length to divide by.
                const float length = glm::length(Vector3(model[axis])) * extent[axis];
                if (length > 1e-6f) scale[axis] = (length + 2 * grow) / length;
            }
            dl.outlines.push_back({mr->shape, model, model * glm::scale(glm::mat4(1.0f), scale), outline->color,
                                   outline->width, depth, mr->mesh});
            if (outline->mode == Outline::Mode::OutlineOnly) hidden.push_back(mr);
        }
    }
    return hidden;
}

// The quads share the camera's right and up, so they lie parallel to the view plane, unlike
// Ribbon, which turns towards the eye at each point.
void Particles(SceneDrawList& dl, const Vector3& camRight, const Vector3& camUp) {
    for (auto* ps : Find::ObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled()) continue;
        for (auto& p : ps->particles()) {
            float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            Color c = p.color;
            c.a *= 1.0f - life;
            // Half the edge, shrinking to half its starting value over the particle's life while
            // alpha fades to 0. Size 2 at life 0.5 gives 2 * 0.5 * 0.75 = 0.75.
            float h = p.size * 0.5f * (1.0f - 0.5f * life);
            Vector3 r = camRight * h, u = camUp * h;
            ColorVertex a{p.position - r - u, c}, b{p.position + r - u, c}, cc{p.position + r + u, c},
                d{p.position - r + u, c};
            dl.triangles.insert(dl.triangles.end(), {a, b, cc, a, cc, d});
        }
    }
}
void Decals(SceneDrawList& dl) {
    for (auto* dp : Find::ObjectsOfType<DecalProjector>()) {
        if (!dp->isActiveAndEnabled()) continue;
        const DecalProjector::Placement at = dp->Place();
        Color c = dp->color;
        c.a *= std::clamp(dp->fadeFactor, 0.0f, 1.0f);
        if (c.a <= 0) continue;
        // The same mark goes out twice: here as a DecalItem, and below as two triangles with the
        // same centre, size and colour.
        dl.decals.push_back({at.center, at.normal, Vector2(dp->size.x, dp->size.y), c});
        // Two axes across the surface: the projector's forward flattened onto it.
        Vector3 along = dp->transform()->forward() - at.normal * glm::dot(dp->transform()->forward(), at.normal);
        // A projector looking straight at the surface leaves nothing after flattening, and
        // normalizing that would divide by zero. The X axis stands in, then Z for a normal that
        // itself lies along X.
        if (glm::length(along) < 1e-4f) along = glm::cross(at.normal, Vector3(1, 0, 0));
        if (glm::length(along) < 1e-4f) along = glm::cross(at.normal, Vector3(0, 0, 1));
        along = glm::normalize(along) * (dp->size.y * 0.5f);
        const Vector3 across = glm::normalize(glm::cross(at.normal, along)) * (dp->size.x * 0.5f);
        ColorVertex a{at.center - across - along, c}, b{at.center + across - along, c},
            cc{at.center + across + along, c}, d{at.center - across + along, c};
        dl.triangles.insert(dl.triangles.end(), {a, b, cc, a, cc, d});
    }
}
}  // namespace

SceneDrawList BuildSceneDrawList(const Camera& cam, int width, int height) {
    SceneDrawList dl;
    // Both sides are raised to at least 1, so a view of zero height does not divide by zero.
    float aspect = static_cast<float>(std::max(1, width)) / static_cast<float>(std::max(1, height));
    dl.clearColor = cam.backgroundColor;
    dl.view = cam.worldToCameraMatrix();
    dl.projection = cam.ProjectionFor(aspect);
    dl.ambientSky = RenderSettings::ambientSkyColor();
    dl.ambientEquator = RenderSettings::ambientEquatorColor();
    dl.ambientGround = RenderSettings::ambientGroundColor();
    // Without a sun the list keeps its defaults: light travelling down, in black.
    if (Light* sun = Light::Sun()) {
        dl.lightDirection = glm::normalize(sun->transform()->forward());
        dl.lightColor = sun->color * sun->intensity;
        dl.lightColor.a = 1;
    }

    const Transform* ct = cam.transform();
    Vector3 eye = ct->position(), right = ct->right(), up = ct->up();

    const std::vector<const MeshRenderer*> outlineOnly = Outlines(dl, cam, height);
    for (auto* mr : Find::ObjectsOfType<MeshRenderer>()) {
        if (!mr->isActiveAndEnabled()) continue;
        if (std::find(outlineOnly.begin(), outlineOnly.end(), mr) != outlineOnly.end()) continue;
        dl.meshes.push_back({mr->shape, MeshModel(*mr), mr->material.color, !mr->material.unlit, mr->mesh});
    }
    for (auto* sr : Find::ObjectsOfType<SpriteRenderer>()) {
        if (!sr->isActiveAndEnabled()) continue;
        const Transform* t = sr->transform();
        // A billboard keeps its own position and scale but takes the camera's rotation, so the
        // sprite's own rotation has no effect.
        glm::mat4 basis = sr->billboard
                              ? glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(ct->rotation()) *
                                    glm::scale(glm::mat4(1.0f), t->lossyScale())
                              : t->localToWorldMatrix();
        // A flip is a negative scale that mirrors the unit quad: size 2 x 1 with flipX gives (-2,
        // 1).
        Vector3 s(sr->size.x * (sr->flipX ? -1.0f : 1.0f), sr->size.y * (sr->flipY ? -1.0f : 1.0f), 1.0f);
        dl.sprites.push_back({sr->sprite, basis * glm::scale(glm::mat4(1.0f), s), sr->tint * sr->material.color});
    }
    Decals(dl);
    Lines(dl, eye);
    Particles(dl, right, up);

    for (auto* tm : Find::ObjectsOfType<TextMesh>()) {
        if (!tm->isActiveAndEnabled() || tm->text.empty()) continue;
        Vector3 p = tm->transform()->position();
        Vector3 vp = cam.WorldToViewportPoint(p, aspect);
        // Only depth is tested here; a label beyond the screen's sides is still added.
        if (vp.z <= cam.nearClipPlane || vp.z >= cam.farClipPlane) continue;
        // The label's height: how far its top lands from its centre on screen.
        Vector3 top = cam.WorldToViewportPoint(p + up * tm->LineHeight(), aspect);
        // Viewport heights are fractions of the screen: a centre at 0.50 and a top at 0.55 on 800
        // pixels give 40.
        float px = std::abs(top.y - vp.y) * static_cast<float>(height);
        dl.labels.push_back({tm->text, Vector2(vp.x * static_cast<float>(width), (1.0f - vp.y) * static_cast<float>(height)),
                             px, tm->textColor * tm->material.color, tm->richText, vp.z, tm->sortingOrder});
    }
    // Lower orders come first, and within one order the farther label, so nearer ones are drawn
    // over it. Full ties keep the order they were found in.
    std::stable_sort(dl.labels.begin(), dl.labels.end(), [](const LabelItem& a, const LabelItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth > b.depth;
    });
    return dl;
}

}  // namespace engine::render
