#pragma once
// The world promo popup: a world-space panel placed above an object and turned to the camera
// while open. Nothing in the game opens it yet; a caller places it with `OpenWindowData`,
// fills it with the update calls and closes it.
#include "core/data/DataTypes.h"
#include "core/data/ManagerRecords.h"
#include "core/sprites/SpriteManager.h"
#include "engine/Object.h"

#include <functional>
#include <optional>
#include <string>

namespace qel {

class AlwaysLookAtCamera;
class RewardAdWorldPromoWindow;
class ShowableComponent;

class RewardAdWorldPromoWindowController : public engine::Component {
public:
    engine::Ref<RewardAdWorldPromoWindow> window;
    engine::Ref<ShowableComponent> showable;
    engine::Ref<AlwaysLookAtCamera> lookAtCamera;
    engine::Vector3 offset{0, 3, 0};

    // Found once in the scene and kept; none when the scene has no popup.
    static RewardAdWorldPromoWindowController* Instance();

    void OpenWindowData(engine::Vector3 position);
    void OpenWindow();
    void CloseWindow();
    void Show();
    void Hide();
    bool IsWindowOpen() const;

    void UpdateContent(const std::string& title, const std::string& description, const std::optional<Sprite>& sprite,
                       int count);
    void UpdateContent(const std::string& title, const OrderedMap<int, int>& rewards);
    void UpdateRewardButton(std::function<void()> onCompleteWatchReward, const std::string& adPlacement,
                            const std::optional<Sprite>& iconSprite, const std::string& buttonTitle, bool oneButton);
    void UpdateFreeButton(std::function<void()> action, const std::string& title);
    void UpdateDescriptionButton(const std::string& title);
    void UpdatePurchaseButton(std::function<void()> action, const Cost& cost);
};

}  // namespace qel
