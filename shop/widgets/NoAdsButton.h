#pragma once
// The battle window's way to the no-ads offer: shown once quest 90 is done, gone for good
// once no-ads is bought.
#include "engine/Object.h"

namespace engine {
class Button;
}

namespace qel {

class ShowableComponent;
struct QuestData;

class NoAdsButton : public engine::Component {
public:
    static constexpr int StartQuestId = 90;

    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Button> button;

    void Start() override;
    void OnDestroy() override;

    void OnClick();
    void OnPurchaseUpdate();
    void OnCompleteQuest(const QuestData* questData, int questIndex);
};

}  // namespace qel
