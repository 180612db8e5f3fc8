/*
 * Candidates enter one list by two routes: the sphere trigger's callbacks, or a distance scan of
 * the shared set when onlyAvailableTargets is on. Update picks from that list and hands the result
 * to the callback given to Initialization, which must run first in trigger mode because entries
 * are ignored until then. SetState governs the rest: it sets the radius, switches the collider or
 * restarts the scan, and on None drops the candidates together with their health subscriptions.
 */
#include "combat/units/SearchTarget.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/units/BattleUnitBase.h"
#include "core/registry/CacheComponents.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <limits>

namespace qel {

namespace {
struct AvailableTargets {
    std::vector<engine::Ref<Health>> list;  // in the order added
    engine::Event<Health*> onAdd;
    engine::Event<Health*> onRemove;
};
AvailableTargets& Shared() { return engine::Global<AvailableTargets>(); }
}  // namespace

engine::Event<Health*>& SearchTarget::OnAddTargetToAvailable() { return Shared().onAdd; }
engine::Event<Health*>& SearchTarget::OnRemoveTargetFromAvailable() { return Shared().onRemove; }

void SearchTarget::AddTargetToAvailable(Health* health) {
    auto& list = Shared().list;
    // Null and duplicates are ignored, so adding the same health twice gives one entry and one
    // onAdd.
    if (!health || std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == health; })) return;
    list.emplace_back(health);
    Shared().onAdd.Invoke(health);
}

void SearchTarget::RemoveTargetFromAvailable(Health* health) {
    auto& list = Shared().list;
    // The same pass also clears out references that have become empty.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& r) { return !r || r.get() == health; }),
               list.end());
    // Raised even when the health was not in the list, so listeners must accept a health they do
    // not know.
    Shared().onRemove.Invoke(health);
}

std::size_t SearchTarget::AvailableTargetsCount() { return Shared().list.size(); }

// --- lifecycle ---

void SearchTarget::Awake() {
    searchCollider_ = GetComponent<engine::SphereCollider>();
    if (auto* c = searchCollider_.get()) {
        // In shared mode a collider is only reported and the template radius stays. Otherwise the
        // collider's own radius replaces defaultSearchRadius.
        if (onlyAvailableTargets) engine::Log::Error("onlyAvailableTargets conflict with collider");
        else defaultSearchRadius = c->radius();
        c->setEnabled(false);
    }
    currentSearchRadius_ = defaultSearchRadius;
}

void SearchTarget::OnEnable() {
    // The scan routine is otherwise started only by SetState, so a component enabled while already
    // searching has to start it again here.
    if (onlyAvailableTargets && currentState_ != SearchTargetState::None) RestartCheckTargets();
}

void SearchTarget::OnDestroy() {
    // The handlers capture this as a raw pointer, so they are detached before the object goes.
    Shared().onRemove.Remove(this);
    CancelMainTargetEnd();
    firstPick_.Cancel();
    for (auto& c : candidates_)
        if (auto* h = c.get()) {
            h->OnDeath.Remove(this);
            h->OnStartNonTarget.Remove(this);
        }
}

void SearchTarget::Initialization(std::function<void(Health*)> onFindTarget) {
    if (onlyAvailableTargets) {
        // Removing before adding leaves one handler however often Initialization runs. The handler
        // is needed because the scan walks current members only and would not notice one that has
        // left the set.
        Shared().onRemove.Remove(this);
        Shared().onRemove.Add(this, [this](Health* h) { RemoveFromList(h); });
    }
    candidates_.clear();
    onFindTargetAction_ = std::move(onFindTarget);
    initialized_ = true;
    if (targets.empty()) engine::Log::Error("Нет целей");
}

// --- states ---

