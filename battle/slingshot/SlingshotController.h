#pragma once
// The slingshot, for now only the entry points the throw mode and the battle flow call: it
// remembers whom it aims for and whether a drag is allowed.
#include "engine/Object.h"

namespace qel {

class InGamePersonage;

class SlingshotController : public engine::Component {
public:
    void Init();
    // Nothing when already active.
    void ActivateSling(InGamePersonage* personage);
    // Nothing when not active.
    void DeactivateSling();
    // The aiming personage was knocked over: the drag stops.
    void StopDrag();
    void StartDrag();

    bool IsActive() const { return isActive_; }
    bool IsEnableInput() const { return isEnableInput_; }
    InGamePersonage* Personage() const { return personage_.get(); }

    void OnDestroy() override;

private:
    bool isActive_ = false;
    bool isEnableInput_ = false;
    engine::Ref<InGamePersonage> personage_;
};

}  // namespace qel
