/*
 * Checks the average frame rate once, kCheckDelay after Start, and switches to cheaper rendering
 * if it is too low. It starts no measurement itself and relies on the samples FPSDisplay holds by
 * then. The verdict is global, so components started later apply the low settings at once.
 */
#include "core/quality/AutoQuality.h"

#include "core/quality/FPSDisplay.h"
#include "core/quality/GraphicsSettings.h"
#include "engine/Statics.h"
#include "engine/render/Renderers.h"

namespace qel {
namespace {
struct AutoState {
    bool needLowQuality = false;
};
AutoState& S() { return engine::Global<AutoState>(); }
}  // namespace

bool AutoQuality::needLowQuality() { return S().needLowQuality; }

void AutoQuality::Start() {
    if (S().needLowQuality) {
        ApplyLowSetting();
        return;
    }
    Invoke([this] { CheckFPS(); }, kCheckDelay);
}

void AutoQuality::CheckFPS() {
    int fps = FPSDisplay::GetCurrentAverageFPS();
    // -1 means no samples and must not count as slow. The limit is inclusive: with 28, a mean of
    // 28 lowers the quality and 29 does not.
    if (fps != -1 && fpsToLowQuality >= fps) {
        S().needLowQuality = true;
        ApplyLowSetting();
    }
}

void AutoQuality::ApplyLowSetting() {
    engine::QualitySettings::setAntiAliasing(0);
    engine::QualitySettings::setShadowDistance(0);
    RenderQuality::SetCameraShadows(false);
}

}  // namespace qel
