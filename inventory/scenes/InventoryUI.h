#pragma once
// The inventory's windows of the base scene's interface.
#include "ui/scene/BaseSceneUI.h"

namespace qel {

void BuildInventoryUI(const BaseSceneLayers& layers);

}  // namespace qel
