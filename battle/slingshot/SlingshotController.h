#pragma once
// The slingshot's scene service: switched on when a player's personage takes up a shell,
// off when it leaves the throw mode or the battle ends. While on, the input zone's drag
// events reach the drag; an interruption (the personage knocked over) cuts the drag and
// blocks input until it is back on its feet.
#include "engine/Object.h"

namespace qel {

class InGamePersonage;
class SlingshotDrag;

class SlingshotController : public engine::Component {
public:
    // Finds the scene's drag; called by the battle flow at set-up.
    void Init();
    // Nothing when already active.
    void ActivateSling(InGamePersonage* personage);
    // Nothing when not active.
    void DeactivateSling();
    // The aiming personage was knocked over: the drag stops and input is blocked.
    void StopDrag();
    // The interruption ended: input is accepted again.
    void StartDrag();

    bool IsActive() const { return isActive_; }
    bool IsEnableInput() const;
    InGamePersonage* Personage() const { return personage_.get(); }
    SlingshotDrag* Drag() const { return slingshotDrag_.get(); }

    void OnDestroy() override;

private:
    void Hook();
    void Unhook();

    engine::Ref<SlingshotDrag> slingshotDrag_;
    engine::Ref<InGamePersonage> personage_;
    bool isActive_ = false;
};

}  // namespace qel
