#pragma once
// The mine: its first hit sticks it where it landed and arms it. Every 0.2 s it looks at
// the living personage nearest to it (of either team) and fires once that one stands
// within 0.7 of its blast radius, its body's collider on and in line of sight. The throw
// completes after the first look, so the mine stays armed across turns; its hits are still
// reported through the thrower's hit handler. The player's own mines blink; the enemy's
// hide their model after 1 s, leaving only the ground mark.
#include "battle/shells/Shell.h"

#include <vector>

namespace engine {
class DecalProjector;
}

namespace qel {

class InGamePersonage;
class TrenchPoint;

class StickyShell : public Shell {
public:
    static constexpr float CHECK_PERIOD = 0.2f;
    static constexpr float FIRE_SHARE_OF_RADIUS = 0.7f;
    static constexpr float CLOSEST_POINT_DISTANCE = 5.0f;
    static constexpr float ENEMY_HIDE_DELAY = 1.0f;
    static constexpr int LAST_LEVEL_DRAWING_AI = 3;

    engine::Ref<Explosion> explosion;
    int raycastLayerMask = -1;
    engine::Ref<engine::DecalProjector> projector;

    // Armed mines, in the order they were armed; the AI is drawn to them on early levels.
    static std::vector<StickyShell*> ActiveStickyShells();
    // The opposing trench's point within 5 of where the mine stuck (early levels only).
    TrenchPoint* ClosesTrenchPoint() const { return closesTrenchPoint_.get(); }
    bool IsExploitCheck() const { return isExploitCheck_; }
    bool IsExploded() const { return isExploded_; }

    void OnHitSomething(const ShellContact& contact) override;

protected:
    void OnShellDestroyed() override;

private:
    engine::Routine TargetCheck();
    // Answers whether it fired.
    bool CheckTarget();
    void Fire();
    InGamePersonage* NearestLivingPersonage() const;
    void FindClosestTrenchPoint();
    void LeaveActive();
    void CancelInvisibility();

    engine::Ref<TrenchPoint> closesTrenchPoint_;
    engine::Tween blinkTween_;
    int delayedInvisibility_ = 0;
    bool isExploitCheck_ = false;
    bool isExploded_ = false;
};

}  // namespace qel
