/*
 * Links an object to its trench point and takes it off that point when its Health reports death;
 * without a Health only an explicit call removes it.
 */
#include "battle/trenches/OnTrenchObject.h"

#include "battle/trenches/TrenchPoint.h"
#include "combat/health/Health.h"

namespace qel {

void OnTrenchObject::SetPoint(TrenchPoint* point) { currentPoint_ = point; }

void OnTrenchObject::RemoveFromPoint() {
    // Goes through the point, which owns the list; clearing only the reference here would leave
    // this object listed there.
    if (auto* p = currentPoint_.get()) p->RemoveObject(this);
}

}  // namespace qel

namespace qel {

void OnTrenchObject::Awake() {
    health_ = GetComponent<Health>();
    if (auto* h = health_.get()) h->OnDeath.Add(engine::HandlerKey(this), [this](Health*) { RemoveFromPoint(); });
}

void OnTrenchObject::OnDestroy() {
    // The handler captures this, so it must be gone before the component is.
    if (auto* h = health_.get()) h->OnDeath.RemoveOwner(this);
}

}  // namespace qel
