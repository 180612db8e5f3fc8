/*
 * Creates scene objects, keeps their active state consistent down the hierarchy and passes
 * destruction to ObjectStore. SetActive first refreshes the stored flags of the whole subtree and
 * only then runs callbacks, so a callback sees the final state. Wherever a callback or a delay may
 * outlive an object, the code holds its handle and checks ptr before use.
 */
#include "engine/GameObject.h"

#include "engine/ObjectStore.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/Timers.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() {
    // Cleared before the components go, so a component destructor that looks at this handle
    // already finds null.
    handle_->ptr = nullptr;
    components_.clear();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    // The constructor is private, which rules out std::make_unique. The store takes ownership and
    // callers get a plain pointer.
    auto* go = ObjectStore::Add(std::unique_ptr<GameObject>(new GameObject(name)));
    go->scene_ = detail::SceneForNewObject();
    if (parent) go->transform_.SetParent(parent, false);
    return go;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Callbacks depend on the effective state, not on the own flag: switching an object on under
    // an inactive parent changes activeSelf_ but activates nothing.
    const bool was = activeInHierarchy_;
    activeSelf_ = on;
    RefreshActive();
    if (was && !activeInHierarchy_) DeactivateTree();
    if (!was && activeInHierarchy_) ActivateTree();
}

void GameObject::RefreshActive() {
    const Transform* p = transform_.parent_;
    // Reads the parent's stored flag, so a parent must be refreshed before its children; the
    // recursion below keeps that order.
    activeInHierarchy_ = activeSelf_ && (!p || p->go_->activeInHierarchy_);
    if (activeInHierarchy_) ObjectStore::MarkStartsDue();
    for (auto& c : components_) c->objectActive_ = activeInHierarchy_;
    for (auto* ch : transform_.children_) ch->go_->RefreshActive();
}

void GameObject::ActivateTree() {
    // An earlier callback may have switched this object off again, and a child may be off by its
    // own flag.
    if (!activeInHierarchy_) return;
    // By handles: a callback may destroy or move what comes later.
    std::vector<std::shared_ptr<ObjectHandle>> comps;
    for (auto& c : components_) comps.push_back(c->handle());
    for (auto& h : comps)
        if (h->ptr) static_cast<Component*>(h->ptr)->Activate();
    // Gathered after the components' callbacks, so children those callbacks added are included.
    std::vector<std::shared_ptr<ObjectHandle>> kids;
    for (auto* t : transform_.children_) kids.push_back(t->go_->handle());
    for (auto& h : kids)
        if (h->ptr) static_cast<GameObject*>(h->ptr)->ActivateTree();
}

void GameObject::DeactivateTree() {
    std::vector<GameObject*> tree;
    // The subtree is gathered before any disable callback runs, and it includes children that were
    // already inactive.
    CollectTree(tree);
    std::vector<std::shared_ptr<ObjectHandle>> comps;
    for (auto* g : tree)
        for (auto& c : g->components_) comps.push_back(c->handle());
    // Keyed by host: this costs what the subtree hosts, not every routine.
    for (auto& h : comps) RoutineScheduler::StopAllOn(h.get());
    // By now the routines of the whole subtree have been stopped, so no disable callback runs
    // ahead of that.
    for (auto& h : comps)
        if (h->ptr) static_cast<Component*>(h->ptr)->RunDisable();
}

void GameObject::CollectTree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto* t : transform_.children_) t->go_->CollectTree(out);
}

void GameObject::SetSceneRecursive(int scene) {
    scene_ = scene;
    for (auto* t : transform_.children_) t->go_->SetSceneRecursive(scene);
}

void GameObject::Attach(std::unique_ptr<Component> c, std::uint8_t callbacks) {
    ObjectStore::Attach(this, std::move(c), callbacks);
}

// Starts at the root, so calling this on a child moves its entire tree.
void GameObject::DontDestroyOnLoad() { transform_.root()->go_->SetSceneRecursive(detail::PersistentSceneHandle()); }

void Destroy(GameObject* go, float delay) {
    if (!go) return;
    if (delay > 0) {
        auto h = go->handle();
        // The timer keeps the handle rather than the pointer, because the object may be destroyed
        // before the delay ends; the timer then does nothing.
        Timers::After(delay, [h] {
            if (h->ptr) ObjectStore::MarkDestroy(static_cast<GameObject*>(h->ptr));
        });
        return;
    }
    ObjectStore::MarkDestroy(go);
}

void Destroy(Component* c, float delay) {
    if (!c) return;
    auto h = c->handle();
    auto mark = [h] {
        if (h->ptr) ObjectStore::MarkDestroy(static_cast<Component*>(h->ptr));
    };
    if (delay > 0) {
        Timers::After(delay, mark);
        return;
    }
    mark();
}

void DestroyImmediate(GameObject* go) {
    if (go) ObjectStore::DestroyNow(go);
}

}  // namespace engine
