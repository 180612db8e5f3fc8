#pragma once
// Haptic feedback for the battle (explosions shake the phone) and the phone's vibrator.
// One-shot patterns and timed vibrations respect the sound settings' vibration switch;
// continuous haptics do not. Failures of the platform are swallowed.
namespace qel {

enum class VibrationType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

class EasyVibration {
public:
    static void Vibrate(VibrationType type);
    static void Vibrate(long milliseconds);
    // Stops any continuous haptic first; `type` is the fallback where continuous haptics are missing.
    static void Vibrate(VibrationType type, float continuousIntensity, float continuousSharpness,
                        float continuousDuration);
    static void StopContinues();
    static void Cancel();
    static bool CanVibrate() { return true; }
};

}  // namespace qel
