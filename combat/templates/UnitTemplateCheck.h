#pragma once
// The asset check of the battle units' templates: each registered template whose root is a
// battle unit is built (nothing woken) and must carry what a unit leans on, its behaviours
// their spell caster, and a height mechanic its links.
#include <ostream>

namespace qel {

class UnitTemplateCheck {
public:
    // Answers the number of problems written.
    static int Check(std::ostream& out);
};

}  // namespace qel
