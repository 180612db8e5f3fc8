#include "battle/slingshot/SlingshotController.h"

#include "battle/personages/InGamePersonage.h"

namespace qel {

void SlingshotController::Init() {
    isActive_ = false;
    isEnableInput_ = false;
    personage_.reset();
}

void SlingshotController::ActivateSling(InGamePersonage* personage) {
    if (isActive_) return;
    isActive_ = true;
    personage_ = personage;
    isEnableInput_ = true;
}

void SlingshotController::DeactivateSling() {
    if (!isActive_) return;
    isActive_ = false;
    isEnableInput_ = false;
    personage_.reset();
}

void SlingshotController::StopDrag() { isEnableInput_ = false; }
void SlingshotController::StartDrag() { isEnableInput_ = isActive_; }

void SlingshotController::OnDestroy() { DeactivateSling(); }

}  // namespace qel
