#pragma once
// The start-up frame-rate test: a test scene part in the base scene is drawn for 4 s of
// game time while the frame rate is sampled, the result is reported, then the level is prepared.
#include "engine/Object.h"
#include "engine/platform/Camera.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <string>

namespace qel {

struct PerformanceInfo {
    bool NeedShadows = true;
    int StartTestFPS = 30;
    bool NeedPostEffects = true;
};

class FPSTest : public engine::Component {
public:
    static constexpr float kTestSeconds = 4.0f;
    static constexpr int kDefaultFps = 30;

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> objectsParent;
    engine::Ref<engine::GameObject> UI;
    engine::Ref<engine::Image> backImage;
    int currentFps = kDefaultFps;

    // Calls back with the measured rate; at once with 30 when no test object is loaded.
    static void CheckFPS(std::function<void(int)> onCheck);
    static const std::string& QualitySetting();
    static const ::qel::PerformanceInfo& PerformanceInfo();

    // The test's toggles and slider.
    void OnUI(bool on);
    void OnObjects(bool on);
    void OnRenderScale(float value);
    void OnAnti(bool on);
    void OnShadows(bool on);

    void SetLowQuality();
    void SetMediumQuality();
    void SetHighQuality();
    void SetResolution(int width);

    void Awake() override;
    void OnDestroy() override;

private:
    void Finish();
    std::function<void(int)> onCheckAction_;
    int finishCallId_ = 0;
};

}  // namespace qel
