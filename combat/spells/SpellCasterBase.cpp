/*
 * Supplies the steps that the delivery strategies share: reading the record, applying effects,
 * finding the start point and showing a hit. The helpers are static and keep no state, so a
 * strategy reads the record once and passes it on to each step that needs it.
 */
#include "combat/spells/SpellCasterBase.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/spells/SpellCaster.h"
#include "combat/spells/SpellDataExtensions.h"
#include "core/pool/PrefabComponent.h"
#include "core/pool/PrefabsManager.h"
#include "core/sound/SoundManager.h"
#include "engine/Transform.h"

namespace qel {

SpellData SpellCasterBase::ReadSpell(int spellId, const SourceData& sourceData) {
    return SpellDataExtensions::GetModifiedSpellData(spellId, sourceData.Modificators());
}

void SpellCasterBase::ApplyEffects(Health* health, const SpellData& spellData, const SourceData& sourceData,
                                   float power, const std::any& extraData) {
    // A missing health or effect receiver ends the call quietly, so callers need not test for the
    // receiver themselves.
    if (!health || !health->EffectReceiver()) return;
    InGameAdditionalEffectData extra;
    extra.EffectPowerPercent = power;
    health->EffectReceiver()->AddEffects(spellData.Effects, sourceData, spellData.DontRemoveEffectOnEnd, extra,
                                         extraData);
}

engine::Transform* SpellCasterBase::StartPoint(SpellCaster* caster, const SourceData& sourceData) {
    // The set start point wins over the source's object, and the caster's own object comes last.
    // Without a source health and a caster the answer is null.
    if (caster && caster->spellStartTransform) return caster->spellStartTransform->transform();
    if (sourceData.SourceHealth) return sourceData.SourceHealth->transform();
    return caster ? caster->transform() : nullptr;
}

void SpellCasterBase::HitView(const SpellData& spellData, Health* unit, const engine::Vector3& soundAt) {
    if (!unit) return;
    const auto& view = spellData.SpellViewData;
    if (!view.HitEffect.empty()) {
        auto* hit = PrefabsManager::Instantiate(view.HitEffect, view.NeedParentHitEffect ? unit->transform() : nullptr);
        // A unit 2 high standing at y 0 gets its view at y 1.
        if (hit) hit->transform()->setPosition(unit->transform()->position() + engine::Vector3(0, unit->UnitHeight / 2, 0));
    }
    if (!spellData.SpellSoundData.OnHit.empty()) {
        SoundManager::PlayOptions o;
        o.cooldawn = 0.1f;
        o.position = soundAt;
        SoundManager::PlaySound(spellData.SpellSoundData.OnHit, o);
    }
}

}  // namespace qel
