/*
 * Holds one selected point for the whole program: each tap replaces the one before, and it is null
 * until the first.
 */
#include "battle/trenches/TrenchMoveManager.h"

#include "battle/trenches/TrenchPoint.h"
#include "engine/Statics.h"

namespace qel {

namespace {
struct State {
    engine::Ref<TrenchPoint> last;
};
}  // namespace

void TrenchMoveManager::OnSelectPoint(TrenchPoint* point) { engine::Global<State>().last = point; }

TrenchPoint* TrenchMoveManager::LastSelectedPoint() { return engine::Global<State>().last.get(); }

}  // namespace qel
