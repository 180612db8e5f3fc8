/*
 * Holds the list of scenes and carries out queued loads and unloads. The persistent scene sits at
 * index 0 and the base scene at index 1, both added on demand by EnsureBaseScene, with level
 * scenes after them. LoadSceneAsync and UnloadSceneAsync just queue a request, which RunSceneOps
 * performs in order. While a builder runs, `buildingScene` sends new objects to its scene;
 * otherwise they go to the active one.
 */
#include "engine/SceneManager.h"

#include "engine/BuildScope.h"
#include "engine/Log.h"
#include "engine/ObjectStore.h"
#include "engine/detail/Guarded.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

using detail::Guarded;

// Negative, so the `handle > 0` tests keep this scene out of name lookups, unloading, activation
// and the loaded list. Handle 0 stands for no scene.
constexpr int kPersistentScene = -1;

struct SceneRec {
    int handle = 0;
    std::string name;
    int loadOrder = 0;
    // Stays false while a level's builder runs, so LoadedScenes leaves out a half-built scene.
    bool loaded = false;
};

struct SceneOp {
    bool load = true;
    std::string name;
};

struct ScenesState {
    std::vector<SceneRec> scenes;
    int nextSceneHandle = 1;
    int nextLoadOrder = 1;
    int activeScene = 0;
    int buildingScene = 0;  // 0: none
    std::vector<SceneOp> ops;
};

// Builders are registered once per process and outlive resets; notices are the game's.
struct SceneRegistry {
    std::map<std::string, SceneManager::Builder> builders;
    Event<Scene> loaded, unloading, unloaded;
};

ScenesState& S() {
    static ScenesState s;
    return s;
}
SceneRegistry& R() {
    static SceneRegistry r;
    return r;
}

// Gives the persistent scene load order 0 and the base scene handle 1 and load order 1. Other code
// relies on these positions: scenes[1] is read as the base, and a load order above 1 marks a
// level.
void EnsureBaseScene() {
    auto& s = S();
    if (!s.scenes.empty()) return;
    s.scenes.push_back({kPersistentScene, "DontDestroyOnLoad", 0, true});
    s.scenes.push_back({s.nextSceneHandle++, "Base", s.nextLoadOrder++, true});
    s.activeScene = s.scenes.back().handle;
}

SceneRec* FindScene(int handle) {
    for (auto& s : S().scenes)
        if (s.handle == handle) return &s;
    return nullptr;
}

void LoadLevel(const std::string& name) {
    auto it = R().builders.find(name);
    if (it == R().builders.end()) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
        return;
    }
    auto& s = S();
    s.scenes.push_back({s.nextSceneHandle++, name, s.nextLoadOrder++, false});
    // The handle and a copy of the builder are kept, not references: the builder may change the
    // registry or the scene list while it runs, so the record is looked up again afterwards.
    const int handle = s.scenes.back().handle;
    auto builder = it->second;
    detail::BuildIntoScene(handle, builder);
    if (auto* rec = FindScene(handle)) {
        rec->loaded = true;
        Guarded("sceneLoaded", [&] { R().loaded.Invoke(Scene{handle}); });
    }
}

void UnloadLevel(const std::string& name) {
    auto& s = S();
    SceneRec* rec = nullptr;
    // No break, so the newest match wins. With one level loaded twice as handles 2 and 3, this
    // unloads 3, while GetSceneByName finds 2. The load order test protects the base scene,
    // whatever its name.
    for (auto& r : s.scenes)
        if (r.name == name && r.handle > 0 && r.loadOrder > 1) rec = &r;
    if (!rec) {
        Log::Error("Scene '{}' is not loaded", name);
        return;
    }
    const int handle = rec->handle;
    // Raised before the objects are collected, so what a listener destroys or moves to another
    // scene by then is not in the list below.
    Guarded("sceneUnloading", [&] { R().unloading.Invoke(Scene{handle}); });
    // Later roots before earlier ones and children before their parents, so a world
    // component on the first root (physics, navigation) outlives the colliders and agents
    // that point at it, and their destroy still sees it.
    std::vector<GameObject*> tree;
    for (auto& [id, go] : ObjectStore::Objects())
        if (go->scene().handle == handle && !go->transform()->parent()) {
            std::vector<GameObject*> sub{go.get()};
            // Breadth first by index, because the vector grows during the loop. Children are taken
            // with their root without a look at their own scene.
            for (std::size_t i = 0; i < sub.size(); ++i)
                for (auto* ch : sub[i]->transform()->children()) sub.push_back(ch->gameObject());
            tree.insert(tree.end(), sub.begin(), sub.end());
        }
    // Roots A and B with children A1 and B1 are listed A, A1, B, B1 and destroyed B1, B, A1, A.
    // Handles are held instead of pointers because destroying one object may take others with it;
    // those then have a null ptr and are skipped.
    std::vector<std::shared_ptr<ObjectHandle>> handles;
    for (auto* g : tree) handles.push_back(g->handle());
    for (auto it = handles.rbegin(); it != handles.rend(); ++it)
        if ((*it)->ptr) ObjectStore::DestroyNow(static_cast<GameObject*>((*it)->ptr));
    // The record goes before sceneUnloaded is raised, so a listener gets a Scene that is no longer
    // valid and has an empty name; it can still compare the handle.
    std::erase_if(s.scenes, [&](const SceneRec& r) { return r.handle == handle; });
    if (s.activeScene == handle) s.activeScene = s.scenes.size() > 1 ? s.scenes[1].handle : 0;
    Guarded("sceneUnloaded", [&] { R().unloaded.Invoke(Scene{handle}); });
}

}  // namespace

