#pragma once
// The component through which effects reach a unit (on the unit's object or a child with
// its own collider). It applies a spell's effect list through the effects manager, keeps the
// active effects by source id and effect index so a second hit refreshes instead of doubling,
// shows one view per effect template, and clears every effect when its unit dies.
#include "combat/effects/Effect.h"
#include "combat/health/ColliderAccess.h"
#include "core/data/CombatRecords.h"
#include "engine/Object.h"

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qel {

class Health;
class Mana;
class Shield;

class EffectReceiver : public engine::Component {
public:
    engine::Ref<UnitCollider> collider;  // set on the template

    // removeBySourceId: the spell's effects outlive it (its first source-wide removal is skipped).
    void AddEffects(const std::vector<EffectData>& effectsList, const SourceData& sourceData, bool removeBySourceId,
                    const InGameAdditionalEffectData& inGameAdditionalEffectData = {},
                    const std::any& additionalData = {});
    std::shared_ptr<Effect> GetActiveEffect(const std::string& sourceId, int effectIndex) const;
    void RemoveEffects(const std::string& sourceId, bool ignoreMissingEffects);
    // Logs when the receiver holds nothing of the source.
    void RemoveEffects(const std::string& sourceId);
    void RemoveAllEffectsBySourceId(const std::string& sourceId);
    void OnRemoveEffect(const std::shared_ptr<Effect>& effect);
    std::vector<std::shared_ptr<Effect>> GetAllEffects() const { return effects_; }
    bool HasSource(const std::string& sourceId) const;
    // How many effects share the view of a template; 0 when none is shown.
    int ViewCount(const std::string& templateId) const;
    engine::GameObject* View(const std::string& templateId) const;

    void EnableCollider();
    void DisableCollider();
    UnitCollider* Collider() const { return collider.get(); }
    Health* HolderHealth();
    Mana* HolderMana();
    Shield* HolderShield();

    void Awake() override;
    void OnDestroy() override;

private:
    struct ActiveView {
        std::string templateId;
        int count = 0;
        engine::Ref<engine::GameObject> instance;
    };
    using IndexMap = std::vector<std::pair<int, std::shared_ptr<Effect>>>;

    void Initialize();
    void OnRemoveReceiver();
    IndexMap* Source(const std::string& sourceId);
    void CreateParticleEffect(const std::string& templateId);
    void RemoveParticleEffect(const std::string& templateId);

    bool isInitialized_ = false;
    engine::Ref<Health> holderHealth_;
    engine::Ref<Mana> holderMana_;
    engine::Ref<Shield> holderShield_;
    // Both in the order effects arrived.
    std::vector<std::pair<std::string, IndexMap>> effectsBySourceId_;
    std::vector<std::shared_ptr<Effect>> effects_;
    std::vector<ActiveView> activeViewEffects_;
};

}  // namespace qel
