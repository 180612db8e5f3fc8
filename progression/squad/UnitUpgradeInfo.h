#pragma once
// The unit window's header: name, level, portrait and role, the gear button into the unit's
// equipment (with a dot after every new item) and the details button.
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class PlayTransformPumpAnim;
class ShowableComponent;

class UnitUpgradeInfo : public engine::Component {
public:
    static constexpr float kDotFade = 0.25f;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> lvlText;
    engine::Ref<engine::Image> lvlBackImage;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> roleTypeImage;
    engine::Ref<PlayTransformPumpAnim> levelPumpAnim;
    engine::Ref<engine::Button> gearButton;
    engine::Ref<engine::Button> detailsButton;
    engine::Ref<ShowableComponent> gearButtonShowableNotification;
    int currId = 0;

    void Init();
    void UpdateItem(int id);
    void OnAdd(int uniqueId, int itemId);
    void OnLvlUp();
    void OnGearButtonClick();
    void OnDetailsButtonClick();

    void OnDestroy() override;
};

}  // namespace qel
