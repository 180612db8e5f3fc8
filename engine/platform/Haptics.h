#pragma once
// Haptic feedback and the phone's vibrator as platform calls. The desktop has neither: each
// call is recorded (for tests and tools) and does nothing else.
#include <string>
#include <vector>

namespace engine {

class Haptics {
public:
    // One-shot pattern by number, also rumbling connected controllers.
    static void PlayPattern(int pattern);
    static void PlayContinuous(int fallbackPattern, float intensity, float sharpness, float duration);
    static void StopContinuous();
    static void Vibrate(long milliseconds);
    static void CancelVibration();

    struct Call {
        std::string what;  // "pattern", "continuous", "stop", "vibrate", "cancel"
        double value = 0;  // pattern number or milliseconds
    };
    static const std::vector<Call>& Calls();
};

}  // namespace engine
