/*
 * Moves two stand-alone items across each other between two positions and then calls back.
 * PlayAnim keeps the callback in pending_ until the second move completes; a new PlayAnim first
 * settles the previous one through FinishPending, so its callback is not lost.
 */
#include "progression/squad/SquadFormationDeployTransitionAnim.h"

#include "progression/squad/SquadItem.h"
#include "ui/showable/ShowableComponent.h"

namespace qel {

void SquadFormationDeployTransitionAnim::FinishPending() {
    firstMove_.Kill();
    secondMove_.Kill();
    if (auto done = std::move(pending_)) {
        // Emptied before the call, since a moved-from function has no defined content and the
        // callback may itself start a new crossing.
        pending_ = nullptr;
        done();
    }
}

void SquadFormationDeployTransitionAnim::PlayAnim(engine::Vector3 firstPost, engine::Vector3 secondPos, int firstId,
                                                  int secondId, std::function<void()> onComplete) {
    FinishPending();
    auto* panel = showable.get();
    if (panel) panel->HideImmediately();
    auto* first = firstItem.get();
    auto* second = secondItem.get();
    if (!first || !second) {
        // With nothing to move the callback still runs, as the caller may have hidden cards that
        // wait for it.
        if (onComplete) onComplete();
        return;
    }
    first->UpdateItem(firstId);
    first->transform()->setPosition(firstPost);
    second->UpdateItem(secondId);
    second->transform()->setPosition(secondPos);
    // Shown only after both items have their unit and starting place, so old ones do not flash up.
    if (panel) panel->ShowImmediately();
    pending_ = std::move(onComplete);
    firstMove_ = engine::DOMove(first->transform(), secondPos, kDuration).SetEase(engine::Ease::Linear);
    engine::Ref<SquadFormationDeployTransitionAnim> self(this);
    // Both moves last equally long, so this one alone reports the end.
    secondMove_ = engine::DOMove(second->transform(), firstPost, kDuration)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([self] {
                          auto* anim = self.get();
                          if (!anim) return;
                          if (auto* s = anim->showable.get()) s->HideImmediately();
                          auto done = std::move(anim->pending_);
                          anim->pending_ = nullptr;
                          if (done) done();
                      });
}

void SquadFormationDeployTransitionAnim::OnDestroy() {
    firstMove_.Kill();
    secondMove_.Kill();
    // Dropped without being called, unlike in FinishPending.
    pending_ = nullptr;
}

}  // namespace qel