void SearchTarget::SetState(SearchTargetState state) {
    const SearchTargetState previous = currentState_;
    float radius = defaultSearchRadius;
    auto* collider = searchCollider_.get();
    const bool triggerMode = !onlyAvailableTargets;
    // With this flag the timeout in Update, which asks for Search, lands in ActiveSearch again
    // with a full timer and the active radius.
    if (state == SearchTargetState::Search && AlwaysActiveSearch) state = SearchTargetState::ActiveSearch;
    switch (state) {
        case SearchTargetState::Search:
            currentState_ = SearchTargetState::Search;
            if (triggerMode && collider) {
                collider->setRadius(defaultSearchRadius);
                collider->setEnabled(true);
            }
            break;
        case SearchTargetState::None:
            currentState_ = SearchTargetState::None;
            if (onlyAvailableTargets) StopCoroutine(checkTargets_);
            // Switching off is silent: the callback is not called and lastTarget_ keeps its value.
            mainTarget_ = nullptr;
            CancelMainTargetEnd();
            if (triggerMode && collider) {
                collider->setRadius(defaultSearchRadius);
                collider->setEnabled(false);
            }
            currentSearchRadius_ = defaultSearchRadius;
            for (auto& c : candidates_)
                if (auto* h = c.get()) {
                    h->OnDeath.Remove(this);
                    h->OnStartNonTarget.Remove(this);
                }
            candidates_.clear();
            return;
        case SearchTargetState::ActiveSearch:
            currentState_ = SearchTargetState::ActiveSearch;
            currentActiveSearchTime_ = ACTIVE_SEARCH_TIME;
            // In shared mode there is no collider to resize; this radius reaches the scan through
            // currentSearchRadius_.
            radius = IgnoreActiveSearchRadius ? defaultSearchRadius : activeSearchRadius;
            if (triggerMode && collider) {
                collider->setRadius(radius);
                collider->setEnabled(true);
            }
            break;
        default:
            currentState_ = state;
            return;
    }
    currentSearchRadius_ = radius;
    if (!onlyAvailableTargets) return;
    // The scan routine waits before its first pass, so leaving None fills the list at once and
    // picks 0.1 s later. The delayed call holds a Ref, not this, because the component may be gone
    // by then, and it tests the state in case the search was switched off again.
    if (previous == SearchTargetState::None) {
        CheckTargets();
        firstPick_.Cancel();
        engine::Ref<SearchTarget> self(this);
        firstPick_ = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
            [self] {
                if (auto* s = self.get(); s && s->currentState_ != SearchTargetState::None) s->SelectClosesTarget();
            },
            0.1f));
    }
    // Each change between Search and ActiveSearch also comes here, so the 2 s wait starts anew.
    RestartCheckTargets();
}

void SearchTarget::Update() {
    if (currentState_ == SearchTargetState::None) return;
    const float dt = engine::Time::deltaTime();
    if (currentState_ == SearchTargetState::ActiveSearch) {
        if (auto* main = mainTarget_.get(); main && main->NonTarget()) CallActionSelectTarget(nullptr);
        currentActiveSearchTime_ -= dt;
        if (currentActiveSearchTime_ <= 0) SetState(SearchTargetState::Search);
    }
    // The callback run above may have switched the search off, so the state is tested again before
    // picking.
    if (currentState_ == SearchTargetState::None) return;
    // The delay starts at 0, so the first working frame picks. With frames of 0.125 s it then goes
    // 0.375, 0.25, 0.125, 0, and the fourth frame after picks again.
    if (currentSelectClosesTargetDelay_ <= 0) {
        currentSelectClosesTargetDelay_ = SELECT_TARGET_TIME;
        SelectClosesTarget();
    }
    currentSelectClosesTargetDelay_ -= dt;
}

// --- picking ---

