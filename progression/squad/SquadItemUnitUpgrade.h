#pragma once
// A squad window card: a click opens the unit window for the unit it shows.
#include "engine/Object.h"

namespace engine {
class Button;
}

namespace qel {

class SquadItem;

class SquadItemUnitUpgrade : public engine::Component {
public:
    static constexpr const char* kTemplateId = "SquadItemUnitUpgrade";

    engine::Ref<SquadItem> squadItem;
    engine::Ref<engine::Button> itemButton;

    // Binds the click; binding again keeps one.
    void Init();
    void UpdateItem(int id);
    void OnButtonClick();
    SquadItem* GetSquadItem() const { return squadItem.get(); }

    void OnDestroy() override;
};

}  // namespace qel
