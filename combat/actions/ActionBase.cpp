/*
 * Holds the common start and stop of a scripted cast movement. Starting stores the cast's data and
 * listens for the source's death; stopping undoes that and destroys the component, once only.
 */
#include "combat/actions/ActionBase.h"

#include "combat/health/Health.h"
#include "combat/spells/SpellCaster.h"
#include "combat/targets/SpellTarget.h"

namespace qel {

void ActionBase::StartAction(const SpellData&, Health* source, SpellCaster* spellCaster,
                             std::shared_ptr<SpellTarget> spellTarget, float speed, std::function<void()> complete) {
    sourceHealth = source;
    caster = spellCaster;
    target = std::move(spellTarget);
    actionSpeed = speed;
    completeAction = std::move(complete);
    if (source) source->OnDeath.Add(this, [this](Health*) { StopAction(); });
}

void ActionBase::StopAction() {
    if (stopped_) return;
    stopped_ = true;
    if (sourceHealth) sourceHealth->OnDeath.Remove(this);
    // Dropped without being called: a stop by itself does not report completion.
    completeAction = nullptr;
    engine::Destroy(this);
}

}  // namespace qel
