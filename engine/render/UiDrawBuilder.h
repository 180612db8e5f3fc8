#pragma once
// Builds the UI draw list from the live UI model: every enabled canvas in drawing order
// (world canvases, then camera canvases, then overlays; by sorting order within each),
// each element's graphic in tree order, masks as clip pushes around their children.
#include "engine/render/UiDrawList.h"

namespace engine::render {

// Reads the model as it is; run the canvas layout first when it may be stale.
UiDrawList BuildUiDrawList();

}  // namespace engine::render
