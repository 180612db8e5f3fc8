#pragma once
// The cast actions by name: a spell whose animation name is one of these is played as a
// scripted movement of the caster instead of an animation trigger.
#include "core/data/CombatRecords.h"

#include <functional>
#include <memory>
#include <string>

namespace qel {

class Health;
class SpellCaster;
class SpellTarget;

class ActionsManager {
public:
    static bool IsAction(const std::string& actionName);
    // An unknown name does nothing.
    static void StartAction(const std::string& actionName, const SpellData& spellData, Health* sourceHealth,
                            SpellCaster* caster, std::shared_ptr<SpellTarget> target, float actionSpeed,
                            std::function<void()> completeAction);
    static void StopAction(Health* sourceHealth);
};

}  // namespace qel
