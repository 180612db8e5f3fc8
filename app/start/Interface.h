#pragma once
// The base scene's whole interface: the frame, then each subsystem's windows and bars, then
// the pop-ups above them. Answers the interface root (the canvas) so other builders can add
// their panels under it.
#include "engine/Object.h"

namespace qel {

engine::Transform* BuildBaseSceneUI();

}  // namespace qel
