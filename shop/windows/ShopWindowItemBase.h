#pragma once
// The base of the shop's item views: one item of a section, shown or hidden by the shop's
// visibility rules, with its title, picture, bonus badge and new mark.
#include "core/data/ManagerRecords.h"
#include "engine/Object.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class ShopWindowItemBase : public engine::Component {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> purchaseButton;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> discountText;
    engine::Ref<engine::Text> profitText;
    engine::Ref<engine::Text> bonusCountText;
    engine::Ref<engine::GameObject> bonusX2;
    engine::Ref<engine::Image> backImage;
    engine::Ref<engine::GameObject> newImage;

    virtual void Init(ShopWindowTabType tabType, const ShopWindowTabItemData& shopWindowTabItemData);
    virtual void OnPurchaseButtonClick() {}
    // CheckVisible, then the bonus badge.
    virtual void UpdateItem();
    virtual void CheckVisible();

    void SetTitle(const std::string& title);
    void SetDescription(const std::string& text);
    void SetImage(const std::string& sprite);
    void SetDiscount(int /*discount*/) {}
    void SetProfit(int profit);
    void SetBonusX2(int count);
    void CheckBonusX2();
    virtual void Cleanup();
    void OnCompleteQuest(const QuestData* questData, int questIndex);

    const ShopWindowTabItemData& data() const { return data_; }
    ShopWindowTabType currTabType() const { return currTabType_; }
    bool isInit() const { return isInit_; }
    // The base count of the item: the ceiling of its Count.
    int GetCount() const;

    void OnEnable() override;
    void OnDestroy() override;

protected:
    ShopWindowTabItemData data_;
    ShopWindowTabType currTabType_ = ShopWindowTabType::StarterPack;
    bool isInit_ = false;

private:
    bool enabledOnce_ = false;
};

}  // namespace qel
