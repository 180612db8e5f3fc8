/*
 * Forwards each bench action to the effect receiver on the same object or to the aura holder found
 * beneath its parent. The actions call FindParts first, so they work even before Start has run,
 * and they do nothing when the part they need is absent.
 */
#include "devtools/battle/EffectTest.h"

#include "combat/auras/Aura.h"
#include "combat/auras/AuraHolder.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/SourceData.h"
#include "core/data/CombatRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace qel::devtools {

void EffectTest::FindParts() {
    if (!receiver) receiver = GetComponent<EffectReceiver>();
    if (!auraHolder) {
        auto* parent = transform()->parent();
        if (parent) auraHolder = parent->gameObject()->GetComponentInChildren<AuraHolder>(true);
    }
}

void EffectTest::AddEffect() {
    FindParts();
    auto* r = receiver.get();
    if (!r) return;
    // spellId is set from outside and starts at 0, so the entity is checked before its data is
    // read; a wrong id ends in a log line.
    if (!EntitiesDataManager::HasComponent<SpellData>(spellId)) {
        engine::Log::Error("[EffectTest] => no SpellData on entity {}", spellId);
        return;
    }
    auto spell = EntitiesDataManager::GetComponent<SpellData>(spellId);
    r->AddEffects(spell.Effects, SourceData(EFFECT_SOURCE_ID), spell.DontRemoveEffectOnEnd);
}

void EffectTest::MoveFromAura() {
    FindParts();
    // The lock keeps the aura alive during the call; an expired one gives null and nothing is
    // removed.
    auto aura = currentAura.lock();
    if (auto* r = receiver.get(); r && aura) r->RemoveEffects(aura->AuraId(), true);
}

void EffectTest::RemoveAura() {
    FindParts();
    auto aura = currentAura.lock();
    if (auto* holder = auraHolder.get(); holder && aura) holder->RemoveAura(aura);
}

void EffectTest::RemoveAuraSourceId() {
    FindParts();
    if (auto* holder = auraHolder.get()) holder->RemoveAurasBySourceId(AURA_SOURCE_ID);
}

void EffectTest::Start() { FindParts(); }

void EffectTest::Update() {
    if (auto* r = receiver.get())
        effects = r->GetAllEffects();
    else
        effects.clear();
}

}  // namespace qel::devtools
