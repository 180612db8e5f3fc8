#pragma once
// Sets the ambient light to its record's three colours whenever a scene finishes loading.
#include "battle/props/LightingEnvironmentSetting.h"
#include "engine/Object.h"

namespace qel {

class SceneLightingEnvironmentSettings : public engine::Component {
public:
    LightingEnvironmentSetting sceneLightihgSettings;

    void Apply() const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qel
