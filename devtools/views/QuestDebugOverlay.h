#pragma once
// The current quest's progress in the screen's top-left corner while a level's quest driver
// runs, for testers following the chain.
#include "engine/Object.h"

namespace engine {
class Text;
}

namespace qel::devtools {

class QuestDebugOverlay : public engine::Component {
public:
    engine::Ref<engine::Text> text;

    // Builds the overlay, 150 x 100 at (10, 10) from the top-left, under `root`.
    static QuestDebugOverlay* Build(engine::Transform* root);

    void Update() override;
};

}  // namespace qel::devtools
