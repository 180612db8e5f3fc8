#include "engine/ObjectStore.h"

#include "engine/Event.h"
#include "engine/RoutineScheduler.h"
#include "engine/detail/Guarded.h"
#include "engine/detail/HandlesCut.h"

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {

using detail::Guarded;

struct StoreState {
    std::map<std::uint64_t, std::unique_ptr<GameObject>> objects;  // creation order
    std::vector<Component*> components;                              // creation order
    std::vector<Component*> unstarted;                               // creation order
    // Those whose type declares Update, LateUpdate, FixedUpdate; creation order.
    std::vector<Component*> updates, lateUpdates, fixedUpdates;
    std::uint64_t nextComponentOrder = 1;
    int buildDepth = 0;
    std::vector<std::shared_ptr<ObjectHandle>> pendingActivation;
    std::vector<std::shared_ptr<ObjectHandle>> pendingDestroy;
    std::vector<std::shared_ptr<ObjectHandle>> destroying;  // objects and components inside DestroyNow
    // Destroyed this frame; freed at its end. The addresses stay taken until then, so
    // `dead` names only objects that really died.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::unordered_set<const void*> dead;  // looked up only, never walked
    std::uint64_t destroyEpoch = 0;
    bool died = false;  // something died since the lists were last swept
    bool startsDue = true;  // something may have become live since the last RunStarts
    std::vector<std::unique_ptr<detail::ReceiverListBase>> retiredReceivers;
    std::vector<std::uint64_t> receiverEpochs;  // by interface key
    std::uint64_t hierarchyEpoch = 0;
};

StoreState& St() {
    static StoreState s;
    return s;
}

Component* AsComponent(const std::shared_ptr<ObjectHandle>& h) {
    return h && h->ptr ? static_cast<Component*>(h->ptr) : nullptr;
}

}  // namespace

std::uint64_t detail::DestroyEpoch() { return St().destroyEpoch; }
bool detail::DestroyedThisFrame(const void* owner) { return owner && St().dead.count(owner) > 0; }

std::size_t detail::NextInterfaceKey() {
    static std::size_t next = 1;
    return next++;
}
void detail::RetireReceiverLists(std::vector<ReceiverSlot>& slots) {
    auto& st = St();
    auto& r = st.retiredReceivers;
    for (auto& s : slots) {
        if (s.key >= st.receiverEpochs.size()) st.receiverEpochs.resize(s.key + 1, 0);
        ++st.receiverEpochs[s.key];
        r.push_back(std::move(s.list));
    }
    slots.clear();
}

GameObject* ObjectStore::Add(std::unique_ptr<GameObject> go) {
    GameObject* raw = go.get();
    St().objects.emplace(raw->instanceId(), std::move(go));
    return raw;
}

void ObjectStore::Attach(GameObject* go, std::unique_ptr<Component> c, std::uint8_t callbacks) {
    Component* raw = c.get();
    raw->go_ = go;
    raw->order_ = St().nextComponentOrder++;
    raw->objectActive_ = go->activeInHierarchy();
    go->components_.push_back(std::move(c));
    go->InvalidateReceivers();
    St().components.push_back(raw);
    St().unstarted.push_back(raw);
    St().startsDue = true;
    if (callbacks & kCallsUpdate) St().updates.push_back(raw);
    if (callbacks & kCallsLateUpdate) St().lateUpdates.push_back(raw);
    if (callbacks & kCallsFixedUpdate) St().fixedUpdates.push_back(raw);
    raw->Activate();
}

const std::vector<std::uint64_t>& detail::ReceiversEpochs() { return St().receiverEpochs; }
std::uint64_t detail::HierarchyEpoch() { return St().hierarchyEpoch; }
void detail::BumpHierarchyEpoch() { ++St().hierarchyEpoch; }

void ObjectStore::MarkStartsDue() { St().startsDue = true; }

const std::map<std::uint64_t, std::unique_ptr<GameObject>>& ObjectStore::Objects() { return St().objects; }
std::size_t ObjectStore::Count() { return St().objects.size(); }
std::vector<Component*>& ObjectStore::Components() { return St().components; }
std::vector<Component*>& ObjectStore::Components(FrameCallback only) {
    switch (only) {
        case kCallsUpdate: return St().updates;
        case kCallsLateUpdate: return St().lateUpdates;
        case kCallsFixedUpdate: return St().fixedUpdates;
    }
    return St().components;
}

void ObjectStore::OpenBuild() { ++St().buildDepth; }
void ObjectStore::CloseBuild() {
    auto& s = St();
    if (--s.buildDepth > 0) return;
    auto pending = std::move(s.pendingActivation);
    s.pendingActivation.clear();
    for (auto& h : pending)
        if (auto* c = AsComponent(h)) c->Activate();
}
bool ObjectStore::Building() { return St().buildDepth > 0; }
void ObjectStore::DeferActivation(Component* c) { St().pendingActivation.push_back(c->handle()); }

void ObjectStore::MarkDestroy(GameObject* go) {
    if (go->destroyPending_) return;
    std::vector<GameObject*> tree;
    go->CollectTree(tree);
    for (auto* g : tree) {
        g->destroyPending_ = true;
        for (auto& c : g->components_) c->destroyPending_ = true;
        g->InvalidateReceivers();
    }
    St().pendingDestroy.push_back(go->handle());
}
void ObjectStore::MarkDestroy(Component* c) {
    if (c->destroyPending_) return;
    c->destroyPending_ = true;
    c->go_->InvalidateReceivers();
    St().pendingDestroy.push_back(c->handle());
}

bool ObjectStore::Destroying(const Object* o) {
    auto& d = St().destroying;
    return std::any_of(d.begin(), d.end(), [&](const std::shared_ptr<ObjectHandle>& h) { return h->ptr == o; });
}

