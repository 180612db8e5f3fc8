/*
 * Runs the object world: one WorldState owns the objects, scenes, routines and timers, while
 * Registry holds builders and hooks that outlive a reset. Engine::Frame drives it in a fixed
 * order, from platform events and scene changes through fixed steps, Start, Update, routines,
 * timers and late update to rendering and destruction. The World class holds the lifecycle steps
 * that the public classes call into. Lists refer to objects by shared handles whose pointer turns
 * null on destruction, so callbacks may destroy things while a list is being walked. Activation is
 * held back while a BuildScope is open.
 */
#include "engine/World.h"

#include "engine/FramePhases.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

// Negative, so the tests for handle > 0 keep this scene out of name lookup, unloading, the loaded
// list and the choice of active scene.
constexpr int kPersistentScene = -1;

struct SceneRec {
    int handle = 0;
    std::string name;
    // 0 for the persistent scene and 1 for the base scene; scenes loaded later count on from 2,
    // which is how unloading tells them apart.
    int loadOrder = 0;
    bool loaded = false;
};

// One started coroutine. The record owns the coroutine frame through h; a null h means it has
// finished or been stopped, and CompactRoutines then drops the record at the end of the frame.
struct RoutineRec {
    std::uint64_t id = 0;
    std::shared_ptr<ObjectHandle> host;  // the hosting component
    Routine::Handle h;
    std::int64_t waitFrame = 0;  // frame in which the current wait began
    bool running = false;
    // Set when the routine should end. A coroutine that is executing can't have its frame
    // destroyed, so Resume does that once control comes back.
    bool stopRequested = false;
    std::uint64_t child = 0;  // the routine it awaits with co_await, part of it
};

// A delayed call. The due time is absolute, on game time or real time depending on scaled, and
// frame is the one in which it was requested.
struct TimerRec {
    std::uint64_t id = 0;
    double due = 0;
    bool scaled = true;
    std::int64_t frame = 0;
    std::function<void()> fn;
};

struct SceneOp {
    bool load = true;
    std::string name;
};

// Everything that ResetAll throws away by assigning a fresh value. State that must survive a reset
// belongs in Registry or in a static of its own.
struct WorldState {
    std::map<std::uint64_t, std::unique_ptr<GameObject>> objects;  // creation order
    std::vector<std::shared_ptr<ObjectHandle>> components;           // creation order
    std::vector<SceneRec> scenes;
    int nextSceneHandle = 1;
    int nextLoadOrder = 1;
    int activeScene = 0;
    int buildingScene = 0;  // 0: none
    int buildDepth = 0;
    std::vector<std::shared_ptr<ObjectHandle>> pendingActivation;
    // Held by pointer, so the addresses in routineById and current stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<RoutineRec>> routines;
    std::unordered_map<std::uint64_t, RoutineRec*> routineById;
    RoutineRec* current = nullptr;
    std::uint64_t nextRoutineId = 1;
    std::vector<TimerRec> timers;
    std::vector<TimerRec> dueTimers;  // the batch RunTimers is calling
    std::uint64_t nextTimerId = 1;
    std::vector<SceneOp> sceneOps;
    std::vector<std::shared_ptr<ObjectHandle>> pendingDestroy;
    // Used as a stack: nested destroys add their entries on top and remove them again before they
    // return.
    std::vector<std::shared_ptr<ObjectHandle>> destroying;  // objects and components inside DestroyNow
    double fixedAccumulator = 0;
    std::uint64_t nextComponentOrder = 1;
    bool focused = true;
    bool quit = false;
    std::vector<std::function<void()>> platformQueue;
    // Receiver lists that went out of date during the frame. They stay allocated until Frame
    // clears them, so a loop still walking one is not left with freed memory.
    std::vector<std::unique_ptr<detail::ReceiverListBase>> retiredReceivers;
};

// Registrations and hooks for the whole process. ResetAll leaves them in place, apart from
// clearing the three scene events.
struct Registry {
    std::map<std::string, SceneManager::Builder> scenes;
    std::map<std::string, Templates::Builder> templates;
    std::function<void()> physicsStep;
    Event<> onPlatformEvents, onAfterFixedStep, onRender, onFrameEnd;
    Event<Scene> sceneLoaded, sceneUnloading, sceneUnloaded;
};

WorldState& W() {
    static WorldState w;
    return w;
}
Registry& R() {
    static Registry r;
    return r;
}
// Kept outside WorldState, so ids go on counting after a reset and an id is not handed out twice
// in one process.
std::uint64_t& NextObjectId() {
    static std::uint64_t id = 1;
    return id;
}

// Creates the two fixed scenes on first use. Their positions matter: index 0 is the persistent
// scene and index 1 the base scene, and BaseScene, LoadBaseScene and the fallback for the active
// scene all read index 1 directly.
void EnsureBaseScene() {
    auto& w = W();
    if (!w.scenes.empty()) return;
    w.scenes.push_back({kPersistentScene, "DontDestroyOnLoad", 0, true});
    w.scenes.push_back({w.nextSceneHandle++, "Base", w.nextLoadOrder++, true});
    w.activeScene = w.scenes.back().handle;
}

// The pointer leads into a vector, so it is good only until a scene is added or removed. Code that
// runs callbacks keeps the handle and looks the record up again.
SceneRec* FindScene(int handle) {
    for (auto& s : W().scenes)
        if (s.handle == handle) return &s;
    return nullptr;
}

// Runs a callback and logs whatever it throws, so one failing component doesn't end the frame for
// the others.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Exception, std::string(what) + ": " + e.what());
    } catch (...) {
        Log::Write(LogLevel::Exception, std::string(what) + ": unknown exception");
    }
}

