#pragma once
// A sound that scene and template events play on demand.
#include "engine/Object.h"

#include <string>

namespace qel {

class PlaySoundComponent : public engine::Component {
public:
    std::string sound;
    float volume = 1;
    bool randomPitch = false;  // 0.9 to 1.1
    bool is3D = false;
    std::string description;  // editor note

    void PlaySound();
};

}  // namespace qel
