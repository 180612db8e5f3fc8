#pragma once
// The player's sound switches and volumes, saved under "SoundSettings".
#include <boost/describe.hpp>

namespace qel {

struct SoundSettings {
    bool IsCreated = false;  // false: never saved yet
    float soundVolume = 0;
    float musicVolume = 0;
    bool soundEnabled = false;
    bool musicEnabled = false;
    bool vibrationEnabled = false;
    bool operator==(const SoundSettings&) const = default;
};
BOOST_DESCRIBE_STRUCT(SoundSettings, (), (IsCreated, soundVolume, musicVolume, soundEnabled, musicEnabled,
                                          vibrationEnabled))

}  // namespace qel
