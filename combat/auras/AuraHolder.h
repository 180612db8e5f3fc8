#pragma once
// Stand-in until auras land: the calls the caster makes. It keeps no auras.
#include "combat/health/SourceData.h"
#include "engine/Object.h"

#include <memory>
#include <string>

namespace qel {

class Aura;

class AuraHolder : public engine::Component {
public:
    std::shared_ptr<Aura> CreateAura(int /*spellId*/, const SourceData& /*sourceData*/) { return nullptr; }
    void RemoveAurasBySourceId(const std::string& /*sourceId*/) {}
};

}  // namespace qel
