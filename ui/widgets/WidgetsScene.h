#pragma once
// Puts the base scene's widgets under the interface root: the need-resource panel, the
// landing places of flying reward icons and the flying icon's template.
#include "engine/Object.h"

namespace qel {

class WindowsNeedResourcePanel;

// Also marks the interface's root canvas as the main canvas when nothing else does.
WindowsNeedResourcePanel* BuildWidgetsIntoBaseScene(engine::Transform* uiRoot);

}  // namespace qel
