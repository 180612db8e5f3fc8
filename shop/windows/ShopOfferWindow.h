#pragma once
// The timed offer's window: one shop item at the offer's discount, for real money or for
// in-game currency, with the time left of its show. A purchase is captured when the player
// presses, so a window refilled or closed meanwhile changes nothing that is delivered.
#include "core/data/ManagerRecords.h"
#include "ui/windows/WindowBase.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class ShopWindowItemBigItems;
class ShowOneByOneAnim;
class StorePurchaseButton;

class ShopOfferWindow : public WindowBase {
public:
    static constexpr float FadeButtonDelay = 1.0f;

    engine::Ref<ShowOneByOneAnim> showOneByOneAnim;
    engine::Ref<engine::Button> backTapCloseButton;
    engine::Ref<engine::Text> titleText;
    engine::Ref<StorePurchaseButton> storeButton;
    engine::Ref<engine::GameObject> purchaseButtonPrice;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> oldPriceText;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Image> bigItemImage;
    engine::Ref<engine::Text> discountText;
    engine::Ref<engine::GameObject> discountPanel;
    engine::Ref<engine::Text> profitText;
    engine::Ref<engine::Button> purchaseButtonCost;
    engine::Ref<engine::Image> costImage;
    engine::Ref<engine::Image> oldCostImage;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> oldCostText;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::GameObject> timerImage;
    engine::Ref<engine::Image> priceBackImage;
    engine::Ref<engine::Image> backImage;
    engine::Ref<engine::Image> plusImage;
    engine::Ref<engine::Button> infoButton;
    std::vector<engine::Ref<ShopWindowItemBigItems>> items;

    float scaleCount = 1;
    ShopWindowTabItemData data;
    ShopOfferWindowData offerData;
    ShopWindowTabType currTabType = ShopWindowTabType::StarterPack;
    float leftTime = 0;
    float currShowTime = 0;

    WindowType DeclaredType() const override { return WindowType::ShopOfferWindow; }
    void OpenWindow() override;
    void CloseWindow() override;
    void Initialization(qel::WindowType windowType) override;

    void OpenWindowData(const ShopWindowTabItemData& shopWindowTabItemData,
                        const ShopOfferWindowData& shopOfferWindowData, ShopWindowTabType tabType, float showTime);
    void OnSecondTick();
    void OnPurchaseButtonCostClick();
    void OnConfirmPurchase();
    // The store's success, for the item shown now; the store button delivers the one captured
    // at press time.
    void OnPurchaseSucceeded();
    // The cost less the offer's discount, in whole units.
    int GetDiscountCost() const;
    void OnInfoButtonClick();

    void SetTitle(const std::string& title);
    void SetImage(const std::string& sprite);
    void SetDescription(const std::string& text);
    void SetDiscount(int discount);
    void SetProfit(int /*profit*/) {}

    // The whole store delivery of what is shown now.
    std::function<void()> CapturePurchase() const;
    void OnProductFetched();

    void OnDestroy() override;

private:
    // The whole confirm of what is shown now, at this price and scale.
    std::function<void()> CaptureConfirm() const;
    void UpdateTimer();
    void UpdatePrices();
    void CancelFade();
    std::uint64_t fadeButtonDelay_ = 0;
};

}  // namespace qel
