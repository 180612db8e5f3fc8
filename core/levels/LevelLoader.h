#pragma once
// Swaps level scenes: one base scene for the whole run, at most one level scene on top.
#include "engine/Event.h"
#include "engine/Object.h"

namespace qel {

class LevelLoader {
public:
    // Raised right before a level scene is unloaded; the pools take their objects back.
    static engine::Event<>& OnBeforeUnloadScene();
    // Saves, unloads the current level scene and loads the scene of the current level.
    static void LoadLevel();

private:
    static void OnSceneUnloaded(engine::Scene scene);
    static void LoadScene();
    static void OnSceneLoaded(engine::Scene scene);
};

}  // namespace qel
