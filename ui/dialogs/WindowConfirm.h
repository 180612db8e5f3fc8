#pragma once
// The yes/no dialog above the windows. The cost forms show what is bought and its price
// on the confirm button.
#include "core/data/DataTypes.h"
#include "engine/Object.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class ShowableComponent;

class WindowConfirm : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.25f;

    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> confirmButtonText;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    // What a cost form offers: the item lines and the icon of a single item.
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Image> rewardImage;
    // The price, shown on the confirm button in place of its label.
    engine::Ref<engine::GameObject> costPanel;
    engine::Ref<engine::Image> costImage;
    engine::Ref<engine::Text> costText;

    std::function<void()> onConfirmAction;
    std::function<void()> onCancelAction;

    // Found again when the cached one is gone.
    static WindowConfirm* Instance();

    void ShowWindowConfirm(std::function<void()> onConfirm, std::function<void()> onCancel,
                           const std::string& description, const std::string& title);
    // One item bought for a price.
    void ShowWindowConfirm(std::function<void()> onConfirm, std::function<void()> onCancel,
                           const std::string& description, int getId, int getCount, int costId, int costCount,
                           const std::string& title);
    // A pack of items (id to count) bought for a price.
    void ShowWindowConfirm(std::function<void()> onConfirm, std::function<void()> onCancel,
                           const std::string& description, const std::map<int, int>& getIdCount, int costId,
                           int costCount, const std::string& title);
    // The same, listing the pack in its own order.
    void ShowWindowConfirm(std::function<void()> onConfirm, std::function<void()> onCancel,
                           const std::string& description, const OrderedMap<int, int>& getIdCount, int costId,
                           int costCount, const std::string& title);

    void OnConfirmClick();
    void OnCancelClick();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Open(std::function<void()> onConfirm, std::function<void()> onCancel, const std::string& description,
              const std::string& title);
    template <class Pack>
    void ShowPack(std::function<void()> onConfirm, std::function<void()> onCancel, const std::string& description,
                  const Pack& getIdCount, int costId, int costCount, const std::string& title);
    void ShowPrice(int costId, int costCount);
    void Cleanup();
};

}  // namespace qel
