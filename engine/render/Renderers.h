#pragma once
// Render components that template objects carry. Without art assets every visible thing
// is a primitive shape, a line, a sprite quad or a label in a flat colour, lit simply.
#include "engine/Color.h"
#include "engine/Object.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace render {
struct MeshData;
}

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

struct Material {
    std::string name = "Default";
    Color color = Color::White();
    // Unlit materials ignore the lights (flags, glowing bits, UI-like markers).
    bool unlit = false;
};

// Materials by name, shared by every renderer that asks for one.
class Materials {
public:
    static void Register(const Material& m);
    static bool Has(const std::string& name);
    // A missing name logs once and answers the default white material under that name.
    static Material Get(const std::string& name);
};

class Renderer : public Component {
public:
    Material material;
    bool castShadows = true;
    // Swaps the material by name (the original's material swap for highlights and hits).
    // The renderer's own material is kept from the first swap, so RestoreMaterial brings
    // back exactly what the template set, even a material no registry holds.
    void SetMaterial(const std::string& name) {
        if (!materialSwapped_) ownMaterial_ = material;
        materialSwapped_ = true;
        material = Materials::Get(name);
    }
    void RestoreMaterial() {
        if (!materialSwapped_) return;
        material = ownMaterial_;
        materialSwapped_ = false;
    }
    bool materialSwapped() const { return materialSwapped_; }
    void SetColor(const Color& c) { material.color = c; }
    Color color() const { return material.color; }

private:
    Material ownMaterial_;
    bool materialSwapped_ = false;
};

class MeshRenderer : public Renderer {
public:
    PrimitiveType shape = PrimitiveType::Box;
    // Scale of the unit shape inside the object: Box 1 each way, Sphere 1 across,
    // Capsule and Cylinder 1 across and 2 tall, Plane 1 by 1 facing up, Quad 1 by 1 facing -Z.
    Vector3 size{1, 1, 1};
    Vector3 offset{0, 0, 0};
    // A mesh of its own (level geometry), drawn instead of the shape when set.
    std::shared_ptr<const render::MeshData> mesh;
};

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> points;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(points.size()); }
    void setPositionCount(int n) { points.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }
    void SetPosition(int i, const Vector3& p);
    Vector3 GetPosition(int i) const;
    void SetPositions(const std::vector<Vector3>& ps) { points = ps; }
    // The points in world space.
    std::vector<Vector3> WorldPoints() const;
};

// Leaves a fading ribbon behind a moving object (shells in flight).
class TrailRenderer : public Renderer {
public:
    float time = 0.5f;  // seconds a point lives
    float startWidth = 0.15f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    struct Point {
        Vector3 position;
        double born;
    };
    void Clear() { points_.clear(); }
    const std::deque<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void OnEnable() override { points_.clear(); }
    void LateUpdate() override;

private:
    std::deque<Point> points_;
};

class SpriteRenderer : public Renderer {
public:
    std::string sprite;  // name under assets/Sprites; a placeholder when missing
    Color tint = Color::White();
    Vector2 size{1, 1};  // world units
    bool flipX = false;
    bool flipY = false;
    // Faces the camera instead of following the object's rotation.
    bool billboard = false;
};

// A label placed in the world (damage numbers, nicknames over heads).
class TextMesh : public Renderer {
public:
    std::string text;
    Color textColor = Color::White();
    float characterSize = 0.5f;  // world height of a line
    bool richText = true;
    // Higher orders draw over lower ones, whatever their depth.
    int sortingOrder = 0;
    // Font size in points; 0 keeps characterSize, otherwise a line is characterSize x
    // fontSize / 10 high (so 8 and 11 are the small and the large floating numbers).
    int fontSize = 0;
    float LineHeight() const { return fontSize > 0 ? characterSize * static_cast<float>(fontSize) / 10.0f : characterSize; }
};

enum class LightType { Directional };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.84f, 1.0f};
    float intensity = 1.0f;
    // The first enabled directional light, or none.
    static Light* Sun();
};

// Scene-wide lighting, as the level sets it.
class RenderSettings {
public:
    static Color ambientSkyColor();
    static Color ambientEquatorColor();
    static Color ambientGroundColor();
    static void setAmbientSkyColor(const Color& c);
    static void setAmbientEquatorColor(const Color& c);
    static void setAmbientGroundColor(const Color& c);
    // Sky above, equator at the horizon, ground below, blended by a normal's height.
    static Color AmbientFor(const Vector3& normal);
};

// Quality settings: recorded for the game, applied by the desktop renderer.
class QualitySettings {
public:
    static int targetFrameRate();  // <= 0 means uncapped
    static void setTargetFrameRate(int fps);
    static int antiAliasing();
    static void setAntiAliasing(int samples);
    static float shadowDistance();
    static void setShadowDistance(float d);
    static float renderScale();
    static void setRenderScale(float s);
};

// A stand-in for particle effects: one burst of coloured quads flying apart and fading.
class ParticleSystem : public Component {
public:
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    int burstCount = 16;
    float startLifetime = 0.8f;
    float startSpeed = 3.0f;
    float startSize = 0.25f;
    Color startColor{1.0f, 0.7f, 0.2f, 1.0f};
    float gravityModifier = 0.5f;
    bool useUnscaledTime = false;

    void Play();
    void Stop(bool clear = false);
    // Stops this system and every system below it (a shield's glow and its sparks).
    void StopWithChildren(bool clear = false);
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (loop || elapsed_ < duration); }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return elapsed_; }

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Burst();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0;
    std::uint32_t seed_ = 0;
};

}  // namespace engine
