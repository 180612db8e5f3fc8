/*
 * Carries a unit's active effects and their shared views. AddEffects hands each entry of a spell's
 * list to EffectsManager together with the effect already active under the same source id and
 * index, then files the result in effects_ and effectsBySourceId_. Removals go out through the
 * manager, and OnRemoveEffect takes an effect out of both lists and gives up its share of the
 * view. Initialize has to run before the unit's components are used, so the accessors and
 * AddEffects call it first.
 */
#include "combat/effects/EffectReceiver.h"

#include "combat/effects/EffectsManager.h"
#include "combat/health/Health.h"
#include "combat/health/Mana.h"
#include "combat/health/Shield.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Log.h"

#include <algorithm>

namespace qel {

void EffectReceiver::Awake() { Initialize(); }

void EffectReceiver::Initialize() {
    // Awake, an accessor or AddEffects may come first; whichever does looks up the components and
    // subscribes to the death, and the others find it done.
    if (isInitialized_) return;
    isInitialized_ = true;
    holderHealth_ = gameObject()->GetComponentInParent<Health>(true);
    holderMana_ = gameObject()->GetComponentInParent<Mana>(true);
    holderShield_ = gameObject()->GetComponentInParent<Shield>(true);
    if (auto* h = holderHealth_.get())
        h->OnDeath.Add(engine::HandlerKey(this), [this](Health*) { OnRemoveReceiver(); });
    else
        engine::Log::Error("[EffectReceiver] => {} has no holder Health", gameObject()->name());
}

Health* EffectReceiver::HolderHealth() {
    Initialize();
    return holderHealth_.get();
}
Mana* EffectReceiver::HolderMana() {
    Initialize();
    return holderMana_.get();
}
Shield* EffectReceiver::HolderShield() {
    Initialize();
    return holderShield_.get();
}

// The pointer leads into effectsBySourceId_ and goes stale once a source is added or erased.
EffectReceiver::IndexMap* EffectReceiver::Source(const std::string& sourceId) {
    for (auto& [id, map] : effectsBySourceId_)
        if (id == sourceId) return &map;
    return nullptr;
}

bool EffectReceiver::HasSource(const std::string& sourceId) const {
    return std::any_of(effectsBySourceId_.begin(), effectsBySourceId_.end(),
                       [&](const auto& s) { return s.first == sourceId; });
}

std::shared_ptr<Effect> EffectReceiver::GetActiveEffect(const std::string& sourceId, int effectIndex) const {
    for (const auto& [id, map] : effectsBySourceId_) {
        if (id != sourceId) continue;
        for (const auto& [index, effect] : map)
            if (index == effectIndex) return effect;
    }
    return nullptr;
}

void EffectReceiver::AddEffects(const std::vector<EffectData>& effectsList, const SourceData& sourceData,
                                bool removeBySourceId, const InGameAdditionalEffectData& inGameAdditionalEffectData,
                                const std::any& additionalData) {
    Initialize();
    for (std::size_t i = 0; i < effectsList.size(); ++i) {
        const int index = static_cast<int>(i);
        // An effect is recognised by its place in the list, so entry 1 of a second hit meets entry
        // 1 of the first, whatever their data.
        auto current = GetActiveEffect(sourceData.SourceId, index);
        auto effect = EffectsManager::ApplyEffect(this, effectsList[i], sourceData, current, index, removeBySourceId,
                                                  inGameAdditionalEffectData, additionalData);
        if (!effect) continue;
        // An effect that is already held must not be listed twice.
        if (std::find(effects_.begin(), effects_.end(), effect) == effects_.end()) effects_.push_back(effect);
        // Looked up only now, in case applying the effect changed the list of sources.
        auto* map = Source(sourceData.SourceId);
        if (!map) {
            effectsBySourceId_.emplace_back(sourceData.SourceId, IndexMap{});
            map = &effectsBySourceId_.back().second;
        }
        if (std::none_of(map->begin(), map->end(), [&](const auto& e) { return e.first == index; }))
            map->emplace_back(index, effect);
        CreateParticleEffect(effectsList[i].ParticleEffect);
    }
}

void EffectReceiver::RemoveEffects(const std::string& sourceId, bool ignoreMissingEffects) {
    EffectsManager::RemoveEffects(this, sourceId, ignoreMissingEffects);
}

void EffectReceiver::RemoveEffects(const std::string& sourceId) {
    if (!HasSource(sourceId)) {
        engine::Log::Warning("[EffectReceiver] => RemoveEffects: {} holds no effect of {}", gameObject()->name(),
                             sourceId);
        return;
    }
    RemoveEffects(sourceId, false);
}

void EffectReceiver::RemoveAllEffectsBySourceId(const std::string& sourceId) {
    auto* map = Source(sourceId);
    if (!map) return;
    // Removing an effect can erase it from this map, or the whole source with it, so the loop
    // walks a copy that also keeps the effects alive.
    auto copy = *map;
    for (auto& [index, effect] : copy) EffectsManager::RemoveEffect(this, effect);
}

// The effect must come as a pointer of the caller's own, not as a reference into either list,
// because erasing shifts the elements there.
void EffectReceiver::OnRemoveEffect(const std::shared_ptr<Effect>& effect) {
    const auto& sourceId = effect->SourceData.SourceId;
    for (auto it = effectsBySourceId_.begin(); it != effectsBySourceId_.end(); ++it) {
        if (it->first != sourceId) continue;
        auto& map = it->second;
        map.erase(std::remove_if(map.begin(), map.end(), [&](const auto& e) { return e.second == effect; }),
                  map.end());
        // Dropping the empty source makes HasSource answer no; the iterator is invalid after that,
        // so the loop stops.
        if (map.empty()) effectsBySourceId_.erase(it);
        break;
    }
    effects_.erase(std::remove(effects_.begin(), effects_.end(), effect), effects_.end());
    RemoveParticleEffect(effect->EffectData.ParticleEffect);
}

void EffectReceiver::OnRemoveReceiver() {
    // The ids are copied because sources disappear from the list as their effects are removed.
    std::vector<std::string> sources;
    for (const auto& [id, map] : effectsBySourceId_) sources.push_back(id);
    for (const auto& id : sources) RemoveEffects(id, true);
}

void EffectReceiver::CreateParticleEffect(const std::string& templateId) {
    if (templateId.empty()) return;
    auto it = std::find_if(activeViewEffects_.begin(), activeViewEffects_.end(),
                           [&](const ActiveView& v) { return v.templateId == templateId; });
    if (it == activeViewEffects_.end()) {
        auto* prefab = PrefabsManager::Instantiate(templateId);
        // The entry is kept even when no prefab came back, so the counting works the same and a
        // later removal finds it.
        ActiveView view{templateId, 0, nullptr};
        if (prefab) {
            auto* t = prefab->transform();
            t->SetParent(transform(), true);
            Health* holder = holderHealth_.get();
            // The view sits at half the unit's height: with the unit at y 0 and a UnitHeight of 2
            // it goes to y 1. Without a holder it sits at the receiver itself.
            engine::Vector3 at = holder ? holder->transform()->position() : transform()->position();
            if (holder) at.y += holder->UnitHeight * 0.5f;
            t->setPosition(at);
            view.instance = prefab->gameObject();
        }
        activeViewEffects_.push_back(view);
        // Adding can move the vector's storage, so the iterator is taken afresh.
        it = activeViewEffects_.end() - 1;
    }
    it->count += 1;
}

void EffectReceiver::RemoveParticleEffect(const std::string& templateId) {
    if (templateId.empty()) return;
    auto it = std::find_if(activeViewEffects_.begin(), activeViewEffects_.end(),
                           [&](const ActiveView& v) { return v.templateId == templateId; });
    if (it == activeViewEffects_.end()) {
        engine::Log::Error("Something wrong");
        return;
    }
    it->count -= 1;
    // From a count of 2 the first removal leaves 1 and the view stays; the second reaches 0 and
    // destroys it.
    if (it->count > 0) return;
    if (auto* go = it->instance.get()) PrefabsManager::Destroy(go, 0);
    activeViewEffects_.erase(it);
}

int EffectReceiver::ViewCount(const std::string& templateId) const {
    for (const auto& v : activeViewEffects_)
        if (v.templateId == templateId) return v.count;
    return 0;
}

engine::GameObject* EffectReceiver::View(const std::string& templateId) const {
    for (const auto& v : activeViewEffects_)
        if (v.templateId == templateId) return v.instance.get();
    return nullptr;
}

void EffectReceiver::EnableCollider() {
    Initialize();
    ColliderAccess::SetEnabled(collider.get(), true);
}

void EffectReceiver::DisableCollider() {
    Initialize();
    ColliderAccess::SetEnabled(collider.get(), false);
}

void EffectReceiver::OnDestroy() {
    // The views go whatever their counts, since the receiver that counts them is ending.
    for (auto& v : activeViewEffects_)
        if (auto* go = v.instance.get()) PrefabsManager::Destroy(go, 0);
    activeViewEffects_.clear();
    // A destroyed unit's effects must not tick or end on it later, and the books forget it.
    EffectsManager::ForgetReceiver(this, effects_);
    effects_.clear();
    effectsBySourceId_.clear();
    // Otherwise a later death would call into a receiver that is gone.
    if (auto* h = holderHealth_.get()) h->OnDeath.Remove(engine::HandlerKey(this));
}

}  // namespace qel