// Gives null for an empty handle or a destroyed component. The cast is unchecked, so pass only
// handles that belong to components.
Component* AsComponent(const std::shared_ptr<ObjectHandle>& h) {
    return h && h->ptr ? static_cast<Component*>(h->ptr) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle core

class World {
public:
    static void Awake(Component* c) {
        if (c->awoken_) return;
        // Set before the call, so an Awake that switches its object off and on does not enter
        // itself again.
        c->awoken_ = true;
        Guarded("Awake", [&] { c->Awake(); });
    }
    // enableCalled_ records that OnEnable has run without a matching OnDisable. Enable and Disable
    // both test it, which keeps the two callbacks strictly paired however often activity is
    // toggled.
    static void Enable(Component* c) {
        if (c->enableCalled_ || !c->enabled_ || c->destroyPending()) return;
        c->enableCalled_ = true;
        Guarded("OnEnable", [&] { c->OnEnable(); });
    }
    static void Disable(Component* c) {
        if (!c->enableCalled_) return;
        c->enableCalled_ = false;
        Guarded("OnDisable", [&] { c->OnDisable(); });
    }
    // Awake and enable what the object now needs, once it is active in the hierarchy.
    static void ActivateComponent(Component* c) {
        // While a tree is being built nothing wakes; the handle is queued and CloseBuild comes
        // back here. Whether the object is active is decided then, not now.
        if (W().buildDepth > 0) {
            W().pendingActivation.push_back(c->handle());
            return;
        }
        if (!c->go_->activeInHierarchy() || c->destroyPending()) return;
        Awake(c);
        // Awake may have switched its own object off, in which case OnEnable waits for the next
        // activation.
        if (!c->alive() || !c->go_->activeInHierarchy()) return;
        Enable(c);
    }
    // Wakes an object's components first and then its children, so parents are enabled before what
    // hangs below them. Both lists are copied as handles because callbacks may add, move or
    // destroy objects. A child that is switched off itself returns at the first line and keeps its
    // whole branch asleep.
    static void ActivateTree(GameObject* go) {
        if (!go->activeInHierarchy()) return;
        std::vector<std::shared_ptr<ObjectHandle>> comps;
        for (auto& c : go->components_) comps.push_back(c->handle());
        for (auto& h : comps)
            if (auto* c = AsComponent(h)) ActivateComponent(c);
        auto children = go->transform_.children_;
        std::vector<std::shared_ptr<ObjectHandle>> kids;
        for (auto* t : children) kids.push_back(t->go_->handle());
        for (auto& h : kids)
            if (h->ptr) ActivateTree(static_cast<GameObject*>(h->ptr));
    }
    static void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
        out.push_back(go);
        for (auto* t : go->transform_.children_) CollectTree(t->go_, out);
    }
    // Called once the tree already counts as inactive. It gathers inactive branches too, but
    // Disable does nothing for components whose OnEnable has not run. Routines are stopped first
    // and for good: reactivating the object does not bring them back.
    static void DeactivateTree(GameObject* root) {
        std::vector<GameObject*> tree;
        CollectTree(root, tree);
        std::vector<std::shared_ptr<ObjectHandle>> comps;
        for (auto* g : tree)
            for (auto& c : g->components_) comps.push_back(c->handle());
        StopRoutinesOn(tree);
        for (auto& h : comps)
            if (auto* c = AsComponent(h)) Disable(c);
    }
    static void StopRoutinesOn(const std::vector<GameObject*>& tree) {
        for (auto& r : W().routines) {
            auto* c = AsComponent(r->host);
            if (!c) continue;
            if (std::find(tree.begin(), tree.end(), c->go_) != tree.end()) StopRoutine(*r);
        }
    }
    static void StopRoutine(RoutineRec& r) {
        if (r.stopRequested) return;
        r.stopRequested = true;
        // The awaited child goes with its parent, and through the recursion so does the child's
        // own child.
        if (r.child) {
            auto it = W().routineById.find(r.child);
            if (it != W().routineById.end()) StopRoutine(*it->second);
        }
        // A routine that stops itself, for example through StopAllCoroutines, is still running
        // here; it is only flagged, and Resume frees it after it suspends.
        if (!r.running && r.h) {
            r.h.destroy();
            r.h = nullptr;
        }
    }

    // Flags the whole tree at once but queues just its root, since DestroyNow collects the rest.
    // The flags take effect immediately, hiding the tree from searches and update passes, while
    // the memory stays valid until ProcessDestroys. A second call on the same object does nothing.
    static void MarkDestroy(GameObject* go) {
        if (go->destroyPending_) return;
        std::vector<GameObject*> tree;
        CollectTree(go, tree);
        for (auto* g : tree) {
            g->destroyPending_ = true;
            for (auto& c : g->components_) c->destroyPending_ = true;
            g->InvalidateReceivers();
        }
        W().pendingDestroy.push_back(go->handle());
    }
    static void MarkDestroy(Component* c) {
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
        c->go_->InvalidateReceivers();
        W().pendingDestroy.push_back(c->handle());
    }
    // Tells whether an object or component is already inside a destroy call further up the stack,
    // for instance when an OnDestroy destroys its own parent.
    static bool Destroying(const Object* o) {
        auto& d = W().destroying;
        return std::any_of(d.begin(), d.end(), [&](const std::shared_ptr<ObjectHandle>& h) { return h->ptr == o; });
    }
    // Objects already being destroyed further up the stack are left to that call.
    static void CollectDying(GameObject* go, std::vector<GameObject*>& out) {
        if (Destroying(go)) return;
        out.push_back(go);
        for (auto* t : go->transform_.children_) CollectDying(t->go_, out);
    }
    // Destroys a tree in stages: flag it, stop its routines, run all OnDisable calls, then all
    // OnDestroy calls, and only then free the objects. Because of the stages an OnDestroy can
    // still reach other components of the same tree that no callback has freed.
    static void DestroyNow(GameObject* go) {
        std::vector<GameObject*> tree;
        CollectDying(go, tree);
        if (tree.empty()) return;
        auto& w = W();
        std::vector<std::shared_ptr<ObjectHandle>> objs, comps;
        for (auto* g : tree) {
            objs.push_back(g->handle());
            g->destroyPending_ = true;
            g->InvalidateReceivers();
            for (auto& c : g->components_) {
                c->destroyPending_ = true;
                if (!Destroying(c.get())) comps.push_back(c->handle());
            }
        }
        // Remembers the stack height, so the resize at the end removes exactly what this call
        // added and keeps the entries of outer calls.
        const auto mark = w.destroying.size();
        w.destroying.insert(w.destroying.end(), objs.begin(), objs.end());
        w.destroying.insert(w.destroying.end(), comps.begin(), comps.end());
        StopRoutinesOn(tree);
        for (auto& h : comps)
            if (auto* c = AsComponent(h)) Disable(c);
        for (auto& h : comps)
            if (auto* c = AsComponent(h))
                if (c->awoken_ && !c->detach_) Guarded("OnDestroy", [&] { c->OnDestroy(); });
        // The callbacks may have moved or destroyed parts of the tree: go by handles and
        // unlink each object from whatever parent it has now. Children first.
        for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
            auto* g = static_cast<GameObject*>((*it)->ptr);
            if (!g) continue;
            if (auto* p = g->transform_.parent_) {
                auto& sib = p->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), &g->transform_), sib.end());
            }
            // Children a callback added under a dying object are left as roots.
            for (auto* ch : g->transform_.children_) ch->parent_ = nullptr;
            g->transform_.children_.clear();
            g->transform_.parent_ = nullptr;
            // Drops the owning pointer, which frees the object and its components.
            w.objects.erase(g->id_);
        }
        w.destroying.resize(mark);
    }
    // Runs the component's last callbacks; the caller removes it from its object.
    static void DestroyComponentNow(Component* c) {
        // A copy of the handle, because a callback may free the component and the raw pointer
        // could not be tested afterwards.
        auto h = c->handle();
        for (auto& r : W().routines)
            if (r->host.get() == h.get()) StopRoutine(*r);
        // If OnDisable or OnDestroy destroys the whole object, DestroyNow finds this component
        // here and doesn't run its callbacks a second time.
        W().destroying.push_back(h);
        Disable(c);
        if (c->awoken_) Guarded("OnDestroy", [&] { c->OnDestroy(); });
        W().destroying.pop_back();
        if (!h->ptr) return;  // a callback destroyed the whole object
        c->detach_ = true;
        c->go_->InvalidateReceivers();
    }
    // Works off the queued destroys. Requests made by the callbacks land in a fresh list and are
    // handled by the next pass, so a chain of destroys normally finishes in the same frame. After
    // 64 passes the rest stays queued for the next frame, which keeps an endless chain from
    // hanging the loop.
    static void ProcessDestroys() {
        for (int guard = 0; guard < 64 && !W().pendingDestroy.empty(); ++guard) {
            auto batch = std::move(W().pendingDestroy);
            W().pendingDestroy.clear();
            std::vector<std::shared_ptr<ObjectHandle>> owners;
            for (auto& h : batch) {
                if (!h->ptr) continue;
                if (auto* go = dynamic_cast<GameObject*>(h->ptr)) {
                    DestroyNow(go);
                } else if (auto* c = dynamic_cast<Component*>(h->ptr)) {
                    // Skips a component that was already taken through its callbacks earlier in
                    // this work.
                    if (!c->go_->alive() || c->detach_) continue;
                    owners.push_back(c->go_->handle());
                    DestroyComponentNow(c);
                }
            }
            // One pass per object, so destroying many components of one object stays linear.
            for (auto& oh : owners) {
                if (!oh->ptr) continue;
                auto& v = static_cast<GameObject*>(oh->ptr)->components_;
                std::erase_if(v, [](const std::unique_ptr<Component>& p) { return p->detach_; });
            }
        }
    }

    // Runs a routine up to its next wait or its end. It nests: a routine can start another, so
    // current is saved and put back, and current is what tells a co_await which host its child
    // belongs to.
    static void Resume(RoutineRec& r) {
        if (!r.h || r.stopRequested) return;
        auto* prev = W().current;
        W().current = &r;
        r.running = true;
        // Clears the wait that has just ended. If the body suspends without setting a new one, the
        // kind is None, which Due treats as waiting for the next frame.
        r.h.promise().wait = WaitState{};
        r.h.resume();
        r.running = false;
        W().current = prev;
        // Noted after the run, so the new wait counts from the frame in which it began.
        r.waitFrame = Time::frameCount();
        if (r.h.done()) {
            if (auto err = r.h.promise().error) {
                try {
                    std::rethrow_exception(err);
                } catch (const std::exception& e) {
                    Log::Write(LogLevel::Exception, std::string("Routine: ") + e.what());
                } catch (...) {
                    Log::Write(LogLevel::Exception, "Routine: unknown exception");
                }
            }
            r.stopRequested = true;
        }
        // Covers both ways out: the body has finished, or something asked it to stop while it was
        // running.
        if (r.stopRequested && r.h) {
            r.h.destroy();
            r.h = nullptr;
        }
    }
    // Takes ownership of h. On an inactive host the coroutine is destroyed and 0 is returned, an
    // id no routine has. Otherwise the record is registered before the first Resume, so the body
    // can already be found and stopped by id; it may even have finished by the time the id is
    // returned.
    static std::uint64_t Start(Component* host, Routine::Handle h) {
        auto& w = W();
        if (!host->go_->activeInHierarchy()) {
            Log::Error("Coroutine couldn't be started because the game object '{}' is inactive!", host->go_->name());
            h.destroy();
            return 0;
        }
        auto rec = std::make_unique<RoutineRec>();
        rec->id = w.nextRoutineId++;
        rec->host = host->handle();
        rec->h = h;
        RoutineRec* raw = rec.get();
        w.routines.push_back(std::move(rec));
        w.routineById[raw->id] = raw;
        std::uint64_t id = raw->id;
        Resume(*raw);  // runs up to its first wait
        return id;
    }
    // Unknown ids, 0 among them, count as not running, so waiting on a routine that was refused or
    // already cleaned up ends instead of hanging.
    static bool Running(std::uint64_t id) {
        auto it = W().routineById.find(id);
        return it != W().routineById.end() && it->second->h && !it->second->stopRequested;
    }
    // Decides whether a routine's wait ends in this phase. Frame-based and timed waits need a
    // later frame than the one they began in: NextFrame or a zero-second wait set in frame 10 ends
    // in frame 11 at the earliest. Fixed-step waits have no such test, so a routine looping on
    // them resumes once for each of several steps in one frame.
    static bool Due(RoutineRec& r, WaitKind phase) {
        auto& wait = r.h.promise().wait;
        bool later = Time::frameCount() > r.waitFrame;
        switch (wait.kind) {
            case WaitKind::None:
            case WaitKind::NextFrame: return phase == WaitKind::NextFrame && later;
            case WaitKind::GameSeconds: return phase == WaitKind::NextFrame && later && Time::time() >= wait.until;
            case WaitKind::RealSeconds:
                return phase == WaitKind::NextFrame && later && Time::realtimeSinceStartup() >= wait.until;
            case WaitKind::FixedStep: return phase == WaitKind::FixedStep;
            case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
            case WaitKind::Until: {
                if (phase != WaitKind::NextFrame || !later) return false;
                bool ok = false;
                // A missing predicate or one that throws leaves ok false, so the routine keeps
                // waiting and is asked again next frame.
                Guarded("WaitUntil", [&] { ok = wait.predicate && wait.predicate(); });
                return ok;
            }
            // An awaited child is recorded after its parent, so if it ends in this phase its
            // parent has been passed and goes on next frame. If it ended in a fixed step, the
            // parent still goes on in the same frame.
            case WaitKind::Routine: return phase == WaitKind::NextFrame && !Running(wait.routineId);
        }
        return false;
    }
    static void ResumeRoutines(WaitKind phase) {
        auto& w = W();
        // The count is fixed up front: routines started during the pass have already run to their
        // first wait and should not be resumed again here. Indexing survives the vector growing
        // underneath.
        std::size_t n = w.routines.size();
        for (std::size_t i = 0; i < n && i < w.routines.size(); ++i) {
            RoutineRec& r = *w.routines[i];
            if (!r.h || r.stopRequested) continue;
            auto* host = AsComponent(r.host);
            // Losing its host or having it go inactive ends a routine instead of pausing it.
            if (!host || !host->go_->activeInHierarchy()) {
                StopRoutine(r);
                continue;
            }
            if (Due(r, phase)) Resume(r);
        }
    }
    // Drops finished records from both the list and the id map. Frame calls it after the last
    // phase, since earlier phases hold references and indexes into the list.
    static void CompactRoutines() {
        auto& w = W();
        std::erase_if(w.routines, [&](const std::unique_ptr<RoutineRec>& r) {
            if (r->h) return false;
            w.routineById.erase(r->id);
            return true;
        });
    }
    // Moves the due calls out of the waiting list, sorts them by due time and then id, and runs
    // them. Calls added meanwhile go to the waiting list and cannot join this batch.
    static void RunTimers() {
        auto& w = W();
        if (w.timers.empty()) return;
        std::vector<TimerRec> due;
        auto now = Time::frameCount();
        std::erase_if(w.timers, [&](TimerRec& t) {
            double clock = t.scaled ? Time::time() : Time::realtimeSinceStartup();
            if (t.frame < now && clock >= t.due) {
                due.push_back(std::move(t));
                return true;
            }
            return false;
        });
        std::sort(due.begin(), due.end(), [](const TimerRec& a, const TimerRec& b) {
            return a.due != b.due ? a.due < b.due : a.id < b.id;
        });
        // By index and from the state: a call may cancel a later one of this batch.
        w.dueTimers = std::move(due);
        for (std::size_t i = 0; i < w.dueTimers.size(); ++i) {
            // Moved out before the call; a cancelled entry has an empty function here and is
            // passed over.
            auto fn = std::move(w.dueTimers[i].fn);
            if (fn) Guarded("Timer", [&] { fn(); });
        }
        w.dueTimers.clear();
    }

    // Calls f on the components that are enabled, awake and active. Those attached during the pass
    // lie beyond the fixed count and wait for the next pass. Conditions are tested just before
    // each call, so a component switched off by an earlier one is skipped in the same pass.
    template <class F>
    static void ForEachLive(F&& f) {
        auto& list = W().components;
        std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = AsComponent(list[i]);
            if (!c || c->destroyPending() || !c->enabled_ || !c->awoken_ || !c->go_->activeInHierarchy()) continue;
            f(c);
        }
    }
    static void CompactComponents() {
        std::erase_if(W().components, [](const std::shared_ptr<ObjectHandle>& h) { return !h->ptr; });
    }

    // Hands the component to its object and registers it before activating it. Activation comes
    // last because it may run Awake and OnEnable at once, and these should find the component
    // fully attached.
    static void Attach(GameObject* go, std::unique_ptr<Component> c) {
        Component* raw = c.get();
        raw->go_ = go;
        raw->order_ = W().nextComponentOrder++;
        go->components_.push_back(std::move(c));
        go->InvalidateReceivers();
        W().components.push_back(raw->handle());
        ActivateComponent(raw);
    }

    static void CloseBuild() {
        auto& w = W();
        // Only the outermost scope goes further: with two nested scopes the inner one takes the
        // depth from 2 to 1 and returns. The depth is 0 when the queue is worked off, so
        // components added by an Awake are activated at once.
        if (--w.buildDepth > 0) return;
        auto pending = std::move(w.pendingActivation);
        w.pendingActivation.clear();
        for (auto& h : pending)
            if (auto* c = AsComponent(h)) ActivateComponent(c);
    }

    static void SetSceneRecursive(GameObject* go, int scene) {
        go->scene_ = scene;
        for (auto* t : go->transform_.children_) SetSceneRecursive(t->go_, scene);
    }

    // Runs a scene's builder with new objects directed into that scene. The previous value is
    // restored afterwards so that builds can nest.
    static void BuildScene(SceneRec& s, const SceneManager::Builder& b) {
        auto& w = W();
        int prev = w.buildingScene;
        w.buildingScene = s.handle;
        {
            BuildScope scope;
            Guarded("Scene builder", [&] { b(); });
        }
        w.buildingScene = prev;
    }

    // Carries out the queued loads and unloads in the order they were requested. The queue is
    // taken over first, so requests made by builders or listeners wait for the next frame.
    static void ProcessSceneOps() {
        auto& w = W();
        if (w.sceneOps.empty()) return;
        auto ops = std::move(w.sceneOps);
        w.sceneOps.clear();
        for (auto& op : ops) {
            if (op.load) {
                auto it = R().scenes.find(op.name);
                if (it == R().scenes.end()) {
                    Log::Error("Scene '{}' couldn't be loaded because it has not been registered", op.name);
                    continue;
                }
                w.scenes.push_back({w.nextSceneHandle++, op.name, w.nextLoadOrder++, false});
                int handle = w.scenes.back().handle;
                auto builder = it->second;
                BuildScene(*FindScene(handle), builder);
                // Looked up again because the builder may have changed the scene list. The scene
                // counts as loaded from here on, after its objects were built and before listeners
                // hear of it.
                if (auto* s = FindScene(handle)) {
                    s->loaded = true;
                    Guarded("sceneLoaded", [&] { R().sceneLoaded.Invoke(Scene{handle}); });
                }
            } else {
                SceneRec* s = nullptr;
                for (auto& rec : w.scenes)
                    if (rec.name == op.name && rec.handle > 0 && rec.loadOrder > 1) s = &rec;
                if (!s) {
                    Log::Error("Scene '{}' is not loaded", op.name);
                    continue;
                }
                int handle = s->handle;
                // Raised while the scene's objects still exist, so listeners can save or detach
                // what they need.
                Guarded("sceneUnloading", [&] { R().sceneUnloading.Invoke(Scene{handle}); });
                // Later roots before earlier ones and children before their parents, so a
                // world component on the first root (physics, navigation) outlives the
                // colliders and agents that point at it, and their destroy still sees it.
                std::vector<GameObject*> tree;
                for (auto& [id, go] : w.objects)
                    if (go->scene_ == handle && !go->transform_.parent_) CollectTree(go.get(), tree);
                std::vector<std::shared_ptr<ObjectHandle>> hs;
                for (auto* g : tree) hs.push_back(g->handle());
                // Destroying one object may take others of the list with it; their handles are
                // null by then.
                for (auto it = hs.rbegin(); it != hs.rend(); ++it)
                    if ((*it)->ptr) DestroyNow(static_cast<GameObject*>((*it)->ptr));
                std::erase_if(w.scenes, [&](const SceneRec& r) { return r.handle == handle; });
                if (w.activeScene == handle) w.activeScene = w.scenes.size() > 1 ? w.scenes[1].handle : 0;
                // The record is already gone, so for listeners the scene is no longer valid and
                // its name is empty; the handle is all they can compare.
                Guarded("sceneUnloaded", [&] { R().sceneUnloaded.Invoke(Scene{handle}); });
            }
        }
    }
};

