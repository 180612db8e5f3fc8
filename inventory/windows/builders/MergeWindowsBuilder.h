#pragma once
// Layouts of the merge window and the two merge reward windows, with the merge tile and
// the reward grid tile templates.
#include "engine/Object.h"

namespace qel {

class MergeWindow;
class RewardItemWindow;
class RewardItemsWindow;

class MergeWindowsBuilder {
public:
    static constexpr float kTileSize = 190;
    static constexpr int kRefundRows = 3;

    // The merge tile and the reward grid tile; registering again is harmless.
    static void RegisterTemplates();
    static MergeWindow* BuildMergeWindow(engine::Transform* windows);
    static RewardItemWindow* BuildRewardItemWindow(engine::Transform* windows);
    static RewardItemsWindow* BuildRewardItemsWindow(engine::Transform* windows);
};

}  // namespace qel
