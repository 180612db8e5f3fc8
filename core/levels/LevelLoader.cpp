#include "core/levels/LevelLoader.h"

#include "core/app/ApplicationLoader.h"
#include "core/app/FixGameRun.h"
#include "core/frame/DelegateExtensions.h"
#include "core/levels/LevelsManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/World.h"

namespace qel {
namespace {
const int kUnloadTag = 0;
const int kLoadTag = 0;
struct LoaderState {
    engine::Event<> onBeforeUnloadScene;
    // The engine's scene notifications outlive a reset of the game: drop our handlers with it.
    ~LoaderState() {
        engine::SceneManager::sceneUnloaded().Remove(&kUnloadTag);
        engine::SceneManager::sceneLoaded().Remove(&kLoadTag);
    }
};
LoaderState& S() { return engine::Global<LoaderState>(); }
}  // namespace

engine::Event<>& LevelLoader::OnBeforeUnloadScene() { return S().onBeforeUnloadScene; }

void LevelLoader::LoadLevel() {
    auto& s = S();
    ApplicationLoader::CallSaveEvent();
    std::size_t position = FixGameRun::IsFIxGameRun() ? 0 : 1;
    auto scenes = engine::SceneManager::LoadedScenes();
    if (scenes.size() <= position) {
        LoadScene();
        return;
    }
    engine::Scene level = scenes[position];
    if (level == engine::SceneManager::BaseScene()) {
        // A level started directly is the engine's base scene, which never unloads: the level
        // loaded on top of it is the one that goes, or levels would pile up.
        engine::Log::Warning("[LevelLoader] => LoadLevel: {} is the base scene and stays", level.name());
        if (scenes.size() <= position + 1) {
            LoadScene();
            return;
        }
        level = scenes[position + 1];
    }
    DelegateExtensions::SafeInvoke(s.onBeforeUnloadScene);
    engine::SceneManager::UnloadSceneAsync(level.name());
    auto& unloaded = engine::SceneManager::sceneUnloaded();
    unloaded.Remove(&kUnloadTag);
    unloaded.Add(&kUnloadTag, [](engine::Scene scene) { OnSceneUnloaded(scene); });
}

void LevelLoader::OnSceneUnloaded(engine::Scene /*scene*/) {
    engine::SceneManager::sceneUnloaded().Remove(&kUnloadTag);
    LoadScene();
}

void LevelLoader::LoadScene() {
    auto& loaded = engine::SceneManager::sceneLoaded();
    loaded.Remove(&kLoadTag);
    loaded.Add(&kLoadTag, [](engine::Scene scene) { OnSceneLoaded(scene); });
    engine::SceneManager::LoadSceneAsync(LevelsManager::GetLevelSceneName());
}

void LevelLoader::OnSceneLoaded(engine::Scene /*scene*/) { engine::SceneManager::sceneLoaded().Remove(&kLoadTag); }

}  // namespace qel