// ---------------------------------------------------------------- Object

std::size_t detail::NextInterfaceKey() {
    static std::size_t next = 1;
    return next++;
}
void detail::RetireReceiverLists(std::vector<std::unique_ptr<ReceiverListBase>>& lists) {
    auto& r = W().retiredReceivers;
    for (auto& l : lists) r.push_back(std::move(l));
    lists.clear();
}

// The handle is shared and outlives the object; the destructor nulls its pointer, which is how
// other holders learn that the object is gone.
Object::Object() : id_(NextObjectId()++), handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}
Object::~Object() { handle_->ptr = nullptr; }

// ---------------------------------------------------------------- Component

Component::~Component() { handle_->ptr = nullptr; }
Transform* Component::transform() const { return go_->transform(); }
const std::string& Component::name() const { return go_->name(); }
bool Component::isActiveAndEnabled() const { return enabled_ && go_ && go_->activeInHierarchy(); }
// Switching on goes through ActivateComponent, so a component enabled for the first time wakes
// first. Switching off runs OnDisable but leaves its routines going, since they depend on the game
// object being active and not on this flag.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (on) {
        World::ActivateComponent(this);
    } else {
        World::Disable(this);
    }
}
RoutineHandle Component::StartCoroutine(Routine routine) {
    // From here on World::Start is responsible for the coroutine, including destroying it if the
    // host is inactive.
    auto h = routine.release();
    if (!h) return RoutineHandle();
    return RoutineHandle(World::Start(this, h));
}
void Component::StopCoroutine(const RoutineHandle& h) {
    auto it = W().routineById.find(h.id());
    // A handle to a routine of another component is ignored.
    if (it != W().routineById.end() && it->second->host.get() == handle_.get()) World::StopRoutine(*it->second);
}
void Component::StopAllCoroutines() {
    for (auto& r : W().routines)
        if (r->host.get() == handle_.get()) World::StopRoutine(*r);
}
void Component::Invoke(std::function<void()> fn, float seconds) {
    // Captures the handle, not this, so a call that comes due after the component was destroyed is
    // dropped. The delay runs on game time, and disabling the component does not cancel it.
    auto h = handle_;
    Timers::After(seconds, [h, fn = std::move(fn)] {
        if (h->ptr) fn();
    });
}

