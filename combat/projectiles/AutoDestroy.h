#pragma once
// Gives its object back to the pool a fixed time after each activation; deactivating first
// (an early return to the pool) cancels the countdown.
#include "engine/Object.h"

namespace qel {

class AutoDestroy : public engine::Component {
public:
    float destroyTime = 1;

    void Cancel();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int delayedDestroy_ = -1;
};

}  // namespace qel
