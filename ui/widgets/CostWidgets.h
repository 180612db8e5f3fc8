#pragma once
// Views of resources: one price, a row of prices, one slot of the resource bar and a
// production timer. They only display; the wallet does the paying.
#include "core/data/CostRecords.h"
#include "core/sprites/SpriteManager.h"
#include "engine/Object.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace qel {

class PlayTransformPumpAnim;

// One price: an icon and an amount, red while the player cannot pay it.
class CostItem : public engine::Component {
public:
    static constexpr const char* kNotEnoughColorOpen = "<color=#FF4E4E>";
    static constexpr const char* kNotEnoughColorClose = "</color>";

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> countText;

    void UpdateItem(int count);
    void UpdateItem(int id, int count);
    void UpdateItem(int count, const std::optional<Sprite>& sprite);
    void UpdateItem(int id, int needCount, int hasCount);
    void UpdateItem(int needCount, int hasCount, const std::optional<Sprite>& sprite);
    void UpdateItemEnough(int needCount, int hasCount);
    void UpdateItemFull(int needCount, int hasCount, const std::optional<Sprite>& sprite);

    // The needed amount, coloured red when hasCount is short of it.
    static std::string EnoughText(int needCount, int hasCount);

private:
    void SetIcon(const std::optional<Sprite>& sprite);
    void SetText(const std::string& text);
};

// A row of prices, as many as it has items.
class CostItemsPanel : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> costCanvasGroup;
    std::vector<engine::Ref<CostItem>> costItems;
    engine::Ref<engine::GameObject> costItemsContainer;
    engine::Ref<engine::Image> costItemsBackImage;

    void Awake() override;
    void SetCosts(const CostData& costData);
    void SetCost(int resourceId, int count);
    void CorrectSize();
    void UpdateItems();
    void Show();
    void Hide();

    const std::vector<std::pair<int, int>>& resourceCost() const { return resourceCost_; }
    int itemsCount() const { return itemsCount_; }

private:
    void HideItems();
    std::vector<std::pair<int, int>> resourceCost_;
    int itemsCount_ = 0;
};

// One slot of the main menu's resource bar.
class ResourceBarItem : public engine::Component {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> countText;
    engine::Ref<PlayTransformPumpAnim> pumpAnim;

    void UpdateItem(int id, int count);
    void UpdateItem(int id, int count, const std::optional<Sprite>& sprite);
    int GetCurrId() const { return currId_; }
    void ActiveItem(bool isActive = true);
    void PlayAnim();

private:
    int currId_ = 0;
};

// A production timer: the icon, a fill and the time left.
class GardenBedBuildingPanel : public engine::Component {
public:
    engine::Ref<engine::Image> resourceIcon;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::GameObject> mark;
    engine::Ref<engine::Text> timerText;

    void SetResourceIcon(const std::optional<Sprite>& icon);
    void UpdateMark(bool active);
    void Show();
    void Hide();
    void UpdateTimer(float craftSeconds, float passedSeconds);
};

}  // namespace qel