// ---------------------------------------------------------------- Routines

bool RoutineHandle::running() const { return World::Running(id_); }

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter{child.release()};
}
// Handles a co_await on another routine. The child is started on the same host and runs to its
// first wait inside this call; the parent then waits on its id. Without a live host the child is
// destroyed and the parent goes on next frame.
void Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto* cur = W().current;
    Component* host = cur ? AsComponent(cur->host) : nullptr;
    if (!host || !child) {
        if (child) child.destroy();
        parent.promise().wait = WaitState{WaitKind::NextFrame};
        return;
    }
    std::uint64_t id = World::Start(host, child);
    // Ties the child to its parent, so StopRoutine on the parent reaches it too.
    cur->child = id;
    parent.promise().wait = WaitState{WaitKind::Routine, 0, {}, id};
}

namespace {
detail::WaitAwaiter Make(WaitKind k, double until = 0, std::function<bool()> p = {}) {
    return detail::WaitAwaiter{WaitState{k, until, std::move(p), 0}};
}
}  // namespace
// The deadline is fixed when the wait is created: 0.5 s asked for at game time 10 ends in the
// first routine phase with time at or past 10.5, so it can overshoot by up to a frame.
detail::WaitAwaiter WaitForSeconds(double s) { return Make(WaitKind::GameSeconds, Time::time() + s); }
detail::WaitAwaiter WaitForSecondsRealtime(double s) { return Make(WaitKind::RealSeconds, Time::realtimeSinceStartup() + s); }
detail::WaitAwaiter NextFrame() { return Make(WaitKind::NextFrame); }
detail::WaitAwaiter WaitForFixedUpdate() { return Make(WaitKind::FixedStep); }
detail::WaitAwaiter WaitForEndOfFrame() { return Make(WaitKind::EndOfFrame); }
detail::WaitAwaiter WaitUntil(std::function<bool()> p) { return Make(WaitKind::Until, 0, std::move(p)); }
detail::WaitAwaiter WaitWhile(std::function<bool()> p) {
    // Turned into a wait for the opposite condition, so Due needs no case of its own for it.
    return Make(WaitKind::Until, 0, [p = std::move(p)] { return !p(); });
}

