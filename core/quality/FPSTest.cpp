/*
 * Runs a timed frame-rate test and offers handlers that change the render settings by hand.
 * CheckFPS shows the test objects, schedules Finish and starts sampling; Finish ends the sampling,
 * records and reports the mean, then passes it to the caller's callback. The preset and result are
 * kept in global state, so they outlive the component.
 */
#include "core/quality/FPSTest.h"

#include "core/analytics/MyAnalytics.h"
#include "core/delay/DelayCallManager.h"
#include "core/quality/FPSDisplay.h"
#include "core/quality/GraphicsSettings.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "engine/render/Renderers.h"
#include "engine/tween/Tween.h"

namespace qel {
namespace {
struct TestState {
    engine::Ref<FPSTest> instance;
    std::string qualitySetting = "Default";
    ::qel::PerformanceInfo performanceInfo;
};
TestState& S() { return engine::Global<TestState>(); }
}  // namespace

const std::string& FPSTest::QualitySetting() { return S().qualitySetting; }
const PerformanceInfo& FPSTest::PerformanceInfo() { return S().performanceInfo; }

void FPSTest::Awake() { S().instance = this; }

// The id is 0 when no finish call is pending, either because no test was started or because Finish
// has run.
void FPSTest::OnDestroy() {
    // The finish call lives on the delay host, not on this object.
    if (finishCallId_ != 0) DelayCallManager::Cancel(finishCallId_);
}

void FPSTest::CheckFPS(std::function<void(int)> onCheck) {
    auto& s = S();
    FPSTest* test = s.instance.get();
    // Covers a call made before the component's Awake has registered it.
    if (!test) test = engine::Find::ObjectOfType<FPSTest>();
    if (!test) {
        // With no test object the callback runs at once, inside this call, so callers must not
        // count on it coming later.
        if (onCheck) onCheck(kDefaultFps);
        return;
    }
    s.instance = test;
    test->onCheckAction_ = std::move(onCheck);
    if (auto* cam = test->camera.get()) cam->setEnabled(true);
    if (auto* box = test->container.get()) box->SetActive(true);
    // The delayed call may outlive the component, so it holds a reference that it checks before
    // calling Finish.
    engine::Ref<FPSTest> self(test);
    test->finishCallId_ = DelayCallManager::DelayCall(
        [self] {
            if (auto* t = self.get()) t->Finish();
        },
        kTestSeconds);
    FPSDisplay::StartWriteFPS();
}

void FPSTest::Finish() {
    // Cleared first, since this call has already run and OnDestroy must not try to cancel it.
    finishCallId_ = 0;
    // The mean is 0 if no sample was taken, and that 0 is recorded, reported and passed on like
    // any other result.
    currentFps = FPSDisplay::GetFPS().avg;
    S().performanceInfo.StartTestFPS = currentFps;
    MyAnalytics::CustomEvent("test_fps", {{"fps", currentFps}}, 0, AnalyticsCacheMergeType::None);
    MyAnalytics::AppInstallSource();
    if (auto* image = backImage.get()) {
        engine::Tweens::To(
            image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, 0.0f, 1.0f);
    }
    // The callback is moved out before it runs, so one that starts another test can store a new
    // callback without it being cleared here.
    auto onCheck = std::move(onCheckAction_);
    onCheckAction_ = nullptr;
    if (onCheck) onCheck(currentFps);
    if (auto* box = container.get()) engine::Destroy(box);
}

void FPSTest::OnUI(bool on) {
    if (auto* go = objectsParent.get()) go->SetActive(on);
}
void FPSTest::OnObjects(bool on) {
    if (auto* go = UI.get()) go->SetActive(on);
}
// This handler and the next two change only the engine setting; the recorded quality name and
// PerformanceInfo keep the values of the last preset.
void FPSTest::OnRenderScale(float value) { engine::QualitySettings::setRenderScale(value); }
void FPSTest::OnAnti(bool on) { engine::QualitySettings::setAntiAliasing(on ? 4 : 0); }
void FPSTest::OnShadows(bool on) { engine::QualitySettings::setShadowDistance(on ? 25.0f : 0.0f); }

void FPSTest::SetResolution(int width) { RenderQuality::SetResolution(width); }

// The three presets differ only in resolution and anti-aliasing: 480 and 0 for Low, 720 and 0 for
// Medium, 720 and 2 for High. Each must also update PerformanceInfo and the quality name, because
// readers get the choice from there. Until one is applied the name stays Default.
void FPSTest::SetLowQuality() {
    SetResolution(480);
    engine::QualitySettings::setAntiAliasing(0);
    engine::QualitySettings::setShadowDistance(25);
    S().performanceInfo.NeedShadows = true;
    S().performanceInfo.NeedPostEffects = false;
    S().qualitySetting = "Low";
}

void FPSTest::SetMediumQuality() {
    SetResolution(720);
    engine::QualitySettings::setAntiAliasing(0);
    engine::QualitySettings::setShadowDistance(25);
    S().performanceInfo.NeedShadows = true;
    S().performanceInfo.NeedPostEffects = false;
    S().qualitySetting = "Medium";
}

void FPSTest::SetHighQuality() {
    SetResolution(720);
    engine::QualitySettings::setAntiAliasing(2);
    engine::QualitySettings::setShadowDistance(25);
    S().performanceInfo.NeedShadows = true;
    S().performanceInfo.NeedPostEffects = false;
    S().qualitySetting = "High";
}

}  // namespace qel
