/*
 * Runs each delayed call as a coroutine on one shared host object. DelayCall hands out an id and
 * starts Run, which waits and then consults the shared id sets before acting. Cancel only marks
 * the id; the coroutine still waits out its delay and then skips the action.
 */
#include "core/delay/DelayCallManager.h"

#include "engine/Statics.h"
#include "engine/World.h"

namespace qel {
namespace {
struct DelayState {
    engine::Ref<DelayCallManager> instance;
    // Starts at 1 because DelayCallData treats 0 as no call. StopAll leaves it alone, so old ids
    // are not handed out again.
    int delayMaxIndex = 1;
    std::unordered_set<int> canceled;
    std::unordered_set<int> waiting;  // calls not yet run, so cancelling a finished one keeps nothing
};
DelayState& S() { return engine::Global<DelayState>(); }
}  // namespace

void DelayCallManager::DelayCallData::Cancel() const {
    if (Id != 0) DelayCallManager::Cancel(Id);
}

DelayCallManager* DelayCallManager::Instance() {
    auto& s = S();
    if (!s.instance) s.instance = engine::Find::ObjectOfType<DelayCallManager>();
    if (!s.instance) {
        auto* go = engine::GameObject::Create("DelayCallManager");
        s.instance = go->AddComponent<DelayCallManager>();
        go->DontDestroyOnLoad();
    }
    return s.instance.get();
}

int DelayCallManager::DelayCall(std::function<void()> action, float delayTime, bool scaledTime) {
    int id = S().delayMaxIndex++;
    // An empty action gets an id but is not listed, as Run returns before the erase.
    if (action) S().waiting.insert(id);
    auto* host = Instance();
    host->StartCoroutine(Run(std::move(action), delayTime, id, scaledTime));
    return id;
}

engine::Routine DelayCallManager::Run(std::function<void()> action, float delayTime, int id, bool scaledTime) {
    if (!action) co_return;
    if (scaledTime)
        co_await engine::WaitForSeconds(delayTime);
    else
        co_await engine::WaitForSecondsRealtime(delayTime);
    // Erased before the action runs, so an action that cancels its own id leaves no mark behind.
    S().waiting.erase(id);
    if (S().canceled.erase(id) > 0) co_return;
    action();
}

void DelayCallManager::Cancel(int id) {
    if (S().waiting.count(id) > 0) S().canceled.insert(id);
}

void DelayCallManager::StopAll() {
    auto& s = S();
    // Uses the stored host, since Instance() could create one just to destroy it.
    if (auto* host = s.instance.get()) {
        host->StopAllCoroutines();
        engine::DestroyImmediate(host->gameObject());
    }
    s.canceled.clear();
    s.waiting.clear();
    s.instance.reset();
}

int DelayCallManager::delayMaxIndex() { return S().delayMaxIndex; }
const std::unordered_set<int>& DelayCallManager::CanceledIds() { return S().canceled; }

}  // namespace qel
