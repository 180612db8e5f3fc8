/*
 * Registers the same builder under each scene name of the level table, so these scenes start with
 * the same two objects whatever their name.
 */
#include "core/levels/LevelScenes.h"

#include "core/app/FixGameRun.h"
#include "core/levels/LevelsManager.h"
#include "core/world/WorldManager.h"
#include "engine/World.h"

namespace qel {

void BuildLevelScene() {
    engine::GameObject::Create("World")->AddComponent<WorldManager>();
    engine::GameObject::Create("FixGameRun")->AddComponent<FixGameRun>();
}

void RegisterLevelScenes() {
    for (auto& name : LevelsManager::AllSceneNames()) engine::SceneManager::Register(name, [] { BuildLevelScene(); });
}

}  // namespace qel
