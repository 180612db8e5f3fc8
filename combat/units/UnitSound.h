#pragma once
// The battle units' one-shot sounds: at the unit, with a pitch between 0.9 and 1.1. The
// pitch is drawn whether or not a clip plays, so the random sequence never depends on sound.
#include "engine/Object.h"

#include <string>

namespace qel {

class UnitSound {
public:
    static void Play(const std::string& name, const engine::Vector3& at, float volume, float cooldown = 0,
                     float delay = 0);
};

}  // namespace qel
