#pragma once
// The spell carriers' templates (the ids the projectile data names) and the spell views
// that end themselves: a flying trail that fades on hit and a hit burst.
namespace qel {

class SpellTemplates {
public:
    static constexpr const char* kProjectile = "141766864896";
    static constexpr const char* kBounceCarrier = "151766864896";
    static constexpr const char* kZoneCarrier = "161766864896";
    static constexpr const char* kZone = "171766864896";
    static constexpr const char* kTrailView = "181766864896";
    static constexpr const char* kHitBurstView = "191766864896";
    static constexpr float kProjectileRadius = 0.3f;
    static constexpr float kZoneArcHeight = 5;

    static void Register();
};

}  // namespace qel
