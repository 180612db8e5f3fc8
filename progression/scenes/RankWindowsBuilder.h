#pragma once
// The new-rank window, the rank-rewards ladder and the rank panel of the battle window.
namespace engine {
class Transform;
}  // namespace engine

namespace qel {

class NewRankWindow;

NewRankWindow* BuildNewRankWindow(engine::Transform* windows);
void BuildRankRewardsWindow(engine::Transform* windows);
void BuildRankPanel(engine::Transform* battleWindow);

}  // namespace qel
