#pragma once
// The inventory windows' object templates (tiles and rows), registered by id, and the asset
// check that builds each once and finds the component its lists look for.
#include <iosfwd>

namespace qel {

class InventoryTemplates {
public:
    // Registering again is harmless.
    static void Register();
    // Registers them, then checks them; the number of problems, each written to `out`.
    static int Check(std::ostream& out);
    // Builds each template as it is registered now and looks for its component.
    static int CheckRegistered(std::ostream& out);
};

}  // namespace qel
