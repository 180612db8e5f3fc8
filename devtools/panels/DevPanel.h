#pragma once
// The developer button panel: completes the current quest, adds 1000 of a resource, and
// places and drives the battle test components on demand. The test camera and the cursor
// sprite take over the camera and the cursor, so they stay off until switched on.
#include "engine/Object.h"

namespace qel::devtools {

class CameraControllerTest;
class EffectTest;
class MouseSprite;

class DevPanel : public engine::Component {
public:
    static constexpr int kAddStockCount = 1000;

    // The spell the effect bench applies.
    int effectSpellId = 0;
    // Where the cursor sprite goes when switched on.
    engine::Ref<engine::Transform> cursorParent;

    void CompleteQuest();
    void AddStock(int resId);

    // The level's launcher lobs a shell at its target.
    void ThrowToTarget();
    // Team 0's personages take the test turn in order, one further at each call.
    void GetTurn();
    // The bench on the personage whose turn it is, made on first use; none outside a battle.
    EffectTest* EffectBench();
    void AddEffect();
    void MoveFromAura();
    void RemoveAura();
    void RemoveAuraSourceId();
    // On and off; answers whether it is on now.
    bool ToggleTestCamera();
    bool ToggleMouseSprite();
};

}  // namespace qel::devtools
