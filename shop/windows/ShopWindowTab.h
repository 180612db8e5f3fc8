#pragma once
// One tab button of the shop window: show and hide looks, the lock of an empty page and
// the new mark.
#include "core/data/DataTypes.h"
#include "engine/Object.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class ShopWindowTab : public engine::Component {
public:
    Color32 ButtonHideColor{127, 176, 200, 255};
    Color32 ButtonShowColor{0, 149, 219, 255};
    Color32 TextHideColor{255, 255, 255, 255};
    Color32 TextShowColor{255, 255, 255, 255};
    engine::Ref<engine::Button> tabButton;
    engine::Ref<engine::Image> tabButtonActive;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::GameObject> lockImage;
    engine::Ref<engine::GameObject> newImage;

    // The button calls back with its index.
    void Init(std::function<void(int)> onTabButtonClick, int tabId);
    void Show();
    void Hide();
    // The lock shows, and the title hides, when the page has nothing to show.
    void UpdateTab(bool canShowContent);
    void ShowNew();
    bool isShown() const { return shown_; }

    void OnDestroy() override;

private:
    bool shown_ = false;
};

}  // namespace qel
