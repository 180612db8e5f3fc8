#pragma once
// Components on an animator's object that take the clips' named events ("Hit",
// "ThrowGrenade"). The animator calls every such component of its object, in creation
// order, once per pass of the event's time, and never once its state was left.
#include <string>

namespace engine {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& eventName) = 0;
};

}  // namespace engine
