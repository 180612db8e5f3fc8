#pragma once
// Grants one reward entity by its type: a unit is opened, a resource is added to the wallet,
// equipment is added to the inventory at level 0; other types give nothing.
namespace qel {

class EntityRewards {
public:
    // resourceCount: the wallet amount of a resource; equipmentItems: how many items of
    // equipment (none for 0 or less).
    static void Grant(int id, int resourceCount, int equipmentItems);
};

}  // namespace qel
