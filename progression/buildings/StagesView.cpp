/*
 * Shows a building model at one stage by switching the children of the container on and off. The
 * public calls that need the children run Initialization first, which gathers them once, so a
 * child added later is not picked up.
 */
#include "progression/buildings/StagesView.h"

#include "engine/render/Renderers.h"
#include "engine/tween/Tween.h"

namespace qel {

void StagesView::Awake() { Initialization(); }

void StagesView::Initialization() {
    if (initialized_) return;
    initialized_ = true;
    defaultScale_ = transform()->localScale();
    if (!container) container = transform();
    stages_.clear();
    for (auto* child : container->children()) stages_.emplace_back(child);
}

void StagesView::SetStage(int stage, bool withBump) {
    Initialization();
    for (int i = 0; i < static_cast<int>(stages_.size()); ++i) {
        auto* s = stages_[i].get();
        if (!s) continue;
        // With three children and stage 1, single mode shows child 1 alone and stacked mode shows
        // children 1 and 2; stage 3 hides them all in both modes.
        s->gameObject()->SetActive(single ? i == stage : i >= stage);
    }
    if (withBump) {
        if (auto* c = container.get()) {
            engine::Tweens::Kill(c);
            c->setLocalScale(defaultScale_);
            engine::DOShakeScale(c, 0.3f, engine::Vector3(-0.1f, -0.1f, -0.1f), 10, 90, true);
        }
    }
    // currentStage_ starts at -1, so the first stage set, such as one restored on load, plays no
    // particles.
    if (currentStage_ != -1 && currentStage_ != stage)
        if (auto* p = changeStageParticle.get()) p->Play();
    currentStage_ = stage;
}

void StagesView::SetMaxStage(bool withBump) { SetStage(MaxStage(), withBump); }

int StagesView::MaxStage() {
    Initialization();
    return static_cast<int>(stages_.size()) - 1;
}

engine::Transform* StagesView::GetViewTransform() {
    Initialization();
    return container.get();
}

}  // namespace qel
