#pragma once
// Keeps a unit's auras by the source that created them, at most one per source and spell,
// and ends them all when its unit dies or goes.
#include "combat/health/SourceData.h"
#include "combat/targets/SpellTarget.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qel {

class Aura;
class Health;
class TriggerHolder;

class AuraHolder : public engine::Component {
public:
    engine::Event<Aura*> OnAuraSuccessTickAction;

    std::shared_ptr<Aura> CreateAura(int spellId, const SourceData& sourceData);
    void RemoveAura(const std::shared_ptr<Aura>& aura);
    void RemoveAura(Aura* aura);
    void RemoveAurasBySourceId(const std::string& sourceId);
    void RemoveAllAuras();
    // The search's pairs within range of the holder, in the search's order.
    std::vector<TargetPair> GetTargets(float range);

    Health* HolderHealth() const { return holderHealth_.get(); }
    std::vector<std::shared_ptr<Aura>> AurasOf(const std::string& sourceId) const;

    void Awake() override;
    void OnDestroy() override;

private:
    using AuraList = std::vector<std::shared_ptr<Aura>>;
    AuraList* Find(const std::string& sourceId);

    // Source ids in creation order.
    std::vector<std::pair<std::string, AuraList>> aurasToSourceId_;
    engine::Ref<Health> holderHealth_;
    engine::Ref<TriggerHolder> triggerHolder_;
};

}  // namespace qel
