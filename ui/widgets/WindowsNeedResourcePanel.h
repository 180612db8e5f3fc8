#pragma once
// The header panel that shows how much the player holds of each resource the top window
// spends, live while the wallet changes. It follows the window manager's open and close
// events by itself; each counter opens the shop on the tab that sells its resource.
#include "core/sprites/SpriteManager.h"
#include "engine/Object.h"
#include "ui/windows/WindowType.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace engine {
class Button;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace qel {

class ShowableComponent;

class NeedResourceItem : public engine::Component {
public:
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Text> plusText;
    int currResourceId = 0;  // kept for the scene data, never read

    void Awake() override;
    void OnDestroy() override;

    void UpdateItem(int id, int count, const std::optional<Sprite>& sprite);
    void UpdateItem(int id, int count);
    void ActiveItem(bool isActive = true);
    void PlayPumpAnim();
    void OnItemButtonClick();

    int currId() const { return currId_; }
    engine::Vector3 startScale() const { return startScale_; }

private:
    int currId_ = 0;
    engine::Vector3 startScale_{1, 1, 1};
};

class WindowsNeedResourcePanel : public engine::Component {
public:
    static constexpr int MaxCount = 4;
    static constexpr float MaxCountSpacing = 22.6f;
    static constexpr float DefaultSpacing = 37.0f;

    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::RectTransform> back;
    engine::Ref<engine::HorizontalLayoutGroup> grid;
    float backOffset = 120;

    static WindowsNeedResourcePanel* Instance();

    void Awake() override;
    void OnDestroy() override;

    void ShowPanel(const std::vector<int>& resourceIds);
    void HidePanel();
    NeedResourceItem* GetItem(int id) const;

    void OnOpenWindow(WindowType window);
    void OnCloseWindow(WindowType window);

    const std::vector<int>& currResIds() const { return currResIds_; }
    const std::vector<int>& prevResIds() const { return prevResIds_; }
    const std::vector<engine::Ref<NeedResourceItem>>& items() const { return items_; }
    float itemWidth() const { return itemWidth_; }
    const std::map<WindowType, std::vector<int>>& windowsResourcePanel() const { return windowsResourcePanel_; }
    const std::vector<WindowType>& dynamicWiwndows() const { return dynamicWindows_; }

    // The kind of the window now on top; asks the window manager unless replaced (none
    // restores it). Some kinds the table knows have no window the manager opens.
    using TopWindowQuery = std::function<std::optional<WindowType>()>;
    static void SetTopWindowQuery(TopWindowQuery query);
    static std::optional<WindowType> TopWindowType();

    // Opens the shop on the tab that sells a resource; the shop registers it at start-up.
    // Without one a counter's tap only plays its punch.
    using ShopOpener = std::function<void(int resourceId)>;
    static void SetShopOpener(ShopOpener opener);

private:
    void UpdatePanel(const std::vector<int>& resourceIds);
    void SubscribeWallet();
    void UnsubscribeWallet();
    void OnStockChanged(int resourceId);

    std::map<WindowType, std::vector<int>> windowsResourcePanel_;
    std::vector<WindowType> dynamicWindows_;
    std::vector<engine::Ref<NeedResourceItem>> items_;
    float itemWidth_ = 0;
    std::vector<int> currResIds_;
    std::vector<int> prevResIds_;
};

}  // namespace qel
