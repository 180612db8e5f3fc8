/*
 * Sends haptic requests on to the platform layer, checking the sound settings' switch before
 * one-shot patterns and timed vibrations. Those two and Cancel run inside Swallow, so an exception
 * from the platform ends there.
 */
#include "battle/haptics/EasyVibration.h"

#include "core/sound/SoundManager.h"
#include "engine/platform/Haptics.h"

namespace qel {
namespace {
template <class F>
void Swallow(F&& f) {
    try {
        f();
    } catch (...) {
        // Haptics are a nicety: a failing platform call must not stop an explosion.
    }
}
}  // namespace

void EasyVibration::Vibrate(VibrationType type) {
    if (!SoundManager::VibrationEnabled()) return;
    // The enum's number goes to the platform as the pattern id, so renumbering VibrationType
    // changes what is played.
    Swallow([&] { engine::Haptics::PlayPattern(static_cast<int>(type)); });
}

void EasyVibration::Vibrate(long milliseconds) {
    if (!SoundManager::VibrationEnabled()) return;
    Swallow([&] { engine::Haptics::Vibrate(milliseconds); });
}

void EasyVibration::Vibrate(VibrationType type, float intensity, float sharpness, float duration) {
    engine::Haptics::StopContinuous();
    engine::Haptics::PlayContinuous(static_cast<int>(type), intensity, sharpness, duration);
}

void EasyVibration::StopContinues() { engine::Haptics::StopContinuous(); }

void EasyVibration::Cancel() {
    Swallow([] { engine::Haptics::CancelVibration(); });
}

}  // namespace qel
