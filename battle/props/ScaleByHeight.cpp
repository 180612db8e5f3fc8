/*
 * Rewrites a uniform local scale from the object's height every frame; below y = -5 it turns
 * negative.
 */
#include "battle/props/ScaleByHeight.h"

#include "engine/Transform.h"

namespace qel {

void ScaleByHeight::Update() { transform()->setLocalScale(engine::Vector3(transform()->position().y / 5 + 1)); }

}  // namespace qel
