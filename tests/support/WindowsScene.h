#pragma once
// The base scene's interface on a 540 x 960 screen, as start-up builds it: `build` adds the
// subsystems' windows, which are then put in order, the popups follow when asked, and the
// window manager takes them all in.
#include "engine/BuildScope.h"
#include "engine/platform/Screen.h"
#include "ui/scene/BaseSceneUI.h"
#include "ui/windows/WindowManager.h"

#include <functional>

namespace qel::test {

inline void BuildWindowsScene(const std::function<void(const BaseSceneLayers&)>& build, bool popups = false) {
    engine::Screen::SetSize(540, 960);
    {
        engine::BuildScope scope;
        auto layers = BuildBaseSceneRoot();
        build(layers);
        ArrangeWindows(layers.windows);
        if (popups) BuildBaseScenePopups(layers.root);
    }
    WindowManager::Initialization();
}

}  // namespace qel::test
