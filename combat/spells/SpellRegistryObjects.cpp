/*
 * Finds a spell's extra data in two steps: the id gives a registry key, and the key gives the
 * object, which is returned as a copy.
 */
#include "combat/spells/SpellRegistryObjects.h"

#include "core/registry/ObjectRegistry.h"
#include "engine/Log.h"

namespace qel {

std::any SpellRegistryObjects::GetAdditionalDataForSpell(int spellId) const {
    auto it = data.find(spellId);
    if (it == data.end()) return {};
    const std::any* object = ObjectRegistry::GetObject(it->second);
    if (!object || !object->has_value()) {
        engine::Log::Error("ObjectRegistry data is null for spell:{}", spellId);
        return {};
    }
    return *object;
}

}  // namespace qel
