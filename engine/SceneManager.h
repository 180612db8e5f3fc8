#pragma once
// Scenes: one base scene for the whole run, level scenes loaded additively on top of it by
// name and unloaded again, each with a notice on a later frame. Objects kept for the whole
// run live in a separate persistent scene.
#include "engine/Event.h"
#include "engine/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void()>;
    // Registers how a scene is built; objects the builder creates land in that scene.
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Builders outlive resets; a test that registers a throw-away one removes it again.
    static void Unregister(const std::string& name);
    static std::vector<std::string> RegisteredNames();

    // The base scene stays loaded for the whole run.
    static Scene BaseScene();
    static void LoadBaseScene(const std::string& name);
    // Additive load of a level scene; built on a later frame, sceneLoaded follows.
    static void LoadSceneAsync(const std::string& name);
    // On a later frame: sceneUnloading, then the scene's objects are destroyed (except those
    // kept for the whole run) children first and later roots first, then sceneUnloaded.
    static void UnloadSceneAsync(const std::string& name);
    static Scene GetSceneByName(const std::string& name);
    static Scene GetActiveScene();
    static void SetActiveScene(Scene s);
    static std::vector<Scene> LoadedScenes();
    static int sceneCount();

    static Event<Scene>& sceneLoaded();
    // Raised when a level scene starts to unload, before any of its objects is destroyed.
    static Event<Scene>& sceneUnloading();
    static Event<Scene>& sceneUnloaded();
};

namespace detail {
// For the object store, find and the frame loop.
int SceneForNewObject();  // the scene being built, else the active one
int PersistentSceneHandle();
std::vector<int> SceneHandlesInLoadOrder();  // the persistent scene first
void RunSceneOps();                          // pending loads and unloads
void BuildIntoScene(int handle, const std::function<void()>& builder);
void ResetScenes();                          // builders stay registered, notices are forgotten
}  // namespace detail

}  // namespace engine
