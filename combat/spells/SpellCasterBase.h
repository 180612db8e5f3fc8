#pragma once
// One way a spell reaches its targets, one per attack type, shared by every caster. True:
// delivered or its carrier started; false: nothing happened.
#include "combat/health/SourceData.h"
#include "core/data/CombatRecords.h"
#include "core/data/EntitiesDataManager.h"
#include "core/data/ManagerRecords.h"
#include "core/pool/PrefabComponent.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Transform.h"

#include <any>
#include <string>

namespace qel {

class Health;
class SpellCaster;
class SpellTarget;

class SpellCasterBase {
public:
    virtual ~SpellCasterBase() = default;
    virtual bool CastSpell(int spellId, const SourceData& sourceData, SpellTarget* target, SpellCaster* caster) = 0;

    // A hit view at half the unit's height (attached when the spell says so) and the hit
    // sound at `soundAt`; zones sound from their own position.
    static void HitView(const SpellData& spellData, Health* unit, const engine::Vector3& soundAt);

protected:
    static SpellData ReadSpell(int spellId, const SourceData& sourceData);
    // The unit's health's effect receiver receives the spell's effects.
    static void ApplyEffects(Health* health, const SpellData& spellData, const SourceData& sourceData, float power,
                             const std::any& extraData);
    // The caster's start point, else the source's object.
    static engine::Transform* StartPoint(SpellCaster* caster, const SourceData& sourceData);
    // A carrier made from one of the four carrier templates at the start point; none when
    // the template or its component is missing.
    template <class T>
    static T* MakeCarrier(std::string ProjectilesData::*templateField, engine::Transform* start);
};

template <class T>
T* SpellCasterBase::MakeCarrier(std::string ProjectilesData::*templateField, engine::Transform* start) {
    auto templates = EntitiesDataManager::GetManagerData<ProjectilesData>();
    if (!templates) return nullptr;
    auto* made = PrefabsManager::Instantiate((*templates).*templateField);
    T* carrier = made ? made->gameObject()->template GetComponent<T>() : nullptr;
    if (carrier && start) carrier->transform()->setPosition(start->position());
    return carrier;
}

}  // namespace qel
