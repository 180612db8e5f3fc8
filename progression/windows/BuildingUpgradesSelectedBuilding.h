#pragma once
// The building at the top of the building upgrades window: name, picture, role and power;
// a level change of the shown building counts the power up to its new value.
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace qel {

class CountIncreaseTextAnim;
class PlayTransformPumpAnim;

class BuildingUpgradesSelectedBuilding : public engine::Component {
public:
    static constexpr float kCountUpDuration = 1.0f;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> powerText;
    engine::Ref<engine::Image> buildingImage;
    engine::Ref<engine::Image> roleTypeImage;
    engine::Ref<CountIncreaseTextAnim> anim;
    engine::Ref<PlayTransformPumpAnim> powerPumpAnim;

    void Init();
    void UpdateItem(int id);
    void OnChangeLevel(int id);

    int buildingId() const { return buildingId_; }
    int tempPower() const { return tempPower_; }

    void OnDestroy() override;

private:
    int buildingId_ = 0;
    int tempPower_ = 0;
};

}  // namespace qel
