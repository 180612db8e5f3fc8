/*
 * Plays a named sound at a point and shifts its pitch by up to a tenth either way, so repeats
 * differ.
 */
#include "combat/units/UnitSound.h"

#include "core/sound/SoundManager.h"
#include "core/sound/SoundSource.h"
#include "engine/Random.h"

namespace qel {

void UnitSound::Play(const std::string& name, const engine::Vector3& at, float volume, float cooldown, float delay) {
    SoundManager::PlayOptions options;
    options.volume = volume;
    options.cooldawn = cooldown;
    options.delay = delay;
    options.position = at;
    auto source = SoundManager::PlaySound(name, options);
    const float pitch = engine::Random::Range(0.9f, 1.1f);
    // The source may be empty, and then the pitch is dropped.
    if (auto* s = source.get()) s->audio().setPitch(pitch);
}

}  // namespace qel
