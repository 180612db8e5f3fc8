#pragma once
// One designer-made AI personality: a list of traits, read from a JSON file
// {"Behaviours": ["Runner", "BarricadeLover"]} with the values by name.
#include "battle/ai/AIBehaviourType.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

struct AIBehaviourAsset {
    std::string path;  // the resource it came from
    std::optional<std::vector<AIBehaviourType>> Behaviours;  // none when the file lists none

    bool Contains(AIBehaviourType type) const;
    // Every value in declaration order (for an editor's choice list).
    static std::vector<AIBehaviourType> AllBehaviours();

    // The asset of one file's text; problems (not JSON, a value that is not a name of the
    // list) go to `problems` and the rest of the file is kept.
    static AIBehaviourAsset Read(std::string path, std::string_view text, std::vector<std::string>* problems);
};

}  // namespace qel
