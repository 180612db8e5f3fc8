/*
 * Numbers source ids from one shared counter, so each call gets a new number whatever its prefix.
 */
#include "core/registry/SourceIdManager.h"

#include "engine/Statics.h"

namespace qel {
namespace {
struct SourceIdState {
    long long lastIndex = 1;
};
}  // namespace

std::string SourceIdManager::RegisterNewSource(const std::string& prefix) {
    auto& s = engine::Global<SourceIdState>();
    ++s.lastIndex;
    return prefix + std::to_string(s.lastIndex);
}

}  // namespace qel
