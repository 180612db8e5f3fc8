#pragma once
// The shared screen panel of world interaction buttons: one button per declared action of
// the zone last entered, hidden again when a collider leaves a zone.
#include "engine/Object.h"
#include "shop/interaction/ButtonInteractionData.h"

#include <optional>
#include <vector>

namespace qel {

class ButtonInteractionItem;
class ShowableComponent;

class ButtonInteractionPanel : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.25f;

    engine::Ref<ShowableComponent> showableComponent;

    void Show(const std::vector<ButtonInteractionData>& data);
    void Hide();
    // Visibility by each entry's CanShow; the fills stay as they are.
    void UpdateConditions(const std::vector<ButtonInteractionData>* data);
    // The button at that index, or the first one past the end.
    ButtonInteractionItem* GetItem(int id);
    // The entry's CanShow, and for an Ad button also an ad ready to show.
    static bool IsVisible(const ButtonInteractionData& data);

    const std::vector<engine::Ref<ButtonInteractionItem>>& items() const { return items_; }
    const std::optional<std::vector<ButtonInteractionData>>& currData() const { return currData_; }

    void Awake() override;

private:
    void CollectItems();
    void ResetAll();

    std::vector<engine::Ref<ButtonInteractionItem>> items_;
    bool collected_ = false;
    std::optional<std::vector<ButtonInteractionData>> currData_;
};

}  // namespace qel