// ---------------------------------------------------------------- Transform

const std::shared_ptr<ObjectHandle>& TransformOwnerHandle(const Transform* t) { return t->gameObject()->handle(); }

namespace {
// Applied to a point, this scales first, then rotates, then moves.
glm::mat4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    glm::mat4 m = glm::translate(glm::mat4(1), t) * glm::mat4_cast(r);
    return glm::scale(m, s);
}
}  // namespace

// Products of quaternions act from right to left, so z turns first, then x, then y.
// EulerFromQuaternion relies on this order.
Quaternion QuaternionFromEuler(const Vector3& d) {
    Vector3 r = glm::radians(d);
    return glm::angleAxis(r.y, Vector3(0, 1, 0)) * glm::angleAxis(r.x, Vector3(1, 0, 0)) *
           glm::angleAxis(r.z, Vector3(0, 0, 1));
}
namespace {
// Maps an angle into [0, 360), with values just under 360 folded to 0: -30 becomes 330.
float Wrap360(float deg) {
    float v = std::fmod(deg, 360.0f);
    if (v < 0) v += 360.0f;
    if (v >= 359.9999f) v = 0;
    return v;
}
}  // namespace

// Reads the angles back from the matrix of Ry * Rx * Rz, where row 1, column 2 holds -sin x. A
// pitch of -90 therefore comes back as 270 after wrapping.
Vector3 EulerFromQuaternion(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // GLM stores columns first; this lets the formulas below use row and column order.
    auto R = [&](int r, int c) { return m[c][r]; };
    // Rounding can push the value slightly past 1, for which asin would give NaN.
    float sx = std::clamp(-R(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else {
        // Within about a degree of looking straight up or down, y and z turn about the same axis
        // and can't be told apart. z is set to 0 and y takes the whole turn.
        y = std::atan2(-R(2, 0), R(0, 0));
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// Moves this node, with its subtree, under another parent, or makes it a root when parent is null.
// It refuses loops, puts the node last among its new siblings, gives the subtree the new parent's
// scene and finally runs the callbacks for a change of activity. Becoming a root leaves the scene
// unchanged.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (auto* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("Can't make a transform a child of itself or of its own child");
            return;
        }
    bool wasActive = go_->activeInHierarchy();
    // Read before relinking, because these values are worked out through the current parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        // Pools park and unpark the newest child most, so search from the back.
        auto& sib = parent_->children_;
        auto it = std::find(sib.rbegin(), sib.rend(), this);
        if (it != sib.rend()) sib.erase(std::next(it).base());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        World::SetSceneRecursive(go_, parent_->go_->scene_);
    }
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        // Divides out the new parent's scale: world 3 under parent 2 gives local 1.5. A parent
        // scale of 0 can't be divided out, so that axis takes the world value.
        localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // Compared after relinking, so moving between two active parents raises no callbacks, while
    // moving under an inactive one disables the subtree.
    bool nowActive = go_->activeInHierarchy();
    if (wasActive && !nowActive) World::DeactivateTree(go_);
    if (!wasActive && nowActive) World::ActivateTree(go_);
}
int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}
// The index counts among the other siblings, as the node is removed before it is put back.
// Out-of-range values are clamped to the first or last place; a root has no siblings to order and
// is left alone.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// Follows a path such as "a/b" one name at a time. With several children called "a" each is tried
// in order until one has a "b", and inactive children are found too.
Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto* c : children_) {
        if (c->go_->name() != head) continue;
        if (slash == std::string::npos) return c;
        if (auto* f = c->Find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}
Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}
bool Transform::IsChildOf(const Transform* other) const {
    for (auto* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}
Vector3 Transform::localEulerAngles() const { return EulerFromQuaternion(localRotation_); }
void Transform::setLocalEulerAngles(const Vector3& d) { localRotation_ = QuaternionFromEuler(d); }
// Worked out by walking up to the root on each call, so the cost grows with depth; in loops over
// deep nodes the result is worth keeping in a variable.
glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 m = TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
Vector3 Transform::position() const {
    // The node's own rotation and scale don't move its origin, so the parent's matrix is enough.
    return parent_ ? Vector3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1)) : localPosition_;
}
void Transform::setPosition(const Vector3& v) {
    localPosition_ = parent_ ? Vector3(parent_->worldToLocalMatrix() * glm::vec4(v, 1)) : v;
}
Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
void Transform::setRotation(const Quaternion& q) {
    // World rotation is the parent's times the local one; the inverse on the left removes the
    // parent's part.
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * q : q;
}
Vector3 Transform::eulerAngles() const { return EulerFromQuaternion(rotation()); }
void Transform::setEulerAngles(const Vector3& d) { setRotation(QuaternionFromEuler(d)); }
// A product per axis that ignores rotation, so it is exact only while the parents' scales are even
// or their axes line up.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }
Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * glm::vec4(p, 1)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * glm::vec4(p, 1));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }
void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    // The left-handed variant turns +z toward the target, which matches forward().
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

