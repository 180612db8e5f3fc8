#pragma once
// Casts a battle unit's own spells by chance: each second (in battle, or always when it may
// cast out of battle) a die of chanceToCastSpell faces is rolled, and on 0 the spells are
// tried in list order until one starts. Extra spells may join at run time; they leave when
// the unit dies. Each spell has its own damage source ("UnitSkill_" ids).
#include "combat/health/SourceData.h"
#include "engine/Object.h"

#include <utility>
#include <vector>

namespace qel {

class BattleUnitBase;
class Health;
class SpellCaster;

class UnitSpellUse : public engine::Component {
public:
    // Template values.
    engine::Ref<::qel::SpellCaster> spellCaster;
    int chanceToCastSpell = 2;
    bool canCastNonCombat = false;

    void Initialization();
    void AddExtraSpell(int spellId);
    void RemoveExtraSpells();
    std::vector<int> GetSpells();
    const SourceData* SpellSource(int spellId);

    void Start() override;
    void OnDestroy() override;

private:
    void OnSecondTick();
    const SourceData* Find(int spellId) const;

    engine::Ref<BattleUnitBase> battleUnitBase_;
    engine::Ref<Health> health_;
    // In the order the spells were added.
    std::vector<std::pair<int, SourceData>> spellIdToSourceData_;
    std::vector<int> extraSpells_;
    bool initialized_ = false;
};

}  // namespace qel
