#include "battle/movement/TrenchMoveManager.h"

#include "battle/movement/TrenchMoveComponent.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/trenches/TrenchPoint.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace qel {
namespace {
struct MoveState {
    engine::Ref<TrenchMoveComponent> currentUser;
    std::function<void()> onActionStart, onCompleteAction;
    engine::Ref<TrenchPoint> lastSelected;
};
MoveState& S() { return engine::Global<MoveState>(); }
}  // namespace

std::vector<TrenchPoint*> TrenchMoveManager::ShowAvailablePoints(InGamePersonage* personage,
                                                                 std::function<void()> onAction,
                                                                 std::function<void()> onComplete, bool /*isEnemy*/) {
    auto& s = S();
    if (auto* other = s.currentUser.get(); other && personage && other != personage->MoveComponent())
        engine::Log::Error("WrongUser: {}/{}", other->gameObject()->name(), personage->gameObject()->name());
    s.onActionStart = std::move(onAction);
    s.onCompleteAction = std::move(onComplete);
    s.currentUser = personage ? personage->MoveComponent() : nullptr;
    return {};
}

void TrenchMoveManager::HideAvailablePoints() {}

void TrenchMoveManager::ClearCache(TrenchMoveComponent* trenchMove) {
    auto& s = S();
    if (trenchMove && trenchMove != s.currentUser.get()) return;
    s.currentUser.reset();
    s.onActionStart = nullptr;
    s.onCompleteAction = nullptr;
}

TrenchMoveComponent* TrenchMoveManager::CurrentUser() { return S().currentUser.get(); }

void TrenchMoveManager::OnSelectPoint(TrenchPoint* point) { S().lastSelected = point; }

TrenchPoint* TrenchMoveManager::LastSelectedPoint() { return S().lastSelected.get(); }

}  // namespace qel
