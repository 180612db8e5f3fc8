#pragma once
// One card of the buildings window: empty until bound to an open building, then its name,
// picture, role, the wallet count of its main resource and a dot while it can be upgraded.
#include "engine/Object.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class BuildingsWindowContentRarityColor;
class ShowableComponent;

class BuildingsWindowContentItem : public engine::Component {
public:
    engine::Ref<ShowableComponent> emptyShowable;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> backImage;
    engine::Ref<engine::Image> gradientImage;
    engine::Ref<engine::Image> glowImage;
    engine::Ref<engine::Image> buildingImage;
    engine::Ref<engine::Image> roleIconImage;
    engine::Ref<engine::GameObject> upgradeNotificationImage;
    engine::Ref<engine::Image> buildingResourceImage;
    engine::Ref<engine::Text> buildingResourceCountText;

    void Init(int id, std::function<void(int)> onButtonClick, BuildingsWindowContentRarityColor* rarityColor);
    void UpdateResourceCount();
    void UpdateCanUpgradeBuilding();
    void UpdateNotificationUpgrade(bool canUpgrade);
    void UpdateItemToEmpty();
    void UpdateItem() {}

    int currId() const { return currId_; }
    int currBuildingResourceId() const { return currBuildingResourceId_; }

    void OnDestroy() override;

private:
    void ShowBuilding();
    int currId_ = 0;
    int currBuildingResourceId_ = 0;
    engine::Ref<BuildingsWindowContentRarityColor> rarityColor_;
    std::function<void(int)> onButtonClick_;
};

}  // namespace qel
