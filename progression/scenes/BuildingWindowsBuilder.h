#pragma once
// The buildings window (a grid of building cards) and the building upgrades window (the
// chosen building and its three ability slots).
namespace engine {
class Transform;
}  // namespace engine

namespace qel {

void BuildBuildingWindows(engine::Transform* windows);

}  // namespace qel
