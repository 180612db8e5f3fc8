/*
 * Connects the input zone's events to the scene's SlingshotDrag while a personage is aiming.
 * ActivateSling prepares the drag, opens input and hooks the handlers; DeactivateSling undoes all
 * three. StopDrag and StartDrag switch input alone in between, leaving the personage and the
 * handlers in place.
 */
#include "battle/slingshot/SlingshotController.h"

#include "battle/personages/InGamePersonage.h"
#include "battle/slingshot/SlingshotDrag.h"
#include "battle/slingshot/SlingshotInputView.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace qel {

void SlingshotController::Init() {
    slingshotDrag_ = engine::Find::ObjectOfType<SlingshotDrag>();
    if (!slingshotDrag_) engine::Log::Error("[SlingshotController] => Init. The level has no SlingshotDrag");
}

bool SlingshotController::IsEnableInput() const { return SlingshotInputView::IsEnableInput(); }

void SlingshotController::ActivateSling(InGamePersonage* personage) {
    if (isActive_) return;
    isActive_ = true;
    personage_ = personage;
    // The drag gets its personage before input opens, so no event reaches it unprepared.
    if (auto* drag = slingshotDrag_.get()) drag->Init(personage);
    SlingshotInputView::EnableInput();
    Hook();
}

void SlingshotController::DeactivateSling() {
    if (!isActive_) return;
    isActive_ = false;
    personage_.reset();
    if (auto* drag = slingshotDrag_.get()) drag->Cleanup();
    SlingshotInputView::DisableInput();
    Unhook();
}

void SlingshotController::StopDrag() {
    if (auto* drag = slingshotDrag_.get()) drag->StopAndHideDrag();
    SlingshotInputView::DisableInput();
}

void SlingshotController::StartDrag() {
    // An interruption that outlived the aiming leaves input off.
    if (isActive_) SlingshotInputView::EnableInput();
}

// Unhooking first keeps a repeated call from doubling the handlers. They are keyed by this object
// and test their Ref before touching it.
void SlingshotController::Hook() {
    Unhook();
    engine::Ref<SlingshotController> self(this);
    SlingshotInputView::OnStartDrag().Add(this, [self](engine::Vector2 p) {
        if (self && self->slingshotDrag_) self->slingshotDrag_->StartDrag(p);
    });
    SlingshotInputView::OnDragUpdated().Add(this, [self](engine::Vector2 p) {
        if (self && self->slingshotDrag_) self->slingshotDrag_->UpdateDrag(p);
    });
    SlingshotInputView::OnRelease().Add(this, [self](engine::Vector2 p) {
        if (self && self->slingshotDrag_) self->slingshotDrag_->Release(p);
    });
}

void SlingshotController::Unhook() {
    SlingshotInputView::OnStartDrag().Remove(this);
    SlingshotInputView::OnDragUpdated().Remove(this);
    SlingshotInputView::OnRelease().Remove(this);
}

// DeactivateSling returns early on an inactive sling, so the handlers are removed here once more
// regardless.
void SlingshotController::OnDestroy() {
    DeactivateSling();
    Unhook();
}

}  // namespace qel