// Objects already being destroyed further up the stack are left to that call.
void ObjectStore::CollectDying(GameObject* go, std::vector<GameObject*>& out) {
    if (Destroying(go)) return;
    out.push_back(go);
    for (auto* t : go->transform_.children_) CollectDying(t->go_, out);
}

void ObjectStore::DestroyNow(GameObject* go) {
    std::vector<GameObject*> tree;
    CollectDying(go, tree);
    if (tree.empty()) return;
    auto& s = St();
    ++s.destroyEpoch;
    s.died = true;
    std::vector<std::shared_ptr<ObjectHandle>> objs, comps;
    for (auto* g : tree) {
        objs.push_back(g->handle());
        g->destroyPending_ = true;
        g->InvalidateReceivers();
        s.dead.insert(g);
        for (auto& c : g->components_) {
            c->destroyPending_ = true;
            s.dead.insert(c.get());
            if (!Destroying(c.get())) comps.push_back(c->handle());
        }
    }
    const auto mark = s.destroying.size();
    s.destroying.insert(s.destroying.end(), objs.begin(), objs.end());
    s.destroying.insert(s.destroying.end(), comps.begin(), comps.end());
    // Keyed by host, so this costs what the dying tree hosts.
    for (auto& h : comps) RoutineScheduler::StopAllOn(h.get());
    for (auto& h : comps)
        if (auto* c = AsComponent(h)) c->RunDisable();
    for (auto& h : comps)
        if (auto* c = AsComponent(h))
            if (c->awoken_ && !c->detach_) Guarded("OnDestroy", [&] { c->OnDestroy(); });
    // The callbacks may have moved or destroyed parts of the tree: go by handles and
    // unlink each object from whatever parent it has now. Children first.
    for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
        auto* g = static_cast<GameObject*>((*it)->ptr);
        if (!g) continue;
        // Children a callback added under a dying object are left as roots.
        auto orphans = g->transform_.children_;
        g->transform_.Unlink();
        if (!orphans.empty()) detail::BumpHierarchyEpoch();
        for (auto* ch : orphans) {
            ch->parent_ = nullptr;
            ch->Touch();
            ch->go_->RefreshActive();
        }
        g->transform_.children_.clear();
        auto node = s.objects.extract(g->instanceId());
        g->handle_->ptr = nullptr;
        for (auto& c : g->components_) c->handle_->ptr = nullptr;
        CutHandles();
        if (node) s.graveyard.push_back(std::move(node.mapped()));
    }
    s.destroying.resize(mark);
}

// Runs the component's last callbacks; the caller removes it from its object.
void ObjectStore::DestroyComponentNow(Component* c) {
    auto h = c->handle();
    RoutineScheduler::StopAllOn(h.get());
    St().destroying.push_back(h);
    c->RunDisable();
    if (c->awoken_) Guarded("OnDestroy", [&] { c->OnDestroy(); });
    St().destroying.pop_back();
    if (!h->ptr) return;  // a callback destroyed the whole object
    c->detach_ = true;
    St().died = true;
    c->go_->InvalidateReceivers();
}

void ObjectStore::ProcessDestroys() {
    auto& s = St();
    std::vector<std::shared_ptr<ObjectHandle>> owners;
    for (int guard = 0; guard < 64 && !s.pendingDestroy.empty(); ++guard) {
        auto batch = std::move(s.pendingDestroy);
        s.pendingDestroy.clear();
        for (auto& h : batch) {
            if (!h->ptr) continue;
            if (auto* go = dynamic_cast<GameObject*>(h->ptr)) {
                DestroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(h->ptr)) {
                if (!c->go_->alive() || c->detach_) continue;
                owners.push_back(c->go_->handle());
                DestroyComponentNow(c);
            }
        }
    }
    // Nothing runs any more that could still stand on what died this frame: drop the
    // entries of the dead, then free them. Most frames nothing died, and the lists hold
    // every component.
    if (s.died) {
        auto dying = [](const Component* c) { return !c->handle_->ptr || c->detach_; };
        std::erase_if(s.components, dying);
        std::erase_if(s.unstarted, dying);
        std::erase_if(s.updates, dying);
        std::erase_if(s.lateUpdates, dying);
        std::erase_if(s.fixedUpdates, dying);
        s.died = false;
    }
    // One pass per object, so destroying many components of one object stays linear.
    for (auto& oh : owners) {
        if (!oh->ptr) continue;
        auto& v = static_cast<GameObject*>(oh->ptr)->components_;
        std::erase_if(v, [](const std::unique_ptr<Component>& p) { return p->detach_; });
    }
    s.graveyard.clear();
    s.dead.clear();
    s.retiredReceivers.clear();
}

// Only the components not yet started are walked, so a frame does not pay for every one.
// By index: a Start may add components, which start in the same pass.
void ObjectStore::RunStarts() {
    auto& s = St();
    auto& list = s.unstarted;
    // Inactive components wait in the list for good; walk it only when one may have woken.
    if (list.empty() || !s.startsDue) return;
    s.startsDue = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->started_ || !c->Live()) continue;
        c->RunStart();
    }
    std::erase_if(list, [](const Component* c) { return c->started_; });
}

void ObjectStore::Reset() {
    auto& s = St();
    // Children before parents, without callbacks.
    for (auto& [id, go] : s.objects) {
        go->transform_.children_.clear();
        go->transform_.parent_ = nullptr;
    }
    for (auto& go : s.graveyard) {
        go->transform_.children_.clear();
        go->transform_.parent_ = nullptr;
    }
    auto objects = std::move(s.objects);
    auto graveyard = std::move(s.graveyard);
    objects.clear();
    graveyard.clear();
    s = StoreState{};
}

}  // namespace engine
