#pragma once
// Shows a unit's hit-protection charges and floats each change as a number.
#include "engine/Object.h"

namespace engine {
class TextMesh;
}

namespace qel {

class HitProtectionView : public engine::Component {
public:
    engine::Ref<engine::GameObject> viewContainer;
    engine::Ref<engine::TextMesh> countText;

    void OnChangeValue(int value);
    int LastValue() const { return lastValue_; }

private:
    int lastValue_ = 0;
};

}  // namespace qel