// ---------------------------------------------------------------- Scene

bool Scene::IsValid() const { return FindScene(handle) != nullptr; }
std::string Scene::name() const {
    auto* s = FindScene(handle);
    return s ? s->name : std::string();
}
bool Scene::isLoaded() const {
    auto* s = FindScene(handle);
    return s && s->loaded;
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() {
    // Nulled before the components are freed, so their destructors already see the owner as gone.
    handle_->ptr = nullptr;
    components_.clear();
}
// Creates an object owned by the world; the returned pointer is only borrowed. During a scene
// build it goes into that scene, otherwise into the active one, but a given parent overrides this
// because SetParent applies the parent's scene.
GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    EnsureBaseScene();
    auto& w = W();
    auto go = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = go.get();
    raw->scene_ = w.buildingScene ? w.buildingScene : w.activeScene;
    w.objects.emplace(raw->id_, std::move(go));
    // Passing false keeps the local pose at its defaults, so the new object sits at its parent's
    // origin.
    if (parent) raw->transform_.SetParent(parent, false);
    return raw;
}
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent_)
        if (!t->go_->activeSelf_) return false;
    return true;
}
void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Under an inactive parent both readings are false: the flag changes, but no callbacks run
    // until the parent becomes active.
    bool was = activeInHierarchy();
    activeSelf_ = on;
    bool now = activeInHierarchy();
    if (was && !now) World::DeactivateTree(this);
    if (!was && now) World::ActivateTree(this);
}
void GameObject::Attach(std::unique_ptr<Component> c) { World::Attach(this, std::move(c)); }
// Moves the whole tree from its root, since unloading picks roots by scene and takes everything
// below them along.
void GameObject::DontDestroyOnLoad() {
    Transform* root = transform_.root();
    World::SetSceneRecursive(root->go_, kPersistentScene);
}

void Destroy(GameObject* go, float delay) {
    if (!go) return;
    if (delay > 0) {
        auto h = go->handle();
        // The handle is checked when the delay ends, as the object may have been destroyed
        // earlier. Delays run on game time, so they stand still at time scale 0.
        Timers::After(delay, [h] {
            if (h->ptr) World::MarkDestroy(static_cast<GameObject*>(h->ptr));
        });
        return;
    }
    World::MarkDestroy(go);
}
void Destroy(Component* c, float delay) {
    if (!c) return;
    auto h = c->handle();
    auto mark = [h] {
        if (auto* comp = AsComponent(h)) World::MarkDestroy(comp);
    };
    if (delay > 0) {
        Timers::After(delay, mark);
        return;
    }
    mark();
}
// Runs the callbacks and frees the tree before returning, unlike Destroy, which waits for the end
// of the frame. Pointers into the tree are dead afterwards.
void DestroyImmediate(GameObject* go) {
    if (go) World::DestroyNow(go);
}

// ---------------------------------------------------------------- SceneManager

