#pragma once
// The data editor's warnings about spells and spell modifiers, as asset-check rules: effects
// that never end on a spell that keeps them, modifiers missing the ids they need, and jump
// spells slow enough that the cast's 5 s limit cuts the jump short.
#include <ostream>

namespace qel {

class SpellAssetCheck {
public:
    // Answers the number of problems written.
    static int Check(std::ostream& out);
};

}  // namespace qel
