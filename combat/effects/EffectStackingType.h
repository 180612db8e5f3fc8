#pragma once
// A scene marker of a stacking type; nothing reads it.
#include "core/data/CombatRecords.h"
#include "engine/Object.h"

namespace qel {

class EffectStackingType : public engine::Component {
public:
    ::qel::StackingType StackingType = ::qel::StackingType::UpdateAllEffect;
};

}  // namespace qel
