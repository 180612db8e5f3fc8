#include "battle/trenches/OnTrenchObject.h"

#include "battle/trenches/TrenchPoint.h"

namespace qel {

void OnTrenchObject::SetPoint(TrenchPoint* point) { currentPoint_ = point; }

void OnTrenchObject::RemoveFromPoint() {
    if (auto* p = currentPoint_.get()) p->RemoveObject(this);
}

}  // namespace qel
