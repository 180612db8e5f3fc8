/*
 * Keeps a point's list of objects in step with each object's link back to its point: AddObject and
 * RemoveObject change both and then raise the events shared by all points. Initialization refills
 * the list from the scene hierarchy and hooks each barricade, whose explosion takes it off the
 * barricade list. Those hooks hold a bare pointer to the point, so they are removed on destruction
 * and before hooking again.
 */
#include "battle/trenches/TrenchPoint.h"

#include "battle/explosions/MayExplode.h"
#include "battle/trenches/OnTrenchObject.h"
#include "battle/trenches/Trench.h"
#include "battle/movement/TrenchMoveManager.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>

namespace qel {

namespace {
struct PointEvents {
    engine::Event<OnTrenchObject*> added, removed;
};
PointEvents& Events() { return engine::Global<PointEvents>(); }
}  // namespace

engine::Event<OnTrenchObject*>& TrenchPoint::OnAddObject() { return Events().added; }
engine::Event<OnTrenchObject*>& TrenchPoint::OnRemoveObject() { return Events().removed; }

void TrenchPoint::Initialization(::qel::Trench* trench) {
    trench_ = trench;
    objectsOnTrench_.clear();
    UnhookBarricades();
    for (const auto& b : barricades)
        if (!b) engine::Log::Error("Null barricade on trenchPoint {}", gameObject()->name());
    // A hole in the list is no barricade (HasBarricade must not count it).
    std::erase_if(barricades, [](const engine::Ref<MayExplode>& b) { return !b; });
    for (const auto& b : barricades) {
        MayExplode* raw = b.get();
        // The key pairs the point with the barricade, so one barricade's hook can be removed
        // without touching the others.
        b->OnExplodeAction.Add(engine::HandlerKey(this, raw), [this, raw] {
            std::erase_if(barricades, [&](const engine::Ref<MayExplode>& x) { return !x || x.get() == raw; });
            raw->OnExplodeAction.Remove(engine::HandlerKey(this, raw));
        });
    }
    // These go through AddObject, so listeners of OnAddObject hear of them as well.
    for (auto* obj : gameObject()->GetComponentsInChildren<OnTrenchObject>()) AddObject(obj, false, false);
    Highlight(false);
}

void TrenchPoint::AddObject(OnTrenchObject* tObject, bool setPosition, bool setRotation) {
    if (!tObject) return;
    if (std::any_of(objectsOnTrench_.begin(), objectsOnTrench_.end(),
                    [&](const engine::Ref<OnTrenchObject>& o) { return o.get() == tObject; })) {
        engine::Log::Error("Already contains object");
        return;
    }
    // The old point lets go first, so listeners get the removal before the addition. After a
    // repeated Initialization an object may still name this point while the list is empty;
    // RemoveObject would then log an error, hence the test against this.
    if (auto* other = tObject->CurrentPoint(); other && other != this) other->RemoveObject(tObject);
    objectsOnTrench_.push_back(tObject);
    engine::Transform* t = tObject->transform();
    if (setPosition) {
        // The agent would stand the object back where it was; a dead personage's agent,
        // already off, stays off.
        auto* agent = tObject->Type == OnTrenchObjectType::Personage ? tObject->GetComponent<engine::NavMeshAgent>()
                                                                      : nullptr;
        const bool wasOn = agent && agent->enabled();
        if (wasOn) agent->setEnabled(false);
        t->setPosition(transform()->position());
        if (wasOn) agent->setEnabled(true);
    }
    if (setRotation) {
        // Only the heading is taken, so objects stay upright: a forward of (0.6, 0.8, 0) becomes
        // (1, 0, 0). A point facing straight up or down has no heading to normalise, and the
        // rotation stays as it was.
        engine::Vector3 f = transform()->forward();
        f.y = 0;
        if (glm::length(f) > 1e-6f) t->setRotation(glm::quatLookAtLH(glm::normalize(f), engine::Vector3(0, 1, 0)));
    }
    // Set before the event, so a listener can already read the new point from the object.
    tObject->SetPoint(this);
    OnAddObject().Invoke(tObject);
}

void TrenchPoint::RemoveObject(OnTrenchObject* tObject) {
    auto it = std::find_if(objectsOnTrench_.begin(), objectsOnTrench_.end(),
                           [&](const engine::Ref<OnTrenchObject>& o) { return o.get() == tObject; });
    // The null test matters even after the search, since null would match an entry whose object is
    // gone.
    if (!tObject || it == objectsOnTrench_.end()) {
        engine::Log::Error("Not contains object");
        return;
    }
    objectsOnTrench_.erase(it);
    tObject->SetPoint(nullptr);
    OnRemoveObject().Invoke(tObject);
}

bool TrenchPoint::ContainsType(OnTrenchObjectType type) const {
    // Other types ignore blockMove, so a shelter or a buff can still be put on a closed point.
    if (type == OnTrenchObjectType::Personage && blockMove) return true;
    return std::any_of(objectsOnTrench_.begin(), objectsOnTrench_.end(),
                       [&](const engine::Ref<OnTrenchObject>& o) { return o && o->Type == type; });
}

// Leaves isHighlighted_ alone; that flag changes only through AbilityHighlight and
// SetIsHighlighted.
void TrenchPoint::Highlight(bool isShow) {
    if (auto* c = testClickCollider.get()) c->setEnabled(isShow);
    if (auto* h = testHighlight.get()) h->SetActive(isShow);
    isHighlightNow_ = isShow;
}

void TrenchPoint::AbilityHighlight(bool isHighlight) {
    isHighlighted_ = isHighlight;
    Highlight(isHighlight);
}

void TrenchPoint::OnClick() { TrenchMoveManager::OnSelectPoint(this); }

void TrenchPoint::SaveLastShot(std::vector<engine::Vector3> positions, float power,
                               const engine::Vector3& explosivePoint) {
    lastPositions = std::move(positions);
    lastPower = power;
    lastExplosivePoint = explosivePoint;
}

TrenchPoint::LastShot TrenchPoint::ShowLastShot() const { return {lastPositions, lastPower, lastExplosivePoint}; }

void TrenchPoint::OnDestroy() { UnhookBarricades(); }

void TrenchPoint::UnhookBarricades() {
    for (const auto& b : barricades)
        if (auto* raw = b.get()) raw->OnExplodeAction.Remove(engine::HandlerKey(this, raw));
}

}  // namespace qel
