#pragma once
// Makes a unit's meshes blink in a highlight material, and punches its scale, when it loses
// health. A dead unit always gets its own materials back.
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Renderers.h"
#include "engine/tween/Tween.h"

#include <string>
#include <utility>
#include <vector>

namespace qel {

class Health;

class HitHighLight : public engine::Component {
public:
    bool needPunch = true;
    float highLightDuration = 0;
    float highLightPeriod = 0.1f;
    std::string highLightMaterial;
    engine::Ref<engine::GameObject> view;
    engine::Vector3 testPunch{0.2f, 0.2f, 0.2f};
    float testTIme = 0.2f;
    int testVibrato = 10;
    engine::Ref<Health> health;
    std::vector<engine::Ref<engine::Renderer>> renderers;

    void StartHighLight();
    void StopHighLight();
    void Punch();
    bool Blinking() const { return blinking_; }
    int BlinkCount() const { return blinkCount_; }
    // The material each renderer had when the unit was made.
    const std::vector<std::pair<engine::Ref<engine::Renderer>, engine::Material>>& DefaultMaterials() const {
        return defaultMaterialInRenderer_;
    }

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine Blink(HitHighLight* self);
    void OnChangeHealth(float delta);
    void OnDeath();

    std::vector<std::pair<engine::Ref<engine::Renderer>, engine::Material>> defaultMaterialInRenderer_;
    engine::RoutineHandle routine_;
    engine::Tween punch_;
    bool blinking_ = false;
    int blinkCount_ = 0;
};

}  // namespace qel
