/*
 * Holds the run-time behaviour behind the render components: material lookup, line and trail
 * points, ambient light, quality values and particle bursts. Materials, RenderSettings and
 * QualitySettings all read and write one RenderState through S(), while trails and particle
 * systems keep their state per component. Trails age and grow in LateUpdate; particle systems
 * spawn in Burst, called from Play or a loop restart, and Update moves and removes what was
 * spawned.
 */
#include "engine/render/Renderers.h"

#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace engine {
namespace {
struct RenderState {
    std::map<std::string, Material> materials;
    std::set<std::string> missingReported;
    Color sky{0.62f, 0.72f, 0.86f, 1.0f};
    Color equator{0.45f, 0.47f, 0.50f, 1.0f};
    Color ground{0.25f, 0.22f, 0.20f, 1.0f};
    int targetFrameRate = 60;
    int antiAliasing = 0;
    float shadowDistance = 50.0f;
    float renderScale = 1.0f;
};
RenderState& S() { return Global<RenderState>(); }

// A small generator of its own, so effects never draw from the game's random sequence.
struct Lcg {
    std::uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to
        // 1.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};
}  // namespace

void Materials::Register(const Material& m) { S().materials[m.name] = m; }
bool Materials::Has(const std::string& name) { return S().materials.count(name) != 0; }
// Returns a copy, so registering the name again doesn't change materials already handed out. A
// missing name isn't added to the registry, so a later Register takes effect on the next Get.
Material Materials::Get(const std::string& name) {
    auto& s = S();
    auto it = s.materials.find(name);
    if (it != s.materials.end()) return it->second;
    if (s.missingReported.insert(name).second) Log::Warning("[Materials] => Missing material {}", name);
    Material m;
    m.name = name;
    return m;
}

void LineRenderer::SetPosition(int i, const Vector3& p) {
    if (i < 0 || i >= positionCount()) {
        Log::Error("[LineRenderer] => SetPosition index {} out of range {}", i, positionCount());
        return;
    }
    points[static_cast<std::size_t>(i)] = p;
}
Vector3 LineRenderer::GetPosition(int i) const {
    // Unlike SetPosition, a bad index is answered with the origin and no log entry.
    if (i < 0 || i >= positionCount()) return Vector3(0);
    return points[static_cast<std::size_t>(i)];
}
std::vector<Vector3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return points;
    std::vector<Vector3> out;
    out.reserve(points.size());
    for (auto& p : points) out.push_back(transform()->TransformPoint(p));
    return out;
}

void TrailRenderer::LateUpdate() {
    double now = Time::time();
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    // Expiry has already run above, so a trail that stops emitting still shrinks away point by
    // point.
    if (!emitting) return;
    Vector3 p = transform()->position();
    // The newest point stays where it was until the object is minVertexDistance away; until then
    // only its birth time is renewed. With 0.1, a move of 0.06 renews it and a move of 0.12 adds a
    // point. Birth times thus stay sorted, which lets expiry stop at the first young point.
    if (points_.empty() || glm::length(p - points_.back().position) >= minVertexDistance)
        points_.push_back({p, now});
    else
        points_.back().born = now;  // the head follows the object
}

// Callers must handle nullptr, returned when no enabled directional light exists.
Light* Light::Sun() {
    for (auto* l : Find::ObjectsOfType<Light>())
        if (l->isActiveAndEnabled() && l->type == LightType::Directional) return l;
    return nullptr;
}

