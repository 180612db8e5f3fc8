#pragma once
// An autonomous unit's mover. Thin until battle units are built: a fall only stops it.
#include "engine/Object.h"

namespace qel {

class MoveBase : public engine::Component {
public:
    virtual ~MoveBase() = default;
    virtual void Stop() { stopped = true; }
    virtual bool IsMoveNow() const { return false; }
    bool stopped = false;
};

}  // namespace qel
