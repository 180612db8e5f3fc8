#pragma once
// Layouts of the weapons window, the weapon info window and the home screen's weapon quick
// panel, with the weapon row template.
#include "engine/Object.h"

namespace qel {

class WeaponItemInfoWindow;
class WeaponsPanel;
class WeaponsWindow;

class WeaponsWindowsBuilder {
public:
    static constexpr float kRowWidth = 1000;
    static constexpr float kRowHeight = 240;
    static constexpr int kBadges = 4;
    static constexpr int kInfoBars = 4;
    static constexpr int kPanelEntries = 4;

    // The weapon row; registering again is harmless.
    static void RegisterTemplates();
    static WeaponsWindow* BuildWeaponsWindow(engine::Transform* windows);
    static WeaponItemInfoWindow* BuildWeaponItemInfoWindow(engine::Transform* windows);
    // On the home screen's window node.
    static WeaponsPanel* BuildWeaponsPanel(engine::Transform* homeWindow);
};

}  // namespace qel
