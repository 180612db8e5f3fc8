#pragma once
// The progression's part of the base scene's interface: its windows and the main menu's
// tab bar and wallet bar.
#include "ui/scene/BaseSceneUI.h"

namespace qel {

void BuildProgressionUI(const BaseSceneLayers& layers);

}  // namespace qel
