#pragma once
// Shows or hides a container of marker widgets.
#include "engine/Object.h"

namespace qel {

class TargetLocationView : public engine::Component {
public:
    engine::Ref<engine::GameObject> container;

    void Show(bool on);
};

}  // namespace qel
