#pragma once
// The shop's part of the asset check: its view templates build, every item's id and pack
// entry names an entity, and no pack holds a weapon (the item store keeps one per type, so a
// second would be paid for and refused), and every timed offer's product is sold by an item.
#include <iosfwd>

namespace qel {

class ShopAssetCheck {
public:
    // The number of problems, each written to `out`.
    static int Check(std::ostream& out);
};

}  // namespace qel
