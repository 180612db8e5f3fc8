#pragma once
// The world: scenes, templates, finding objects, the frame loop.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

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
    static std::vector<std::string> RegisteredNames();

    // The base scene stays loaded for the whole run.
    static Scene BaseScene();
    static void LoadBaseScene(const std::string& name);
    // Additive load of a level scene; built on a later frame, sceneLoaded follows.
    static void LoadSceneAsync(const std::string& name);
    // Destroys the scene's objects (except those kept for the whole run); sceneUnloaded follows.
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

// Object templates: builders registered by template id.
class Templates {
public:
    // Builds the template's tree under `parent` and returns its root.
    using Builder = std::function<GameObject*(Transform* parent)>;
    static void Register(const std::string& id, Builder builder);
    static bool IsRegistered(const std::string& id);
    static std::vector<std::string> RegisteredIds();
    // A fresh tree from the template; nothing when the id is unknown.
    static GameObject* Instantiate(const std::string& id, Transform* parent = nullptr);
    static GameObject* Instantiate(const std::string& id, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
};

// While a scope is open, new objects and components wait with awake and enable until it
// closes, so builders can set fields first (as the original editor's values were).
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

class Find {
public:
    // Loaded scenes in load order, then creation order; inactive ones only when asked.
    template <class T>
    static T* ObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachComponent(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) {
                found = t;
                return false;
            }
            return true;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> ObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachComponent(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
            return true;
        });
        return out;
    }
    static GameObject* ObjectByName(const std::string& name, bool includeInactive = false);
    static std::vector<GameObject*> AllObjects(bool includeInactive = true);
    // fn answers false to stop.
    static void ForEachComponent(bool includeInactive, const std::function<bool(Component*)>& fn);
};

// Timed calls on the engine's clock, by due time then by id.
class Timers {
public:
    static std::uint64_t After(double seconds, std::function<void()> fn, bool scaled = true);
    static void Cancel(std::uint64_t id);
    static std::size_t PendingCount();
};

class Engine {
public:
    // One frame in the fixed order: platform events, fixed steps, start, update,
    // routines and timers, late update, render and end of frame, destroys.
    static void Frame();
    static void RunFrames(int n);
    // Frames until `seconds` of real (virtual) time have passed.
    static void RunSeconds(double seconds);

    // Destroys every object (no callbacks), forgets scenes, templates stay registered,
    // resets time, random, log and every static service.
    static void ResetAll();

    // Hooks for the platform backends.
    static Event<>& OnPlatformEvents();
    static void SetPhysicsStep(std::function<void()> step);  // runs inside each fixed step
    static Event<>& OnAfterFixedStep();                       // contacts and triggers
    static Event<>& OnRender();
    static Event<>& OnFrameEnd();

    // Application state, as the platform reports it.
    static void SetApplicationFocus(bool focused);
    static void SetApplicationPause(bool paused);
    static bool HasFocus();
    static void Quit();
    static bool QuitRequested();

    static std::size_t ObjectCount();
    static std::size_t RoutineCount();
};

}  // namespace engine
