#pragma once
// What every cheat panel does to the player's belongings: resources through the wallet and
// equipment through the item store, like a normal gain but with the analytics source None,
// so no resource-flow record is queued.
namespace qel::devtools {

class StockCheats {
public:
    // A resource gains `count`; equipment gains `count` separate items at level 0 (the store
    // refuses a second weapon, so a weapon gives at most one); other entities do nothing.
    static void Add(int entityId, int count);
    // A resource loses `count`, never below 0; other entities do nothing.
    static void Take(int entityId, int count);
};

}  // namespace qel::devtools
