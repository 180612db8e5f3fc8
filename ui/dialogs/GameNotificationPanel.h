#pragma once
// The toast panel: two lines of text, a picture and alert colours.
#include "core/data/ManagerRecords.h"
#include "engine/Object.h"

#include <functional>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace qel {

class ShowableComponent;

class GameNotificationPanel : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.25f;

    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Text> text1;
    engine::Ref<engine::Text> text2;
    engine::Ref<engine::Image> textImage;
    engine::Ref<engine::Image> alertBorderImage;
    engine::Ref<engine::Image> alertBackImage;

    // Shows the toast for `delay` seconds, fades it out, then calls onComplete.
    void Show(const GameNotificationsData& data, float delay, std::function<void()> onComplete);

    void Awake() override;
    void Start() override;
};

}  // namespace qel
