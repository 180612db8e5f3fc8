#pragma once
// The additive camera shake explosions set off. It sits on the camera's object and puts
// its offset on the local pose after every frame's late update (after the camera modes have
// moved) and takes it off again once the frame is drawn, so no mode ever reads or builds on
// a shaken pose. The trauma decays (in real time by default); the offset follows Perlin
// noise, scaled by the square of the response to the trauma.
#include "engine/FramePhases.h"
#include "engine/Motion.h"
#include "engine/Object.h"

namespace qel {

class CameraShakeAdditive : public engine::Component {
public:
    // The global switch (on at first use); the latest shaker created.
    static bool IsEnabled();
    static void SetEnabled(bool on);
    static CameraShakeAdditive* Instance();

    // trauma = the larger of the current and the new, within [0, 1].
    static void Shake(float strength01);
    // trauma += the new (negatives count as 0), capped at 1.
    static void ShakeAdd(float add01);

    float trauma = 0;
    float decay = 1.5f;
    engine::AnimationCurve response = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float frequency = 25;
    float maxPos = 0.25f;
    float maxRot = 2.5f;
    engine::Vector3 posAxes{1, 1, 0.2f};
    engine::Vector3 rotAxes{1, 1, 0.5f};
    bool timescaleIndependent = true;
    float seedX = 0, seedY = 0, seedZ = 0, seedRx = 0, seedRy = 0, seedRz = 0;

    engine::Vector3 LastPosOffset() const { return lastPosOffset_; }
    engine::Quaternion LastRotOffset() const { return lastRotOffset_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyOffset();
    void RemoveOffset();

    engine::Vector3 lastPosOffset_{0, 0, 0};
    engine::Quaternion lastRotOffset_{1, 0, 0, 0};
    engine::FramePhases::Handle applyHandle_ = 0;
    engine::FramePhases::Handle removeHandle_ = 0;
};

}  // namespace qel
