#pragma once
// One running aura: every effect period it searches around its holder and casts its spell
// again on what it finds, until its duration ends, its source takes it back or its holder
// dies. Everything its ticks apply is filed under its own source id.
#include "combat/health/SourceData.h"
#include "core/data/CombatRecords.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <memory>
#include <string>

namespace qel {

class AuraHolder;
class SpellCaster;

class Aura {
public:
    Aura(int spellId, const SourceData& sourceData, AuraHolder* auraHolder, SpellCaster* spellCaster);
    ~Aura();
    Aura(const Aura&) = delete;
    Aura& operator=(const Aura&) = delete;

    // The end call: forwards to the holder.
    void RemoveAura();
    // The holder's side of the removal.
    void Stop();

    engine::Event<Aura*> OnAuraSuccesTick;

    const std::string& AuraId() const { return auraId_; }
    const std::string& SourceId() const { return sourceId_; }
    int SpellId() const { return spellId_; }
    ::qel::AuraHolder* AuraHolder() const;
    bool IsWork() const { return isWork_; }
    engine::GameObject* AuraEffect() const { return auraEffect_.get(); }

private:
    void Update();
    void StartEffect();
    void CancelEnd();

    std::string auraId_;
    std::string sourceId_;
    int spellId_ = 0;
    engine::Ref<::qel::AuraHolder> auraHolder_;
    bool isWork_ = true;
    SpellData spellData_;
    int endDurationCallData_ = -1;
    engine::Ref<SpellCaster> spellCaster_;
    float tickTime_ = 0;
    float currentTickTime_ = 0;
    bool ticking_ = false;
    engine::Ref<engine::GameObject> auraEffect_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace qel
