#pragma once
// The live objects and components of every scene, in creation order, and how they are
// destroyed. Engine-internal: game code goes through GameObject, Destroy and Find.
// Destroyed objects keep their memory until the end of the frame, so a routine or handler
// that destroyed its own object immediately may still return through it.
#include "engine/GameObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class ObjectStore {
public:
    static GameObject* Add(std::unique_ptr<GameObject> go);
    static void Attach(GameObject* go, std::unique_ptr<Component> c, std::uint8_t callbacks);
    // Creation order.
    static const std::map<std::uint64_t, std::unique_ptr<GameObject>>& Objects();
    static std::size_t Count();

    // While a build scope is open, awake and enable wait until it closes.
    static void OpenBuild();
    static void CloseBuild();
    static bool Building();
    static void DeferActivation(Component* c);

    static void MarkDestroy(GameObject* go);
    static void MarkDestroy(Component* c);
    // Callbacks now, children first; the object is unlinked and its handles answer none.
    static void DestroyNow(GameObject* go);
    // The end of the frame: pending destroys, then the memory of everything destroyed.
    static void ProcessDestroys();

    // The frame's passes over live components, in creation order: every component, or only
    // those whose type declares the pass's callback. Components added during a pass wait
    // for the next one.
    template <class F>
    static void ForEachLive(F&& f, FrameCallback only) {
        Walk(Components(only), f);
    }
    template <class F>
    static void ForEachLive(F&& f) {
        Walk(Components(), f);
    }
    template <class F>
    static void Walk(std::vector<Component*>& list, F& f) {
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = list[i];
            if (c->Live()) f(c);
        }
    }
    static void RunStarts();
    // A component may have become live (added, enabled, awoken or activated): the next
    // RunStarts walks the unstarted list again.
    static void MarkStartsDue();

    // Destroys everything without callbacks.
    static void Reset();

private:
    // Every component in creation order. Raw pointers are safe here: a component's memory
    // is freed only at the end of the frame, after its entry is dropped.
    static std::vector<Component*>& Components();
    static std::vector<Component*>& Components(FrameCallback only);
    static void DestroyComponentNow(Component* c);
    static bool Destroying(const Object* o);
    static void CollectDying(GameObject* go, std::vector<GameObject*>& out);
};

}  // namespace engine
