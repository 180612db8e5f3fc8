#pragma once
// The developer build's set-up: which tools are placed where and started when. Only the
// start-up wiring calls it, and only in a developer build.
namespace engine {
class Transform;
}

namespace qel {
class HUDComponent;
}

namespace qel::devtools {

class DeveloperTools {
public:
    // With the scene registrations: every battle level scene carries the B key's
    // interruption test and a shell launcher.
    static void Register();
    // At load, after the save-version check: the progress seeder and the view switches.
    static void Start();
    // The panels over the interface, and the instant-win button on the battle HUD.
    static void BuildInterface(engine::Transform* root, HUDComponent* hud);
};

}  // namespace qel::devtools
