#pragma once
// The editor's list of levels; nothing reads it at run time.
#include "core/levels/LevelsManager.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace qel {

class LevelsHolder : public engine::Component {
public:
    std::vector<LevelData> Levels;

    // After an edit each entry is named by its id.
    void OnValidate() {
        for (auto& level : Levels) level.Name = std::to_string(level.LevelId);
    }
};

}  // namespace qel
