#pragma once
// Grows with height: scale 1 at y = 0, 2 at y = 5, nothing at y = -5.
#include "engine/Object.h"

namespace qel {

class ScaleByHeight : public engine::Component {
public:
    void Update() override;
};

}  // namespace qel
