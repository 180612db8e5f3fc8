#pragma once
// The base scene's interface: the root canvas, every window with its showable panel, the
// main menu's bars and the pop-ups above them. Call it from the base scene's builder,
// before WindowManager::Initialization looks for the windows.
#include "engine/Object.h"

namespace qel {

// Answers the interface root (the canvas) so other builders can add their panels under it.
engine::Transform* BuildBaseSceneUI();

}  // namespace qel
