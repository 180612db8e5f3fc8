#pragma once
// The shop's windows of the base scene's interface.
#include "ui/scene/BaseSceneUI.h"

namespace qel {

void BuildShopUI(const BaseSceneLayers& layers);

}  // namespace qel
