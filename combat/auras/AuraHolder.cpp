/*
 * Creates, files and ends the auras of one unit, and finds the targets for their ticks. CreateAura
 * hands back the running aura or builds a new one and passes its successful ticks on through
 * OnAuraSuccessTickAction. Removing by source or removing everything comes down to RemoveAura for
 * a single aura, which stops it and then takes it out of aurasToSourceId_. Stopping can change
 * that list, so the code copies it or searches again instead of holding on to iterators.
 */
#include "combat/auras/AuraHolder.h"

#include "combat/auras/Aura.h"
#include "combat/health/Health.h"
#include "combat/spells/SpellCaster.h"
#include "combat/triggers/TriggerHolder.h"
#include "engine/Log.h"

#include <algorithm>

namespace qel {

void AuraHolder::Awake() {
    triggerHolder_ = GetComponent<TriggerHolder>();
    holderHealth_ = GetComponentInParent<Health>(true);
    if (holderHealth_) holderHealth_->OnDeath.Add(engine::HandlerKey(this), [this](Health*) { RemoveAllAuras(); });
}

void AuraHolder::OnDestroy() {
    if (holderHealth_) holderHealth_->OnDeath.Remove(engine::HandlerKey(this));
    RemoveAllAuras();
}

// The pointer leads into aurasToSourceId_, so adding or erasing a source makes it stale.
AuraHolder::AuraList* AuraHolder::Find(const std::string& sourceId) {
    for (auto& [id, list] : aurasToSourceId_)
        if (id == sourceId) return &list;
    return nullptr;
}

std::shared_ptr<Aura> AuraHolder::CreateAura(int spellId, const SourceData& sourceData) {
    AuraList* list = Find(sourceData.SourceId);
    if (!list) {
        aurasToSourceId_.emplace_back(sourceData.SourceId, AuraList{});
        list = &aurasToSourceId_.back().second;
    }
    for (const auto& aura : *list) {
        // The same source and spell get the running aura back as it is; its duration is not
        // restarted.
        if (aura->SpellId() == spellId) {
            engine::Log::Info("Aura already active");
            return aura;
        }
    }
    // The unit's caster: on the holder's unit, wherever under it the caster sits.
    SpellCaster* caster = nullptr;
    if (holderHealth_) caster = holderHealth_->SpellCaster();
    if (!caster && holderHealth_) caster = holderHealth_->gameObject()->GetComponentInChildren<SpellCaster>(true);
    if (!caster) caster = GetComponentInParent<SpellCaster>(true);
    auto aura = std::make_shared<Aura>(spellId, sourceData, this, caster);
    aura->OnAuraSuccesTick.Add(engine::HandlerKey(this), [this](Aura* a) { OnAuraSuccessTickAction.Invoke(a); });
    // The construction may have ended things (a one-off tick killing the holder): look again.
    list = Find(sourceData.SourceId);
    if (!list) {
        aurasToSourceId_.emplace_back(sourceData.SourceId, AuraList{});
        list = &aurasToSourceId_.back().second;
    }
    list->push_back(aura);
    return aura;
}

void AuraHolder::RemoveAura(const std::shared_ptr<Aura>& aura) { RemoveAura(aura.get()); }

void AuraHolder::RemoveAura(Aura* aura) {
    if (!aura) return;
    // Keep it alive through its own removal: the end call comes from inside it.
    std::shared_ptr<Aura> keep;
    for (auto it = aurasToSourceId_.begin(); it != aurasToSourceId_.end(); ++it) {
        auto& list = it->second;
        auto found = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.get() == aura; });
        if (found == list.end()) continue;
        keep = *found;
        keep->Stop();
        // Stop may have changed the books (effects ending): find it again.
        break;
    }
    // An aura that is not filed here is still stopped; it just has no entry to erase.
    if (!keep) {
        aura->Stop();
        return;
    }
    for (auto it = aurasToSourceId_.begin(); it != aurasToSourceId_.end(); ++it) {
        auto& list = it->second;
        auto found = std::find(list.begin(), list.end(), keep);
        if (found == list.end()) continue;
        list.erase(found);
        // A source left without auras loses its entry; that invalidates the iterator, so the loop
        // must end here.
        if (list.empty()) aurasToSourceId_.erase(it);
        break;
    }
}

void AuraHolder::RemoveAurasBySourceId(const std::string& sourceId) {
    AuraList* list = Find(sourceId);
    if (!list) return;
    // RemoveAura erases from this list and may drop its whole entry, so the loop walks a copy,
    // which also keeps the auras alive.
    const AuraList copy = *list;
    for (const auto& aura : copy) RemoveAura(aura.get());
}

void AuraHolder::RemoveAllAuras() {
    std::vector<std::string> ids;
    // Entries vanish during the removal, so the ids are copied first; an id already gone by its
    // turn is passed over.
    for (const auto& [id, list] : aurasToSourceId_) ids.push_back(id);
    for (const auto& id : ids) RemoveAurasBySourceId(id);
}

std::vector<TargetPair> AuraHolder::GetTargets(float range) {
    std::vector<TargetPair> out;
    if (!triggerHolder_) return out;
    const engine::Vector3 at = transform()->position();
    for (auto& pair : triggerHolder_->GetTriggersHealths(false, 0, TriggerZoneType::Circle)) {
        if (!pair.collider) continue;
        // Measured from position to position, not to the collider's edge, with the limit included:
        // at range 3 a collider 3 away is kept and one 3.1 away is not.
        if (glm::length(pair.collider->transform()->position() - at) <= range) out.push_back(std::move(pair));
    }
    return out;
}

std::vector<std::shared_ptr<Aura>> AuraHolder::AurasOf(const std::string& sourceId) const {
    for (const auto& [id, list] : aurasToSourceId_)
        if (id == sourceId) return list;
    return {};
}

}  // namespace qel
