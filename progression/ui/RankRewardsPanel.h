#pragma once
// The rank panel of the battle window: current rank, the next one and the rating towards it;
// a tap opens the rank-rewards window.
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace qel {

class RankRewardsPanel : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> currentBadge;
    engine::Ref<engine::Text> currentTitle;
    engine::Ref<engine::Image> nextBadge;
    engine::Ref<engine::Text> nextText;
    engine::Ref<engine::Image> progressBar;  // a filled image

    void Start() override;
    void OnDestroy() override;
    void UpdatePanel();
    void OnOpenRankRewardsWindowClick();
};

}  // namespace qel
