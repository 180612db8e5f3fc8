/*
 * Wraps a SquadItem face with a click, a selection mark and a swing. Init has to come before
 * UpdateItem when squadItem is not set in advance, because Init looks the face up. A click passes
 * the id the face currently shows to the stored callback, so the card keeps no id of its own.
 */
#include "progression/squad/SquadItemSelectToDeploy.h"

#include "engine/ui/UI.h"
#include "progression/squad/SquadItem.h"
#include "ui/showable/ShowableComponent.h"

namespace qel {

void SquadItemSelectToDeploy::Init(std::function<void(int)> onItemClick) {
    onItemClickAction = std::move(onItemClick);
    if (!squadItem) squadItem = GetComponentInChildren<SquadItem>(true);
    if (auto* b = itemButton.get()) {
        b->onClick.Remove(this);
        b->onClick.Add(this, [this] { OnButtonClick(); });
    }
}

int SquadItemSelectToDeploy::CurrID() const { return squadItem ? squadItem->CurrID() : 0; }

void SquadItemSelectToDeploy::OnButtonClick() {
    const int id = CurrID();
    if (id == 0 || !onItemClickAction) return;
    onItemClickAction(id);
}

void SquadItemSelectToDeploy::SelectItem() {
    if (auto* mark = selectedImage.get()) mark->SetActive(true);
}

void SquadItemSelectToDeploy::UnselectItem() {
    if (auto* mark = selectedImage.get()) mark->SetActive(false);
}

bool SquadItemSelectToDeploy::IsSelected() const {
    auto* mark = selectedImage.get();
    return mark && mark->activeSelf();
}

engine::Transform* SquadItemSelectToDeploy::SwingTarget() const {
    return squadItem ? squadItem->transform() : transform();
}

void SquadItemSelectToDeploy::PlayVariantAnim() {
    StopVariantAnim();
    auto* t = SwingTarget();
    // The face starts at -4 degrees and swings to 4 in 0.2 seconds, then back, so a full cycle
    // takes 0.4 seconds and repeats until killed.
    t->setLocalEulerAngles({0, 0, -kSwingDegrees});
    swingTween = engine::DOLocalRotate(t, {0, 0, kSwingDegrees}, kSwingDuration)
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(-1, engine::LoopType::Yoyo);
}

void SquadItemSelectToDeploy::StopVariantAnim() {
    swingTween.Kill();
    // Killing the tween leaves the face at whatever angle it had reached, so the rotation is set
    // back here.
    SwingTarget()->setLocalRotation(engine::Quaternion(1, 0, 0, 0));
}

void SquadItemSelectToDeploy::UpdateItem(int id) {
    if (auto* card = squadItem.get()) card->UpdateItem(id);
}

void SquadItemSelectToDeploy::Show() {
    if (auto* s = showable.get()) s->ShowImmediately();
}

void SquadItemSelectToDeploy::Hide() {
    if (auto* s = showable.get()) s->HideImmediately();
}

void SquadItemSelectToDeploy::OnDestroy() {
    // The swing loops without end and the click handler holds this object, so both must be dropped
    // with it.
    swingTween.Kill();
    if (auto* b = itemButton.get()) b->onClick.Remove(this);
}

}  // namespace qel
