#pragma once
// The base scene's interface frame: the root canvas with its windows layer, and the pop-ups
// above every window and bar. Each subsystem builds its own windows into the layer in
// between; the start-up calls these from the base scene's builder, before
// WindowManager::Initialization looks for the windows.
#include "engine/Object.h"

namespace qel {

struct BaseSceneLayers {
    engine::Transform* root = nullptr;     // the canvas: bars and panels go here
    engine::Transform* windows = nullptr;  // every window goes here
};

BaseSceneLayers BuildBaseSceneRoot();
// Puts the windows layer's children in drawing order, whoever built them: home screens
// first, pop-up windows after them.
void ArrangeWindows(engine::Transform* windows);
// Notifications, tips, the confirm dialog and the loading window, on top of everything.
void BuildBaseScenePopups(engine::Transform* root);

}  // namespace qel