void SearchTarget::SelectClosesTarget() {
    Health* chosen = nullptr;
    if (auto* main = mainTarget_.get()) {
        // A main target does not renew the active timer. After 4 s the state falls back to Search,
        // and the next pick raises it again here.
        if (currentState_ == SearchTargetState::Search) SetState(SearchTargetState::ActiveSearch);
        chosen = main;
        // If others are allowed, the nearest candidate displaces the main target, which then
        // serves only as the fallback when nobody qualifies.
        if (canSearchOtherWithMainTarget_)
            if (auto* closest = GetClosesTarget()) chosen = closest;
    } else {
        Health* closest = GetClosesTarget();
        // Finding nobody is not reported from here; RemoveFromList and OnMainTargetEnd report the
        // loss.
        if (!closest) return;
        if (currentState_ == SearchTargetState::Search) SetState(SearchTargetState::ActiveSearch);
        currentActiveSearchTime_ = ACTIVE_SEARCH_TIME;  // a seen target keeps the active search alive
        chosen = closest;
    }
    CallActionSelectTarget(chosen);
}

void SearchTarget::CallActionSelectTarget(Health* target) {
    // Stored before the call so that a callback reading LastTarget sees the new value. The
    // function is copied first, so a callback that runs Initialization does not destroy the one
    // being executed.
    lastTarget_ = target;
    if (auto action = onFindTargetAction_) action(target);
}

bool SearchTarget::Qualifies(Health* health) const { return health && !health->NonTarget() && !health->IsDeath(); }

// Returns null when no candidate qualifies. Those that fail the test stay in the list, so a health
// that is NonTarget for a while can be chosen again later.
Health* SearchTarget::GetClosesTarget() {
    const engine::Vector3 own = transform()->position();
    Health* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (auto& c : candidates_) {
        Health* h = c.get();
        if (!Qualifies(h)) continue;
        if (SearchOnlyBattleUnits) {
            auto* unit = CacheComponents::GetCachedComponent<BattleUnitBase>(h->gameObject());
            // In this mode a health without a battle unit is passed over, as is a unit in any
            // state but Battle.
            if (!unit || unit->CurrentUnitState() != BattleUnitState::Battle) continue;
        }
        // Strictly nearer only: among equals the first that came wins.
        const float d = glm::distance(own, h->transform()->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = h;
        }
    }
    return best;
}

// --- candidates ---

bool SearchTarget::Holds(const Health* health) const {
    return std::any_of(candidates_.begin(), candidates_.end(), [&](const auto& r) { return r.get() == health; });
}

void SearchTarget::OnTriggerEnter(engine::Collider& other) {
    if (!initialized_ || currentState_ == SearchTargetState::None) return;
    auto* receiver = CacheComponents::GetCachedComponent<EffectReceiver>(other.gameObject());
    Health* h = receiver ? receiver->HolderHealth() : nullptr;
    if (!h || h->IsDeath()) return;
    // The type filter applies to trigger entries only; the shared scan does not consult targets.
    // An empty list lets nobody in. NonTarget is not tested here because Qualifies tests it at
    // each pick.
    if (std::find(targets.begin(), targets.end(), h->HealthType()) == targets.end()) return;
    AddToList(h);
}

void SearchTarget::OnTriggerExit(engine::Collider& other) {
    if (!initialized_) return;
    auto* receiver = CacheComponents::GetCachedComponent<EffectReceiver>(other.gameObject());
    // Holds keeps strangers out, since RemoveFromList can call the callback even when it erases
    // nothing.
    if (Health* h = receiver ? receiver->HolderHealth() : nullptr; h && Holds(h)) RemoveFromList(h);
}

void SearchTarget::AddToList(Health* health) {
    if (Holds(health)) {
        engine::Log::Error("Something wrong");
        return;
    }
    // Each handler is removed before it is added, so a health has one of each from this component.
    health->OnDeath.Remove(this);
    health->OnDeath.Add(this, [this](Health* h) { RemoveFromList(h); });
    health->OnStartNonTarget.Remove(this);
    health->OnStartNonTarget.Add(this, [this](Health* h) { OnTargetStartNonTarget(h); });
    candidates_.emplace_back(health);
}

