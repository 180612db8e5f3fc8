#pragma once
// The pool spells cost: its maximum (characteristic 8) and per-second regeneration
// (characteristic 10) come from the unit's stats; it keeps its fraction when the maximum moves.
#include "engine/Event.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace qel {

class Characteristics;

class Mana : public engine::Component {
public:
    static constexpr int CHARACTERISTIC_ID = 8;
    static constexpr int REGEN_CHARACTERISTIC_ID = 10;

    std::string saveKey;  // set on the template; empty: not saved

    // Negative spends, positive restores; clamped to [0, MaxMana].
    void ChangeValue(float count);
    float MaxMana();
    float CurrentMana() const { return currentMana_; }
    void SetCurrentMana(float v) { currentMana_ = v; }
    float ManaPercent() const { return manaPercent_; }
    // Raised with the change of CurrentMana (0 after a stats update).
    engine::Event<float> OnUpdate;
    void Load();
    void Save();
    void RestoreMana();
    void UpdateManaPercent();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnUpdateCharacteristics(const std::vector<int>& ids);
    void Regeneration();

    engine::Ref<Characteristics> characteristics_;
    float manaPercent_ = 0;
    float regenerationValue_ = 0;
    float currentMana_ = 0;
};

}  // namespace qel
