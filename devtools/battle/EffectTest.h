#pragma once
// An effect and aura bench on a unit: applies a spell's effects under the source "10",
// removes an aura's effects or the aura, and lists the receiver's effects every frame.
#include "engine/Object.h"

#include <memory>
#include <vector>

namespace qel {
class Aura;
class AuraHolder;
class Effect;
class EffectReceiver;
}

namespace qel::devtools {

class EffectTest : public engine::Component {
public:
    static constexpr const char* EFFECT_SOURCE_ID = "10";
    static constexpr const char* AURA_SOURCE_ID = "100";

    std::weak_ptr<Aura> currentAura;
    engine::Ref<EffectReceiver> receiver;
    engine::Ref<AuraHolder> auraHolder;
    int spellId = 0;
    // The receiver's active effects, for inspection.
    std::vector<std::shared_ptr<Effect>> effects;

    void AddEffect();
    void AddAura() {}
    void MoveFromAura();
    void RemoveAura();
    void RemoveAuraSourceId();

    void Start() override;
    void Update() override;

private:
    void FindParts();
};

}  // namespace qel::devtools
