#pragma once
// Builders of the developer tools' scene parts: the developer panel, the stock cheat window
// and the text panel over the interface, the instant-win button on the battle HUD, and the
// test components of every battle level scene.
namespace engine {
class Transform;
}

namespace qel {
class HUDComponent;
struct BattleLevelLayout;
}

namespace qel::devtools {

class DevToolsUI {
public:
    // The ability whose shell the level's launcher throws.
    static constexpr int kLauncherAbility = 170;

    static void BuildPanels(engine::Transform* root);
    static void BuildFakeWinButton(HUDComponent* hud);
    static void BuildBattleLevelPart(const BattleLevelLayout& layout);
};

}  // namespace qel::devtools