void SearchTarget::RemoveFromList(Health* health) {
    if (health) {
        health->OnDeath.Remove(this);
        health->OnStartNonTarget.Remove(this);
    }
    candidates_.erase(std::remove_if(candidates_.begin(), candidates_.end(),
                                     [&](const auto& r) { return !r || r.get() == health; }),
                      candidates_.end());
    // With nobody left and no main target, the loss is reported. If the health removed was the
    // last one reported, a replacement is picked at once: with A at 3 and B at 5, A's death
    // reports B without waiting for the next pick. The callback must accept repeated nulls,
    // because the scan calls this for each member out of reach.
    if (!GetClosesTarget() && !mainTarget_) CallActionSelectTarget(nullptr);
    else if (health && health == lastTarget_.get()) SelectClosesTarget();
}

void SearchTarget::OnTargetStartNonTarget(Health* health) {
    // Only the reported target matters here. It stays a candidate, so it may be picked again once
    // it qualifies.
    if (health != lastTarget_.get()) return;
    mainTarget_ = nullptr;
    CancelMainTargetEnd();
    CallActionSelectTarget(nullptr);
}

// --- main target ---

void SearchTarget::SetMainTarget(Health* target, float time, bool canSearchOther) {
    // A refused target leaves the previous main target and its timer in force. An accepted one
    // need not be among the candidates.
    if (!target || target->NonTarget()) return;
    canSearchOtherWithMainTarget_ = canSearchOther;
    // The old timer would otherwise end the new target early: A set for 5 s and B for 5 s at
    // second 3 would leave B only 2 s.
    CancelMainTargetEnd();
    mainTarget_ = target;
    engine::Ref<SearchTarget> self(this);
    mainTargetClearAction_ = DelayCallManager::DelayCallData(DelayCallManager::DelayCall(
        [self] {
            if (auto* s = self.get()) s->OnMainTargetEnd();
        },
        time));
}

void SearchTarget::ClearMainTarget() {
    mainTarget_ = nullptr;
    CancelMainTargetEnd();
}

void SearchTarget::CancelMainTargetEnd() {
    mainTargetClearAction_.Cancel();
    mainTargetClearAction_ = {};
}

void SearchTarget::OnMainTargetEnd() {
    mainTargetClearAction_ = {};
    mainTarget_ = nullptr;
    // SelectClosesTarget stays silent when it finds nobody, so the loss has to be reported here.
    if (!GetClosesTarget()) CallActionSelectTarget(nullptr);
    else SelectClosesTarget();
}

void SearchTarget::SetSearchRadius(float defaultRadius, float activeRadius) {
    defaultSearchRadius = defaultRadius;
    activeSearchRadius = activeRadius;
    // Only the collider changes at once. The active radius and the radius of the shared scan take
    // effect at the next SetState.
    if (auto* c = searchCollider_.get()) c->setRadius(defaultRadius);
}

// --- the shared available set ---

void SearchTarget::RestartCheckTargets() {
    StopCoroutine(checkTargets_);
    checkTargets_ = StartCoroutine(CheckTargetsCoro(this));
}

engine::Routine SearchTarget::CheckTargetsCoro(SearchTarget* self) {
    while (self->currentState_ != SearchTargetState::None) {
        co_await engine::WaitForSeconds(AVAILABLE_TARGETS_CHECK_TIME);
        // The state may have changed during the wait, so it is tested again before scanning.
        if (self->currentState_ == SearchTargetState::None) break;
        if (!Shared().list.empty()) self->CheckTargets();
    }
}

void SearchTarget::CheckTargets() {
    auto members = Shared().list;  // a removal below may change the shared list
    if (members.empty()) return;
    const engine::Vector3 own = transform()->position();
    for (auto& m : members) {
        Health* h = m.get();
        if (!h) continue;
        // Each health scales the reach: with radius 5 and multiplier 2, a member at 9 is within
        // reach and one at 11 is removed.
        const float reach = currentSearchRadius_ * h->GetInTargetDistanceMultiplier;
        if (glm::distance(own, h->transform()->position()) <= reach) {
            if (!h->IsDeath() && !Holds(h)) AddToList(h);
        } else {
            RemoveFromList(h);
        }
    }
}

}  // namespace qel
