#pragma once
// The reward chest's window with its three cards, and its panel on the battle window.
namespace engine {
class Transform;
}  // namespace engine

namespace qel {

void BuildChestWindow(engine::Transform* windows);
void BuildChestPanel(engine::Transform* battleWindow);

}  // namespace qel
