#pragma once
// Turns the meta-game services' events (squad, units, ranks, chest, inventory, equipment,
// merging) into design events.
namespace qel {

class MyMetaAnalytics {
public:
    static void Init();
    static void SubscribeEvents();
    static void UnsubscribeEvents();
};

}  // namespace qel
