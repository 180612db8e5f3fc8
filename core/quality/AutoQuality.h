#pragma once
// Lowers the quality for the rest of the run when the measured frame rate is too low.
#include "engine/Object.h"

namespace qel {

class AutoQuality : public engine::Component {
public:
    static constexpr float kCheckDelay = 5.0f;
    int fpsToLowQuality = 28;

    static bool needLowQuality();

    void Start() override;
    void CheckFPS();

private:
    static void ApplyLowSetting();
};

}  // namespace qel