void SceneManager::Register(const std::string& name, Builder b) { R().scenes[name] = std::move(b); }
bool SceneManager::IsRegistered(const std::string& name) { return R().scenes.count(name) > 0; }
std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> out;
    for (auto& [n, b] : R().scenes) out.push_back(n);
    return out;
}
Scene SceneManager::BaseScene() {
    EnsureBaseScene();
    return Scene{W().scenes[1].handle};
}
// Builds a registered scene into the base scene right away, without waiting for a frame. It
// renames the base scene, adds to what is already there and does not raise sceneLoaded.
void SceneManager::LoadBaseScene(const std::string& name) {
    EnsureBaseScene();
    auto it = R().scenes.find(name);
    if (it == R().scenes.end()) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
        return;
    }
    W().scenes[1].name = name;
    // A copy, so the builder can be re-registered while it runs.
    auto builder = it->second;
    World::BuildScene(W().scenes[1], builder);
}
// Loads and unloads are only queued here; the next frame's ProcessSceneOps does the work and
// reports unknown names.
void SceneManager::LoadSceneAsync(const std::string& name) { W().sceneOps.push_back({true, name}); }
void SceneManager::UnloadSceneAsync(const std::string& name) { W().sceneOps.push_back({false, name}); }
// Finds the oldest scene of that name, including one still being built. Handle 0 belongs to no
// scene, so the result for an unknown name is not valid.
Scene SceneManager::GetSceneByName(const std::string& name) {
    EnsureBaseScene();
    for (auto& s : W().scenes)
        if (s.name == name && s.handle > 0) return Scene{s.handle};
    return Scene{0};
}
Scene SceneManager::GetActiveScene() {
    EnsureBaseScene();
    return Scene{W().activeScene};
}
// Unknown scenes and the persistent one are ignored, so the active scene is left as it was.
void SceneManager::SetActiveScene(Scene s) {
    if (FindScene(s.handle) && s.handle > 0) W().activeScene = s.handle;
}
std::vector<Scene> SceneManager::LoadedScenes() {
    EnsureBaseScene();
    std::vector<Scene> out;
    for (auto& s : W().scenes)
        if (s.handle > 0 && s.loaded) out.push_back(Scene{s.handle});
    return out;
}
int SceneManager::sceneCount() { return static_cast<int>(LoadedScenes().size()); }
Event<Scene>& SceneManager::sceneLoaded() { return R().sceneLoaded; }
Event<Scene>& SceneManager::sceneUnloading() { return R().sceneUnloading; }
Event<Scene>& SceneManager::sceneUnloaded() { return R().sceneUnloaded; }

// ---------------------------------------------------------------- Templates

void Templates::Register(const std::string& id, Builder b) { R().templates[id] = std::move(b); }
bool Templates::IsRegistered(const std::string& id) { return R().templates.count(id) > 0; }
std::vector<std::string> Templates::RegisteredIds() {
    std::vector<std::string> out;
    for (auto& [n, b] : R().templates) out.push_back(n);
    return out;
}
namespace {
GameObject* InstantiateTemplate(const std::string& id, Transform* parent, const Vector3* position,
                                const Quaternion* rotation) {
    auto it = R().templates.find(id);
    if (it == R().templates.end()) {
        Log::Error("No template with id {}", id);
        return nullptr;
    }
    // Copied so the builder may change the registrations while it runs.
    auto builder = it->second;
    GameObject* root = nullptr;
    {
        BuildScope scope;
        Guarded("Template builder", [&] { root = builder(parent); });
        // Still inside the scope, so when this is the outermost one the Awake calls find the root
        // at its final place.
        if (root && position) {
            root->transform()->setPosition(*position);
            root->transform()->setRotation(*rotation);
        }
    }
    return root && root->alive() ? root : nullptr;
}
}  // namespace

GameObject* Templates::Instantiate(const std::string& id, Transform* parent) {
    return InstantiateTemplate(id, parent, nullptr, nullptr);
}
GameObject* Templates::Instantiate(const std::string& id, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
    return InstantiateTemplate(id, parent, &position, &rotation);
}

BuildScope::BuildScope() { ++W().buildDepth; }
BuildScope::~BuildScope() { World::CloseBuild(); }

// ---------------------------------------------------------------- Find

void Find::ForEachComponent(bool includeInactive, const std::function<bool(Component*)>& fn) {
    EnsureBaseScene();
    auto scenes = W().scenes;
    std::sort(scenes.begin(), scenes.end(), [](const SceneRec& a, const SceneRec& b) { return a.loadOrder < b.loadOrder; });
    for (auto& s : scenes) {
        for (auto& [id, go] : W().objects) {
            if (go->scene_ != s.handle || go->destroyPending()) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            for (auto& c : go->components_) {
                if (c->destroyPending()) continue;
                if (!fn(c.get())) return;
            }
        }
    }
}
// Objects are kept by rising id, so the oldest match wins, whatever scene it is in.
GameObject* Find::ObjectByName(const std::string& name, bool includeInactive) {
    for (auto& [id, go] : W().objects)
        if (go->name() == name && !go->destroyPending() && (includeInactive || go->activeInHierarchy())) return go.get();
    return nullptr;
}
std::vector<GameObject*> Find::AllObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    for (auto& [id, go] : W().objects)
        if (!go->destroyPending() && (includeInactive || go->activeInHierarchy())) out.push_back(go.get());
    return out;
}

// ---------------------------------------------------------------- Timers

std::uint64_t Timers::After(double seconds, std::function<void()> fn, bool scaled) {
    auto& w = W();
    double clock = scaled ? Time::time() : Time::realtimeSinceStartup();
    std::uint64_t id = w.nextTimerId++;
    w.timers.push_back({id, clock + seconds, scaled, Time::frameCount(), std::move(fn)});
    return id;
}
void Timers::Cancel(std::uint64_t id) {
    std::erase_if(W().timers, [&](const TimerRec& t) { return t.id == id; });
    // Entries of the batch now running are emptied in place, since erasing them would shift
    // RunTimers' index. The call being made has already been moved out and is not affected.
    for (auto& t : W().dueTimers)
        if (t.id == id) t.fn = nullptr;
}
std::size_t Timers::PendingCount() { return W().timers.size(); }

// ---------------------------------------------------------------- Engine

