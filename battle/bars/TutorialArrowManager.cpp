/*
 * Keeps one arrow over a point that is stored relative to a parent, all in one global state.
 * CreateArrow stores the point, spawns the arrow if there is none and places it at once; a
 * late-update handler then repeats the placing. DeleteArrow leaves that handler hooked, and it
 * does nothing without an arrow.
 */
#include "battle/bars/TutorialArrowManager.h"

#include "core/frame/FrameUpdateEvent.h"
#include "core/pool/PrefabsManager.h"
#include "engine/Statics.h"
#include "engine/Transform.h"

namespace qel {
namespace {
// Its address is the handler's key; the value is not read.
const int kTag = 0;

struct ArrowState {
    bool hooked = false;
    engine::Vector3 targetRelation{0, 0, 0};
    engine::Ref<engine::GameObject> currArrow;
    engine::Ref<engine::Transform> arrowParent;
};
ArrowState& S() { return engine::Global<ArrowState>(); }
}  // namespace

void TutorialArrowManager::CreateArrow(engine::Transform* parent, const engine::Vector3& position) {
    auto& s = S();
    if (!s.hooked) {
        s.hooked = true;
        FrameUpdateEvent::OnLateUpdate.Remove(&kTag);
        FrameUpdateEvent::OnLateUpdate.Add(&kTag, [] { Place(); });
    }
    s.arrowParent = parent;
    // With the parent at x = 10 and the point at x = 12, a parent moved to x = 15 puts the arrow
    // at x = 17. The parent's rotation plays no part.
    s.targetRelation = parent ? position - parent->position() : position;
    if (!s.currArrow) {
        auto* spawned = PrefabsManager::Instantiate(PrefabId);
        if (spawned) {
            s.currArrow = spawned->gameObject();
            spawned->gameObject()->SetActive(true);
        }
    }
    Place();
}

void TutorialArrowManager::DeleteArrow() {
    auto& s = S();
    if (auto* arrow = s.currArrow.get()) PrefabsManager::Destroy(arrow);
    s.currArrow.reset();
}

engine::GameObject* TutorialArrowManager::CurrentArrow() { return S().currArrow.get(); }

void TutorialArrowManager::Place() {
    auto& s = S();
    auto* arrow = s.currArrow.get();
    auto* parent = s.arrowParent.get();
    if (!arrow || !parent) return;
    arrow->transform()->setPosition(parent->position() + s.targetRelation + offset);
}

}  // namespace qel
