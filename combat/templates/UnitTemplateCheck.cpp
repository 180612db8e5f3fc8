/*
 * Builds each registered template on trial and, where the root is a battle unit, reports the
 * components and links its tree lacks. Missing only inspects a tree and returns its findings;
 * Check does the building, printing, counting and destroying. The answer is the number of lines
 * written, so one unit lacking three parts counts as three.
 */
#include "combat/templates/UnitTemplateCheck.h"

#include "combat/animation/AnimationEventsHandler.h"
#include "combat/animation/AnimatorHolder.h"
#include "combat/health/Health.h"
#include "combat/stats/Characteristics.h"
#include "combat/units/BattleUnitBase.h"
#include "combat/units/HeightMoveMechanic.h"
#include "combat/units/SearchTarget.h"
#include "combat/units/UnitSpellUse.h"
#include "combat/units/behaviour/UnitBattleBehaviour.h"
#include "core/registry/IDComponent.h"
#include "engine/BuildScope.h"
#include "engine/Templates.h"
#include "engine/World.h"

#include <string>
#include <vector>

namespace qel {
namespace {

// What one unit's tree lacks, one line each.
std::vector<std::string> Missing(engine::GameObject* go) {
    std::vector<std::string> out;
    // Health, Characteristics, IDComponent and AnimatorHolder must be on the root itself; the
    // parts searched for further down may sit on a child.
    if (!go->GetComponent<Health>()) out.emplace_back("no Health");
    if (!go->GetComponent<Characteristics>()) out.emplace_back("no Characteristics");
    auto* id = go->GetComponent<IDComponent>();
    if (!id) {
        out.emplace_back("no IDComponent");
    } else if (id->ID == 0) {
        out.emplace_back("an IDComponent naming no entity");
    }
    if (auto* holder = go->GetComponent<AnimatorHolder>()) {
        // The relay may be linked in the holder or sit on the animator's own object; either is
        // enough. It is tested only when there is an animator, so a holder adds at most one line.
        auto* animator = holder->Animator();
        if (!animator) {
            out.emplace_back("an AnimatorHolder without an animator");
        } else if (!holder->animationEventHandler && !animator->GetComponent<AnimationEventsHandler>()) {
            out.emplace_back("an animator without its animation-event relay");
        }
    } else {
        out.emplace_back("no AnimatorHolder");
    }
    if (!go->GetComponentInChildren<SearchTarget>(true)) out.emplace_back("no SearchTarget");
    // Having no such component is not a problem; those present must have their links. Each is
    // tested by itself, so two behaviours without a caster give two equal lines.
    for (auto* behaviour : go->GetComponentsInChildren<UnitBattleBehaviour>(true))
        if (!behaviour->spellCaster) out.emplace_back("a UnitBattleBehaviour without its SpellCaster");
    for (auto* use : go->GetComponentsInChildren<UnitSpellUse>(true))
        if (!use->spellCaster) out.emplace_back("a UnitSpellUse without its SpellCaster");
    for (auto* height : go->GetComponentsInChildren<HeightMoveMechanic>(true)) {
        if (!height->move) out.emplace_back("a HeightMoveMechanic without its NavMeshMove");
        if (!height->unit) out.emplace_back("a HeightMoveMechanic without its unit");
        if (!height->animatorHolder) out.emplace_back("a HeightMoveMechanic without its AnimatorHolder");
    }
    return out;
}

}  // namespace

int UnitTemplateCheck::Check(std::ostream& out) {
    int problems = 0;
    // Templates must be registered before this runs: an empty registry gives 0, the same answer as
    // a registry without problems.
    for (const auto& id : engine::Templates::RegisteredIds()) {
        // One scope per template, open until the trial object is destroyed, so the tree is
        // inspected as built.
        engine::BuildScope scope;
        engine::GameObject* go = engine::Templates::Instantiate(id);
        if (!go) continue;
        // Other templates, such as the projectile, are built and destroyed without a report.
        if (go->GetComponent<BattleUnitBase>()) {
            for (const auto& line : Missing(go)) {
                out << "unit template " << id << ": " << line << "\n";
                ++problems;
            }
        }
        engine::DestroyImmediate(go);
    }
    return problems;
}

}  // namespace qel