void Engine::Frame() {
    EnsureBaseScene();
    auto& w = W();
    Time::BeginFrame();

    // 1. Platform events.
    Guarded("Platform events", [] { R().onPlatformEvents.Invoke(); });
    // Taken over first, so functions that queue more work leave it for the next frame.
    auto queued = std::move(w.platformQueue);
    w.platformQueue.clear();
    for (auto& f : queued) f();
    World::ProcessSceneOps();

    // 2. Fixed steps on game time.
    w.fixedAccumulator += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    int guard = 0;
    // At 1/60 s a frame and a 0.02 s step, six frames give five steps: the first frame runs none,
    // and the sixth brings the rest up to 0.02 again. The tiny tolerance keeps rounding from
    // pushing that step into the next frame. At most 64 steps run per frame; time left over stays
    // in the accumulator.
    while (w.fixedAccumulator >= step - 1e-9 && guard++ < 64) {
        w.fixedAccumulator -= step;
        // Until EndFixedStep, Time::time() and Time::deltaTime() answer for the fixed step, which
        // the callbacks and routines below depend on.
        Time::BeginFixedStep();
        World::ForEachLive([](Component* c) {
            // Start runs after the fixed steps, so a new component gets its first FixedUpdate in a
            // later frame than its Start.
            if (c->started()) Guarded("FixedUpdate", [&] { c->FixedUpdate(); });
        });
        FramePhases::Run(FramePhase::BeforeFixedStep);
        if (R().physicsStep) Guarded("Physics", [] { R().physicsStep(); });
        FramePhases::Run(FramePhase::PhysicsStep);
        Guarded("Contacts", [] { R().onAfterFixedStep.Invoke(); });
        FramePhases::Run(FramePhase::ContactsAndTriggers);
        FramePhases::Run(FramePhase::AfterFixedStep);
        World::ResumeRoutines(WaitKind::FixedStep);
        Time::EndFixedStep();
    }

    // 3. Start.
    {
        auto& list = w.components;
        // The size is read anew on each turn, so a component that a Start adds and wakes is itself
        // started in this pass and gets its Update in this frame.
        for (std::size_t i = 0; i < list.size(); ++i) {
            Component* c = AsComponent(list[i]);
            if (!c || c->started_ || c->destroyPending() || !c->enabled_ || !c->awoken_ || !c->go_->activeInHierarchy())
                continue;
            // Set before the call, so a Start that throws is not run again next frame.
            c->started_ = true;
            Guarded("Start", [&] { c->Start(); });
        }
    }

    // 4. Update.
    World::ForEachLive([](Component* c) {
        if (c->started_) Guarded("Update", [&] { c->Update(); });
    });
    FramePhases::Run(FramePhase::Update);
    FramePhases::Run(FramePhase::Animation);
    FramePhases::Run(FramePhase::AfterUpdate);

    // 5. Routines and timed calls.
    World::ResumeRoutines(WaitKind::NextFrame);
    World::RunTimers();
    Tweens::Update();

    // 6. Late update.
    World::ForEachLive([](Component* c) {
        if (c->started_) Guarded("LateUpdate", [&] { c->LateUpdate(); });
    });
    FramePhases::Run(FramePhase::LateUpdate);

    // 7. Rendering, then end of frame.
    Guarded("Render", [] { R().onRender.Invoke(); });
    FramePhases::Run(FramePhase::Render);
    World::ResumeRoutines(WaitKind::EndOfFrame);
    Guarded("Frame end", [] { R().onFrameEnd.Invoke(); });
    FramePhases::Run(FramePhase::FrameEnd);

    // 8. Destroys.
    World::ProcessDestroys();
    w.retiredReceivers.clear();
    // Compaction follows the destroys, which are what leave behind stopped routines and empty
    // handles. No pass is walking these lists any more.
    World::CompactRoutines();
    World::CompactComponents();
}

void Engine::RunFrames(int n) {
    for (int i = 0; i < n && !W().quit; ++i) Frame();
}

// Runs frames until real time has moved on by the given amount. The slack absorbs rounding, so one
// second at 1/60 s a frame takes 60 frames and not 61.
void Engine::RunSeconds(double seconds) {
    double end = Time::realtimeSinceStartup() + seconds - 1e-9;
    while (Time::realtimeSinceStartup() < end && !W().quit) Frame();
}

// Returns to an empty world without OnDisable or OnDestroy calls. Registered scenes, templates and
// platform hooks stay, and object ids go on counting.
void Engine::ResetAll() {
    auto& w = W();
    // Coroutines go first, while the objects their local variables may refer to still exist.
    for (auto& r : w.routines)
        if (r->h) {
            r->h.destroy();
            r->h = nullptr;
        }
    w.routines.clear();
    w.routineById.clear();
    w.timers.clear();
    // Children before parents, without callbacks.
    for (auto& [id, go] : w.objects) {
        go->transform_.children_.clear();
        go->transform_.parent_ = nullptr;
    }
    // Moved out before freeing, so destructors that look at the world find no half-destroyed
    // objects in its map.
    auto objects = std::move(w.objects);
    objects.clear();
    W() = WorldState{};
    // Scene notices are the game's subscriptions; platform hooks stay for the whole process.
    R().sceneLoaded.Clear();
    R().sceneUnloading.Clear();
    R().sceneUnloaded.Clear();
    Time::Reset();
    Clock::Reset();
    Random::Reset();
    Log::Reset();
    ResetStatics();
}

Event<>& Engine::OnPlatformEvents() { return R().onPlatformEvents; }
void Engine::SetPhysicsStep(std::function<void()> step) { R().physicsStep = std::move(step); }
Event<>& Engine::OnAfterFixedStep() { return R().onAfterFixedStep; }
Event<>& Engine::OnRender() { return R().onRender; }
Event<>& Engine::OnFrameEnd() { return R().onFrameEnd; }

namespace {
// Delivers an application event to the live components, guarding each call separately so one
// exception doesn't keep the event from the rest.
template <class F>
void ForAllActive(F&& f) {
    World::ForEachLive([&](Component* c) { Guarded("Application event", [&] { f(c); }); });
}
}  // namespace
void Engine::SetApplicationFocus(bool focused) {
    W().focused = focused;
    ForAllActive([&](Component* c) { c->OnApplicationFocus(focused); });
}
// Only passed on; unlike focus, the pause state is not stored.
void Engine::SetApplicationPause(bool paused) {
    ForAllActive([&](Component* c) { c->OnApplicationPause(paused); });
}
bool Engine::HasFocus() { return W().focused; }
// Tells the components and then sets the flag; later calls return at once. The current frame still
// runs to its end, and RunFrames and RunSeconds stop before the next one.
void Engine::Quit() {
    if (W().quit) return;
    ForAllActive([](Component* c) { c->OnApplicationQuit(); });
    W().quit = true;
}
bool Engine::QuitRequested() { return W().quit; }
std::size_t Engine::ObjectCount() { return W().objects.size(); }
// Leaves out finished and stopped routines whose records are still waiting for CompactRoutines.
std::size_t Engine::RoutineCount() {
    std::size_t n = 0;
    for (auto& r : W().routines)
        if (r->h && !r->stopRequested) ++n;
    return n;
}

}  // namespace engine
