/*
 * Passes the component's settings to SoundManager, then varies the started source's pitch.
 */
#include "core/sound/PlaySoundComponent.h"

#include "core/sound/SoundManager.h"
#include "engine/Random.h"

namespace qel {

void PlaySoundComponent::PlaySound() {
    SoundManager::PlayOptions options;
    options.volume = volume;
    options.position = is3D ? transform()->position() : engine::Vector3(0, 0, 0);
    auto source = SoundManager::PlaySound(sound, options);
    // A declined sound returns the shared muted source, where this goes unheard.
    if (randomPitch)
        if (auto* s = source.get()) s->audio().setPitch(engine::Random::Range(0.9f, 1.1f));
}

}  // namespace qel
