/*
 * Does two jobs that hardly touch. GetTriggersHealths runs a physics query at the moment of the
 * call, filters the colliders down to living healths and sorts them; it needs neither the zone's
 * collider nor its list. The zone half switches the object's collider on and off and keeps
 * triggers_ up to date from the enter and exit callbacks. With onlyActions the zone half keeps no
 * collider or list and just raises its events.
 */
#include "combat/triggers/TriggerHolder.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/units/BattleUnitBase.h"
#include "core/registry/CacheComponents.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace qel {

namespace {

// Unsigned angle in degrees; a zero-length vector counts as no angle at all.
float AngleBetween(const engine::Vector3& a, const engine::Vector3& b) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // Returning 0 puts a collider exactly at the origin inside a cone of any positive angle. A
    // zero `forward`, the default, likewise lets every direction through.
    if (la <= 1e-15f || lb <= 1e-15f) return 0;
    // Rounding can push the quotient slightly past 1 or -1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

// A target with its sort keys, worked out once before sorting. Keys that were not asked for keep
// their defaults.
struct Candidate {
    TargetPair pair;
    float distance = 0;
    float healthFraction = 0;
    bool inBattle = false;
};

}  // namespace

void TriggerHolder::Awake() {
    // col_ then stays null, which turns Activate and Deactivate into no-ops on the collider.
    if (onlyActions) return;
    col_ = GetComponent<engine::Collider>();
}

void TriggerHolder::SetDistance(float value) {
    radius = value;
    if (onlyActions) return;
    // Only a sphere follows the radius; a collider of another shape keeps its size, while queries
    // still use the new value.
    if (auto* sphere = dynamic_cast<engine::SphereCollider*>(col_.get())) sphere->setRadius(value);
}

std::vector<TargetPair> TriggerHolder::GetTriggersHealths(bool orderByDistance, float customRadius,
                                                          TriggerZoneType zoneType, engine::Vector3 forward, float angle,
                                                          const Health* ignoredHealth, bool orderByHealthPercent,
                                                          bool orderByInBattleCondition, bool checkWalls,
                                                          float startFromRadius) {
    const float used = customRadius == 0 ? radius : customRadius;
    lastRadius_ = used;
    const engine::Vector3 origin = transform()->position();
    // Trigger colliders count: unit hitboxes may be triggers.
    const auto found =
        engine::Physics::OverlapSphere(origin, used, LayerMask, engine::QueryTriggerInteraction::Collide);
    // Keeps the raw hits before any filter, so TriggeredColliders also holds walls, dead units and
    // whatever else the mask let in.
    triggeredColliders_.assign(found.begin(), found.end());

    std::vector<Candidate> kept;
    kept.reserve(found.size());
    for (engine::Collider* c : found) {
        if (!c) continue;
        const engine::Vector3 position = c->transform()->position();
        const engine::Vector3 toCollider = position - origin;
        // `angle` is the full opening: 90 admits directions less than 45 degrees off `forward`,
        // and exactly 45 is out. The default 0 admits nothing. The collider's position counts, not
        // its edge.
        if (zoneType == TriggerZoneType::Cone && !(AngleBetween(forward, toCollider) < angle / 2)) continue;
        auto* receiver = CacheComponents::GetCachedComponent<EffectReceiver>(c->gameObject());
        if (!receiver) continue;
        Health* health = receiver->HolderHealth();
        if (!health || health->IsDeath() || health == ignoredHealth) continue;
        const float distance = glm::length(toCollider);
        if (startFromRadius > 0 && distance < startFromRadius) continue;
        // Last of the filters, so a ray is cast only for candidates that passed all the others.
        if (checkWalls && BehindWall(origin, position)) continue;
        Candidate k;
        k.pair = TargetPair{engine::Ref<UnitCollider>(c), engine::Ref<Health>(health)};
        k.distance = distance;
        if (orderByHealthPercent) {
            const float max = health->MaxHealth();
            // A maximum of 0 would divide by zero; such a health counts as empty and sorts to the
            // front.
            k.healthFraction = max > 0 ? health->CurrentHealth() / max : 0;
        }
        if (orderByInBattleCondition) {
            auto* unit = CacheComponents::GetCachedComponent<BattleUnitBase>(health->gameObject());
            k.inBattle = unit && unit->CurrentUnitState() == BattleUnitState::Battle;
        }
        kept.push_back(std::move(k));
    }

    // One stable sort on the composed key gives what the three nested stable sorts give.
    if (orderByInBattleCondition || orderByHealthPercent || orderByDistance) {
        // Units in battle come first, then the lowest health fraction, then the nearest. With all
        // three keys on, a fighter at 0.9 health precedes an idle unit at 0.2; without the battle
        // key the idle one leads. Full ties keep the order of the overlap query.
        std::stable_sort(kept.begin(), kept.end(), [&](const Candidate& a, const Candidate& b) {
            if (orderByInBattleCondition && a.inBattle != b.inBattle) return a.inBattle;
            if (orderByHealthPercent && a.healthFraction != b.healthFraction)
                return a.healthFraction < b.healthFraction;
            if (orderByDistance && a.distance != b.distance) return a.distance < b.distance;
            return false;
        });
    }
    std::vector<TargetPair> out;
    out.reserve(kept.size());
    for (auto& k : kept) out.push_back(std::move(k.pair));
    return out;
}

bool TriggerHolder::BehindWall(const engine::Vector3& from, const engine::Vector3& colliderPosition) const {
    // Aims one unit above the collider's position, while the ray starts at the holder's own
    // position. Its length ends there, so a wall behind the target does not count.
    const engine::Vector3 to = colliderPosition + engine::Vector3(0, 1, 0);
    const engine::Vector3 d = to - from;
    const float length = glm::length(d);
    // Also protects the division by length below.
    if (length <= 0) return false;
    engine::RaycastHit hit;
    return engine::Physics::Raycast(from, d / length, hit, length, WallsLayerMask);
}

void TriggerHolder::Activate(std::function<void(const ColliderList&)> onComplete) {
    StartCoroutine(OpenFor(std::move(onComplete)));
}

// The callback gets a reference to the live list, which Deactivate empties right afterwards; a
// caller that wants to keep the colliders must copy them. The wait gives physics time to report
// what stands inside the zone just opened.
engine::Routine TriggerHolder::OpenFor(std::function<void(const ColliderList&)> onComplete) {
    Activate();
    co_await engine::WaitForSeconds(kTriggerTime);
    if (onComplete) onComplete(triggers_);
    Deactivate();
}

void TriggerHolder::Activate() {
    if (col_) col_->setEnabled(true);
}

void TriggerHolder::Deactivate() {
    if (col_) col_->setEnabled(false);
    // Emptied here rather than left to exit callbacks, so the next opening starts from nothing.
    triggers_.clear();
}

void TriggerHolder::OnTriggerEnter(engine::Collider& other) {
    if (!onlyActions) {
        for (const auto& t : triggers_)
            if (t.get() == &other) return;
        triggers_.emplace_back(&other);
    }
    OnZoneEnterAction.Invoke(&other);
}

void TriggerHolder::OnTriggerStay(engine::Collider& other) { OnZoneStayAction.Invoke(&other); }

void TriggerHolder::OnTriggerExit(engine::Collider& other) {
    if (!onlyActions) {
        auto it = std::find_if(triggers_.begin(), triggers_.end(), [&](const auto& t) { return t.get() == &other; });
        // A collider not on the list, for instance after Deactivate cleared it, still raises the
        // exit event below.
        if (it != triggers_.end()) triggers_.erase(it);
    }
    OnZoneExitAction.Invoke(&other);
}

}  // namespace qel
