#pragma once
// The AI's strength each level scene's fixed configuration gives the opponent: the set-up's
// rule at the first level the scene serves, without its random spread, and the behaviour
// asset some scenes name.
#include "battle/flow/LevelConfig.h"

#include <optional>
#include <string_view>

namespace qel {

class AISceneSettings {
public:
    // None for a scene not in the table.
    static std::optional<AISettings> For(std::string_view scene);
};

}  // namespace qel