Color RenderSettings::ambientSkyColor() { return S().sky; }
Color RenderSettings::ambientEquatorColor() { return S().equator; }
Color RenderSettings::ambientGroundColor() { return S().ground; }
void RenderSettings::setAmbientSkyColor(const Color& c) { S().sky = c; }
void RenderSettings::setAmbientEquatorColor(const Color& c) { S().equator = c; }
void RenderSettings::setAmbientGroundColor(const Color& c) { S().ground = c; }
Color RenderSettings::AmbientFor(const Vector3& n) {
    // A zero normal can't be normalized, so it counts as horizontal and gets the equator colour.
    float y = glm::length(n) > 0 ? glm::normalize(n).y : 0.0f;
    auto& s = S();
    // The height is the blend weight: y = 0.5 is halfway from equator to sky, y = -1 is fully
    // ground.
    Color c = y >= 0 ? Color::Lerp(s.equator, s.sky, y) : Color::Lerp(s.equator, s.ground, -y);
    c.a = 1;
    return c;
}

int QualitySettings::targetFrameRate() { return S().targetFrameRate; }
void QualitySettings::setTargetFrameRate(int fps) { S().targetFrameRate = fps; }
int QualitySettings::antiAliasing() { return S().antiAliasing; }
void QualitySettings::setAntiAliasing(int n) { S().antiAliasing = std::max(0, n); }
float QualitySettings::shadowDistance() { return S().shadowDistance; }
void QualitySettings::setShadowDistance(float d) { S().shadowDistance = std::max(0.0f, d); }
float QualitySettings::renderScale() { return S().renderScale; }
// Out-of-range scales are clamped, not refused: 3 is stored as 2 and 0 as 0.1.
void QualitySettings::setRenderScale(float s) { S().renderScale = std::clamp(s, 0.1f, 2.0f); }

void ParticleSystem::OnEnable() {
    // Setting the low bit makes the seed non-zero, so enabling again normally continues the
    // sequence instead of restarting it.
    if (seed_ == 0) seed_ = static_cast<std::uint32_t>(instanceId() * 2654435761u) | 1u;
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    particles_.clear();
}

// Particles still in flight are kept, so calling this while playing adds a second burst and
// restarts the clock.
void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0;
    Burst();
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::StopWithChildren(bool clear) {
    for (auto* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) ps->Stop(clear);
}

void ParticleSystem::Burst() {
    // The stored seed advances on each burst, so repeated bursts differ.
    Lcg rng{seed_ += 0x9E3779B9u};
    Vector3 origin = transform()->position();
    for (int i = 0; i < burstCount; ++i) {
        // Uniform direction on the sphere, biased upwards like a blast.
        float z = rng.Next() * 2.0f - 1.0f;
        float a = rng.Next() * glm::two_pi<float>();
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        // The vertical part runs from 0.2 to 1, so nothing starts downwards. Changing it breaks
        // the unit length, hence the normalize below.
        Vector3 dir(r * std::cos(a), std::abs(z) * 0.8f + 0.2f, r * std::sin(a));
        float speed = startSpeed * (0.5f + rng.Next() * 0.5f);
        Color c = startColor;
        float shade = 0.8f + rng.Next() * 0.2f;
        c.r *= shade;
        c.g *= shade;
        c.b *= shade;
        // Particles start at a world position and don't follow the object afterwards. Default
        // lifetimes fall between 0.48 and 0.8 seconds.
        particles_.push_back({origin, glm::normalize(dir) * speed, 0.0f, startLifetime * (0.6f + 0.4f * rng.Next()),
                              startSize * (0.6f + 0.4f * rng.Next()), c});
    }
}

void ParticleSystem::Update() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const Vector3 g(0, -9.81f * gravityModifier, 0);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Movement and removal come before this test, so particles left by Stop(false) finish their
    // flight.
    if (!playing_) return;
    elapsed_ += dt;
    if (elapsed_ >= duration) {
        if (loop) {
            // The overshoot is dropped: with duration 1 and steps of 0.3 the next burst comes at
            // 1.2 and counting restarts from 0.
            elapsed_ = 0;
            Burst();
        } else if (particles_.empty()) {
            // A system that doesn't loop counts as playing until its duration has passed and its
            // last particle is gone.
            playing_ = false;
        }
    }
}

}  // namespace engine
