/*
 * Plays a building's stage change as a chain of tweens: StartAnimation waits, Rise shrinks and
 * lifts the model, Return swaps the stage and turns it back in, and Land drops it and reports
 * completion. Each step starts the next from a callback, passing on the stage and the completion
 * function. The callbacks hold engine::Ref handles and look the objects up again, so a missing
 * component or view ends the chain without a call to onComplete.
 */
#include "progression/buildings/BuildingDoneAnimation.h"

#include "engine/render/Renderers.h"
#include "engine/tween/Tween.h"
#include "progression/buildings/StagesView.h"

#include <utility>

namespace qel {
namespace {
const engine::Vector3 kTilt{30, 0, -15};
const engine::Vector3 kFullTurn{0, 360, 0};

void PlayParticle(const engine::Ref<engine::ParticleSystem>& p) {
    if (auto* ps = p.get()) ps->Play();
}
}  // namespace

void BuildingDoneAnimation::StartAnimation(std::function<void()> onComplete, StagesView* stagesView, int nextStage) {
    if (!stagesView) return;
    view = stagesView->GetViewTransform();
    if (!view) return;
    PlayParticle(startParticle);
    engine::Ref<BuildingDoneAnimation> self(this);
    engine::Ref<StagesView> stages(stagesView);
    engine::Tweens::Sequence()
        .AppendInterval(0.5f)
        .AppendCallback([self, stages, nextStage, onComplete = std::move(onComplete)] {
            if (auto* s = self.get()) s->Rise(stages.get(), nextStage, onComplete);
        })
        .SetLink(this);
}

void BuildingDoneAnimation::Rise(StagesView* stagesView, int nextStage, std::function<void()> onComplete) {
    auto* v = view.get();
    if (!v || !stagesView) return;
    // Shrinking and spinning take 0.5 seconds and the lift 0.6, so the scale has reached 0 when
    // the lift's completion calls Return, and the stage swap there is not seen.
    engine::DOScale(v, 0.0f, 0.5f).SetEase(engine::Ease::Linear);
    engine::DORotate(v, kFullTurn, 0.5f, engine::RotateMode::FastBeyond360).SetEase(engine::Ease::Linear);
    engine::Ref<BuildingDoneAnimation> self(this);
    engine::Ref<StagesView> stages(stagesView);
    engine::DOLocalMoveY(v, 2.0f, 0.6f).OnComplete([self, stages, nextStage, onComplete = std::move(onComplete)] {
        if (auto* s = self.get()) s->Return(stages.get(), nextStage, onComplete);
    });
}

void BuildingDoneAnimation::Return(StagesView* stagesView, int nextStage, std::function<void()> onComplete) {
    auto* v = view.get();
    if (!v || !stagesView) return;
    stagesView->SetStage(nextStage, false);
    engine::DOScale(v, 1.0f, 0.5f);
    // The tilt is set before the turn because WorldAxisAdd adds its 360 degrees to the current
    // rotation, which brings the model round to the same tilt.
    v->setLocalEulerAngles(kTilt);
    engine::Ref<BuildingDoneAnimation> self(this);
    engine::DORotate(v, kFullTurn, 0.6f, engine::RotateMode::WorldAxisAdd)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, onComplete = std::move(onComplete)] {
            auto* s = self.get();
            auto* tv = s ? s->view.get() : nullptr;
            if (!tv) return;
            engine::DOLocalRotate(tv, kTilt, 0.1f);
            // The shake outlasts the 0.1 second settling into the tilt, so its completion is the
            // one that starts Land.
            engine::DOShakeScale(tv, 0.3f, 0.3f, 10, 90, true).OnComplete([self, onComplete] {
                if (auto* s2 = self.get()) s2->Land(onComplete);
            });
        });
}

void BuildingDoneAnimation::Land(std::function<void()> onComplete) {
    auto* v = view.get();
    if (!v) return;
    engine::DOLocalRotate(v, engine::Vector3(0, 0, 0), 0.5f);
    engine::Ref<BuildingDoneAnimation> self(this);
    engine::DOLocalMoveY(v, 0.0f, 0.5f)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([self, onComplete = std::move(onComplete)] {
            auto* s = self.get();
            auto* tv = s ? s->view.get() : nullptr;
            if (!tv) return;
            engine::DOShakeScale(tv, 0.3f, 0.3f, 10, 90, true);
            // Runs at touchdown, while the last shake is still playing. It can be empty, as
            // TestPlay passes nullptr.
            if (onComplete) onComplete();
            PlayParticle(s->poofParticle);
        });
}

void BuildingDoneAnimation::TestPlay() {
    auto* stages = GetComponent<StagesView>();
    if (!stages) return;
    stages->SetStage(0, false);
    StartAnimation(nullptr, stages, 1);
}

}  // namespace qel
