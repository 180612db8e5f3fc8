#pragma once
// One tab of the main menu's tab bar: opens its window when selected and closes it when
// another tab takes over. A tab with openAfterLvl stays locked below that level and opens
// at the end of the first battle played at it (or at the next start-up).
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/ui/UI.h"
#include "ui/windows/WindowType.h"

#include <functional>
#include <string>

namespace qel {

class BarMenuButton : public engine::Component {
public:
    qel::WindowType windowType = qel::WindowType::None;
    int openAfterLvl = 0;  // 0: never locked
    int index = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> backImage;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> lightImage;
    engine::Ref<engine::Image> lockImage;
    // Shown when the tab unlocks.
    engine::Ref<engine::GameObject> notification;
    engine::Ref<engine::RectTransform> rect;

    engine::Color defaultBackColor = engine::Color::White();
    engine::Color activeBackColor = engine::Color::White();
    std::string defaultBackSprite;
    std::string activeBackSprite;
    float defaultIconPosY = 11;
    float activeIconPosY = 34.2f;
    float defaultWidth = 206;
    float activeWidth = 256;
    float defaultHeight = 179.7f;
    float activeHeight = 189;

    void Init(int i, std::function<void(int)> onButtonClicked);
    bool CanSelect() const;
    bool IsOpen() const { return CanSelect(); }
    // The active look, then the tab's window opens.
    void Select();
    // The default look, then the tab's window closes.
    void Unselect();
    // The look alone, for the tab the bar starts on.
    void ApplyLook(bool active);
    void OnFinishLevel(int lvl);
    void OnButtonClick() {}

    void OnDestroy() override;

private:
    void ShowOpen(bool open);
};

}  // namespace qel
