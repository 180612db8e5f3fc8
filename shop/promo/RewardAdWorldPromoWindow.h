#pragma once
// The content of the world promo popup: a title, a description or a grid of rewards, and up to
// four kinds of buttons (watch an ad, free, buy for a cost, description). Its caller fills it;
// any action button runs its action once and closes the popup.
#include "core/data/DataTypes.h"
#include "core/data/ManagerRecords.h"
#include "core/sprites/SpriteManager.h"
#include "engine/Object.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace qel {

class ButtonActive;
class CostItem;
class RewardAdWorldPromoItem;
class WatchRewardedButton;

class RewardAdWorldPromoWindow : public engine::Component {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::GameObject> singleReward;
    engine::Ref<engine::GameObject> rewardsGrid;
    engine::Ref<WatchRewardedButton> rewardedButton;
    engine::Ref<WatchRewardedButton> rewardedButtonOne;
    engine::Ref<engine::Button> freeButton;
    engine::Ref<engine::Text> freeButtonText;
    engine::Ref<engine::Button> purchaseButton;
    engine::Ref<ButtonActive> purchaseButtonActive;
    engine::Ref<CostItem> purchaseCost;
    engine::Ref<engine::GameObject> descriptionButton;
    engine::Ref<engine::Text> descriptionButtonText;

    void UpdateContent(const std::string& title, const std::string& description, const std::optional<Sprite>& sprite,
                       int count);
    void UpdateContent(const std::string& title, const OrderedMap<int, int>& rewards);
    void UpdateRewardButton(std::function<void()> onCompleteWatchReward, const std::string& adPlacement,
                            const std::optional<Sprite>& iconSprite, const std::string& buttonTitle, bool oneButton);
    void UpdateFreeButton(std::function<void()> action, const std::string& title);
    void UpdateDescriptionButton(const std::string& title);
    void UpdatePurchaseButton(std::function<void()> action, const Cost& cost);
    void Cleanup();

    void OnRewardedButtonClick();
    void OnFreeButtonClick();
    void OnPurchaseButtonClick();

    const std::vector<engine::Ref<RewardAdWorldPromoItem>>& items() const { return items_; }

    void Start() override;
    void OnDestroy() override;

private:
    void RunAndClose(std::function<void()>& action);
    void CollectItems();

    std::vector<engine::Ref<RewardAdWorldPromoItem>> items_;
    std::function<void()> onCompleteWatchReward_;
    std::function<void()> onFreeAction_;
    std::function<void()> onPurchaseAction_;
    bool started_ = false;
};

}  // namespace qel
