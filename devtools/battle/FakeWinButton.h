#pragma once
// A battle HUD button that wins the running battle at once.
#include "engine/Object.h"
#include "engine/ui/UI.h"

namespace qel::devtools {

class FakeWinButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;

    void Start() override;
    void OnDestroy() override;
};

}  // namespace qel::devtools
