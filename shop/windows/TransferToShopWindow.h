#pragma once
// The prompt shown when a price cannot be paid: its transfer button leads to the gem packs.
// One per scene, found on first use.
#include "engine/Object.h"

#include <functional>

namespace engine {
class Button;
}

namespace qel {

class CostItem;
class ShowableComponent;

class TransferToShopWindow : public engine::Component {
public:
    static constexpr float kFade = 0.25f;

    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Button> transferButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<CostItem> costItem;
    std::function<void()> onTransferAction;
    std::function<void()> onCancelAction;

    static TransferToShopWindow* Instance();
    // The usual transfer action: the shop on its gem packs.
    static void OpenGemPacks();

    void ShowTransferToShop(std::function<void()> onTransfer, std::function<void()> onCancel, int costId,
                            int costCount);
    void OnTransferClick();
    void OnCancelClick();
    void OnCloseClick();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace qel