bool Scene::IsValid() const { return FindScene(handle) != nullptr; }
std::string Scene::name() const {
    auto* s = FindScene(handle);
    return s ? s->name : std::string();
}
bool Scene::isLoaded() const {
    auto* s = FindScene(handle);
    return s && s->loaded;
}

void SceneManager::Register(const std::string& name, Builder b) { R().builders[name] = std::move(b); }
bool SceneManager::IsRegistered(const std::string& name) { return R().builders.count(name) > 0; }
void SceneManager::Unregister(const std::string& name) { R().builders.erase(name); }
std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> out;
    for (auto& [n, b] : R().builders) out.push_back(n);
    return out;
}
Scene SceneManager::BaseScene() {
    EnsureBaseScene();
    return Scene{S().scenes[1].handle};
}
// Runs at once rather than through the queue, renames the existing base scene and raises no
// sceneLoaded. An unregistered name leaves the base scene as it was.
void SceneManager::LoadBaseScene(const std::string& name) {
    EnsureBaseScene();
    auto it = R().builders.find(name);
    if (it == R().builders.end()) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
        return;
    }
    S().scenes[1].name = name;
    auto builder = it->second;
    detail::BuildIntoScene(S().scenes[1].handle, builder);
}
void SceneManager::LoadSceneAsync(const std::string& name) { S().ops.push_back({true, name}); }
void SceneManager::UnloadSceneAsync(const std::string& name) { S().ops.push_back({false, name}); }
Scene SceneManager::GetSceneByName(const std::string& name) {
    EnsureBaseScene();
    for (auto& s : S().scenes)
        if (s.name == name && s.handle > 0) return Scene{s.handle};
    return Scene{0};
}
Scene SceneManager::GetActiveScene() {
    EnsureBaseScene();
    return Scene{S().activeScene};
}
void SceneManager::SetActiveScene(Scene s) {
    // An unknown scene or the persistent one is ignored, and the active scene stays.
    if (FindScene(s.handle) && s.handle > 0) S().activeScene = s.handle;
}
std::vector<Scene> SceneManager::LoadedScenes() {
    EnsureBaseScene();
    std::vector<Scene> out;
    for (auto& s : S().scenes)
        if (s.handle > 0 && s.loaded) out.push_back(Scene{s.handle});
    return out;
}
int SceneManager::sceneCount() { return static_cast<int>(LoadedScenes().size()); }
Event<Scene>& SceneManager::sceneLoaded() { return R().loaded; }
Event<Scene>& SceneManager::sceneUnloading() { return R().unloading; }
Event<Scene>& SceneManager::sceneUnloaded() { return R().unloaded; }

int detail::SceneForNewObject() {
    EnsureBaseScene();
    return S().buildingScene ? S().buildingScene : S().activeScene;
}
int detail::PersistentSceneHandle() { return kPersistentScene; }

std::vector<int> detail::SceneHandlesInLoadOrder() {
    EnsureBaseScene();
    auto scenes = S().scenes;
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](const SceneRec& a, const SceneRec& b) { return a.loadOrder < b.loadOrder; });
    std::vector<int> out;
    for (auto& s : scenes) out.push_back(s.handle);
    return out;
}

void detail::RunSceneOps() {
    EnsureBaseScene();
    auto& s = S();
    if (s.ops.empty()) return;
    // The queue is emptied first, so requests made by builders or listeners during this loop wait
    // for the next call and do not disturb the iteration.
    auto ops = std::move(s.ops);
    s.ops.clear();
    for (auto& op : ops) {
        if (op.load) {
            LoadLevel(op.name);
        } else {
            UnloadLevel(op.name);
        }
    }
}

void detail::BuildIntoScene(int handle, const std::function<void()>& builder) {
    auto& s = S();
    // Restored at the end, so a build started inside another returns to the outer scene.
    const int prev = s.buildingScene;
    s.buildingScene = handle;
    {
        // This block ends the scope while `buildingScene` is still set, so anything created as it
        // closes also lands in this scene.
        BuildScope scope;
        Guarded("Scene builder", [&] { builder(); });
    }
    S().buildingScene = prev;
}

void detail::ResetScenes() {
    // Handles and load orders start over; the next EnsureBaseScene adds the two fixed scenes
    // again.
    S() = ScenesState{};
    R().loaded.Clear();
    R().unloading.Clear();
    R().unloaded.Clear();
}

}  // namespace engine
