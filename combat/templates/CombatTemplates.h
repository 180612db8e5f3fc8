#pragma once
// Builders of the combat model's object templates: the pooled damage number and the
// overhead views every unit carries (bar, hit-protection view, hit highlight), used by the
// battle's personage and shelter templates.
#include "engine/Object.h"

#include <ostream>
#include <string>

namespace qel {

class HealthBarColor;
class HitProtection;
class HitProtectionView;
class HitHighLight;

struct UnitViews {
    HealthBarColor* bar = nullptr;
    HitProtection* protection = nullptr;
    HitProtectionView* protectionView = nullptr;
    HitHighLight* highlight = nullptr;
};

class CombatTemplates {
public:
    // The four colours of the damage number.
    static constexpr const char* kHealColor = "#5BE85B";
    static constexpr const char* kPhysicColor = "#FFFFFF";
    static constexpr const char* kMagicColor = "#5AB4FF";
    static constexpr const char* kCritColor = "#FFD400";
    static constexpr const char* kHighlightMaterial = "HitHighlight";

    // Registers the damage number template (once per run is enough; again is harmless).
    static void Register();
    // Adds the overhead views to a unit object that carries a Health; the highlight takes
    // every mesh renderer under the unit. Call inside the template's build scope.
    static UnitViews AddUnitViews(engine::GameObject* unit, bool alwaysShowBar = false);
    // Reports every registered template whose root is poolable while it carries a Health:
    // a parked unit would come back dead. Answers the number of problems.
    static int CheckPoolableHealth(std::ostream& out);
};

}  // namespace qel
