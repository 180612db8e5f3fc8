#pragma once
// A scripted movement of the caster played instead of a cast animation. Added to the
// caster's unit when it starts and removed when it stops; its completion is the cast's hit.
// The source's death stops it.
#include "core/data/CombatRecords.h"
#include "engine/Object.h"

#include <functional>
#include <memory>

namespace qel {

class Health;
class SpellCaster;
class SpellTarget;

class ActionBase : public engine::Component {
public:
    virtual void StartAction(const SpellData& spellData, Health* sourceHealth, SpellCaster* caster,
                             std::shared_ptr<SpellTarget> target, float actionSpeed,
                             std::function<void()> completeAction);
    virtual void StopAction();
    bool Stopped() const { return stopped_; }

protected:
    engine::Ref<Health> sourceHealth;
    engine::Ref<SpellCaster> caster;
    std::function<void()> completeAction;
    float actionSpeed = 1;
    std::shared_ptr<SpellTarget> target;

private:
    bool stopped_ = false;
};

}  // namespace qel
