#pragma once
// Starting the game: the scenes and templates the start-up needs, the save-version check
// before the first scene, then the base scene whose application object starts everything.
#include "engine/Object.h"

#include <functional>

namespace qel {

inline constexpr const char* kBaseSceneName = "HarrowfenTest2";

struct GameStartOptions {
    // Further objects of the base scene (window manager, UI, ...), built before the
    // application object so the services it starts find them.
    std::function<void()> baseSceneObjects;
    // The start-up frame-rate test's scene part; without it the level is prepared at once.
    bool withFpsTest = true;
};

// Registers the base scene, the level scenes and the "Managers" template.
void RegisterGameScenes(const GameStartOptions& options = {});
// RegisterGameScenes, ApplicationLoader::CheckSave, then loads the base scene.
void StartGame(const GameStartOptions& options = {});

// The service objects: the application object under a "Managers" root; answers the root.
engine::GameObject* BuildManagers(engine::Transform* parent = nullptr);
// The start-up frame-rate test's object with its (switched off) test scene part.
engine::GameObject* BuildFpsTest();

}  // namespace qel
