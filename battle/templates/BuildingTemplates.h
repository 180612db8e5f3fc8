#pragma once
// The in-battle buildings' templates: a model on a base, characteristics, a spell caster,
// ability slots, a cooldown bar and a level-up marker. Nothing in a battle places them yet.
namespace qel {

class BuildingTemplates {
public:
    static constexpr const char* kBarrackTemplate = "4010000000001";
    static constexpr const char* kTowerTemplate = "4020000000001";

    static void Register();
};

}  // namespace qel
