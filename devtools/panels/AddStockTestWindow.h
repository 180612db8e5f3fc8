#pragma once
// The stock cheat window: any resource or equipment picked by name, a count picked from a
// fixed list, then added or taken; one button gives a fixed bundle of common resources.
#include "engine/Object.h"
#include "engine/ui/UI.h"
#include "ui/showable/ShowableComponent.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qel::devtools {

class AddStockTestWindow : public engine::Component {
public:
    struct BundleEntry {
        int id;
        int amount;
    };
    // Given by the fast button, in this order.
    static const std::vector<BundleEntry>& FastBundle();
    // The count of a count-list option; any index off the list gives 1000.
    static int CountForIndex(int index);

    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> backTapCloseButton;
    engine::Ref<engine::Button> fastButton;
    engine::Ref<engine::Button> addButton;
    engine::Ref<engine::Button> takeButton;
    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Dropdown> nameDropdown;
    engine::Ref<engine::Dropdown> countDropdown;

    std::vector<engine::Dropdown::OptionData> dropdownOptions;
    // Option text -> entity id.
    std::map<std::string, int> allItems;
    int currId = 0;
    int currCount = 1;

    void Show();
    void Hide();
    // Every resource, then every equipment, by name with its sprite.
    void FillDropDown();
    void OnFastButtonClick();
    void OnAddButtonClick();
    void OnTakeButtonClick();
    void OnNameDropdownValueChanged(int index);
    void OnCountDropdownValueChanged(int index);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace qel::devtools
