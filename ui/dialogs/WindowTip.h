#pragma once
// The description bubble shown beside a tapped item.
#include "engine/Object.h"

#include <string>

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace qel {

class ShowableComponent;

class WindowTip : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.25f;
    static constexpr float kRaise = 150;

    engine::Ref<engine::Text> tipText;
    engine::Ref<engine::RectTransform> back;
    engine::Ref<ShowableComponent> showable;

    // Shows the bubble above `position` and fades it out `delay` seconds later.
    void ShowTip(const std::string& text, engine::Vector3 position, float delay);

    // The bubble's size for a text of `length` UTF-16 units.
    static engine::Vector2 BubbleSize(int length);
    static int Utf16Length(const std::string& utf8);

    void Awake() override;
};

}  // namespace qel
