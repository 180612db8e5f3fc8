#pragma once
// The battle's object templates: one personage per personage entity (its rig, health,
// action modes, throw, abilities, walker, place on a trench, animator and ragdoll), and
// the shell templates. Personages are never pooled, so no battle reuses a dead one.
#include <string>
#include <vector>

namespace qel {

class BattleTemplates {
public:
    static constexpr const char* kGrenadeTemplate = "1700000000001";
    // The building a build ability puts on a point, and its template.
    static constexpr int kShelterBuilding = 191;
    static constexpr const char* kShelterTemplate = "1910000000001";
    // Personage entity ids with a template of their own.
    static const std::vector<int>& PersonageIds();
    static std::string PersonageTemplateId(int personageId);
    static void Register();
};

}  // namespace qel
