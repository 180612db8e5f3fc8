#pragma once
// One scene's three ambient colours: sky above, equator at the horizon, ground below.
#include "engine/Color.h"

#include <string>

namespace qel {

struct LightingEnvironmentSetting {
    std::string sceneName;  // not compared
    engine::Color skyColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color equatorColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color groundColor{0.5f, 0.5f, 0.5f, 1};
};

}  // namespace qel
