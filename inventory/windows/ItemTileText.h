#pragma once
// Texts of an item tile. Levels are kept 0-based and shown from 1.
#include <string>

namespace qel {

class ItemTileText {
public:
    static std::string LevelText(int level) { return "Lv." + std::to_string(level + 1); }
};

}  // namespace qel
