#pragma once
// The outline a highlighted quest target draws around its objects: visible parts only,
// white at full opacity.
#include "engine/Color.h"
#include "engine/Object.h"

namespace qel {

class QuestOutline : public engine::Component {
public:
    float width = 2;
    bool visibleOnly = true;
};

}  // namespace qel
