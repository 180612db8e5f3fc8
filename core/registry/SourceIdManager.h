#pragma once
// Run-unique text ids (a prefix and a number) naming the source of a boost, effect, aura,
// attack or ability. One counter for all prefixes; not saved, so ids restart each run.
#include <string>

namespace qel {

class SourceIdManager {
public:
    // The counter starts at 1 and is raised before use: the first id of a run ends in 2.
    static std::string RegisterNewSource(const std::string& prefix);
};

}  // namespace qel
