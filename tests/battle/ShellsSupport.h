/*
 * Gives shell tests a fixture that makes a shell from a template, releases it and records what it
 * reports. SetUp registers the templates, which Make then instantiates by id; Throw hooks the
 * shell's two callbacks to the shared `report`. Nothing moves until Run or RunUntil steps the
 * engine, so a test can set speeds or pass in a Contact between the throw and the first frame.
 */
#pragma once
// Shells for tests: the game's shell templates thrown by hand, with their completions and
// explosion reports counted, and contacts made up where a test needs exact timing.
#include "battle/explosions/Explosion.h"
#include "battle/explosions/MayExplode.h"
#include "battle/shells/Shell.h"
#include "battle/templates/ShellTemplates.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "support/Fresh.h"

#include <functional>
#include <string>
#include <vector>

namespace qel::test {

// The two vectors grow together, so explodedAt[i] is the game time of explosions[i]. Completions
// are counted rather than flagged so that a double completion shows.
struct ShellReport {
    int completions = 0;
    std::vector<std::pair<Shell*, Shell::Hits>> explosions;
    std::vector<double> explodedAt;
};

class ShellsTest : public Fresh {
protected:
    void SetUp() override {
        // The base fixture is set up first, then the templates are registered, before a test body
        // can call Make.
        Fresh::SetUp();
        ShellTemplates::Register();
    }

    // Returns null when the template gives no instance.
    template <class T>
    T* Make(const std::string& templateId, const engine::Vector3& at = {0, 1, 0}) {
        auto* instance = PrefabsManager::Instantiate(PrefabRef(templateId));
        if (!instance) return nullptr;
        instance->transform()->setPosition(at);
        return instance->GetComponent<T>();
    }

    // Released as the throw manager does, with no impulse.
    void Throw(Shell* shell, engine::GameObject* source = nullptr) {
        // Detached with its world position kept, so the shell flies from where the test put it.
        // The callbacks below capture the fixture, which must therefore outlive the shell's last
        // report.
        shell->transform()->SetParent(nullptr, true);
        shell->BeforeThrow();
        shell->OnThrow([this](Shell*) { ++report.completions; },
                       [this](Shell* s, const Shell::Hits& hits) {
                           report.explosions.emplace_back(s, hits);
                           report.explodedAt.push_back(engine::Time::time());
                       },
                       source);
    }

public:
    // Builds the data without moving or touching anything. The single contact point is the other
    // object's origin, not a point on its surface, and a null `other` gives null links and a point
    // at zero.
    static engine::Collision Contact(engine::GameObject* other, const engine::Vector3& normal = {0, 1, 0}) {
        engine::Collision c;
        c.gameObject = other;
        c.transform = other ? other->transform() : nullptr;
        c.rigidbody = other ? other->GetComponent<engine::Rigidbody>() : nullptr;
        engine::ContactPoint p;
        p.normal = normal;
        p.point = other ? other->transform()->position() : engine::Vector3(0);
        c.contacts.push_back(p);
        return c;
    }

    static engine::GameObject* Ground(float y = 0) {
        auto* go = engine::GameObject::Create("Ground");
        // The slab is 1 thick, so its centre goes half a unit down to put the top at `y`.
        go->transform()->setPosition({0, y - 0.5f, 0});
        go->setLayer(engine::LayerMask::Default);
        go->AddComponent<engine::BoxCollider>()->setSize({60, 1, 60});
        return go;
    }

    // A box body on the explosion layer, on the ground at `base`.
    static MayExplode* Crate(const engine::Vector3& base, int layer = engine::LayerMask::NameToLayer("ExplosionInteraction")) {
        auto* go = engine::GameObject::Create("Crate");
        go->transform()->setPosition(base);
        go->setLayer(layer);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->setCenter({0, 0.5f, 0});
        auto* rb = go->AddComponent<engine::Rigidbody>();
        // Kinematic, so gravity and bumps do not shift the crate before the explosion.
        rb->setIsKinematic(true);
        auto* me = go->AddComponent<MayExplode>();
        me->rb = rb;
        return me;
    }

    static void Run(double seconds) {
        // The small margin in the loop keeps rounding in the summed frame times from adding an
        // extra frame.
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end - 1e-9) engine::Engine::Frame();
    }
    static bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            if (done()) return true;
            engine::Engine::Frame();
        }
        // One more look after the time is up, so a condition met by the very last frame still
        // counts.
        return done();
    }

protected:
    ShellReport report;
};

}  // namespace qel::test
