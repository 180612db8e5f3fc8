/*
 * Drives a window of two dropdowns and a few buttons that change the stock. Start binds the
 * buttons and fills the name list; after that the dropdown handlers only store the chosen id and
 * count, which the add and take buttons hand to StockCheats. The fast button ignores both and adds
 * its bundle straight to the stock. Option index, option text and id are linked through
 * dropdownOptions and allItems, which FillDropDown rebuilds together.
 */
#include "devtools/panels/AddStockTestWindow.h"

#include "core/data/EditorDataHelpers.h"
#include "core/data/EntitiesDataManager.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "devtools/panels/StockCheats.h"

namespace qel::devtools {

const std::vector<AddStockTestWindow::BundleEntry>& AddStockTestWindow::FastBundle() {
    static const std::vector<BundleEntry> bundle = {
        {StaticIds::Gold, 5000},        {StaticIds::WeaponBlueprint, 1000}, {StaticIds::TrophyGreen, 1000},
        {StaticIds::TrophyYellow, 1000}, {StaticIds::TrophyRed, 1000},       {StaticIds::TrophyBlue, 1000},
        {StaticIds::LabGreen, 100},      {StaticIds::LabYellow, 100},        {StaticIds::LabBlue, 100},
        {StaticIds::LabRed, 100},
    };
    return bundle;
}

int AddStockTestWindow::CountForIndex(int index) {
    static constexpr int kCounts[] = {1, 100, 1000, 10000, 100000};
    // Guards the array read: 3 gives 10000, while -1 and 5 fall outside the five entries and take
    // the fallback.
    if (index < 0 || index >= static_cast<int>(std::size(kCounts))) return 1000;
    return kCounts[index];
}

void AddStockTestWindow::Show() {
    if (auto* s = showable.get()) s->Show();
}

void AddStockTestWindow::Hide() {
    if (auto* s = showable.get()) s->Hide();
}

void AddStockTestWindow::FillDropDown() {
    auto rows = CorvaneDataHelper::GetAllResources();
    auto equipment = CorvaneDataHelper::GetAllEquipments();
    rows.insert(rows.end(), equipment.begin(), equipment.end());

    dropdownOptions.clear();
    allItems.clear();
    for (const auto& row : rows) {
        if (row.Text.empty()) continue;  // each list's empty first row
        // A row whose entity is missing is still listed, only with an empty sprite name.
        auto entity = EntitiesDataManager::GetEntityIgnoreMissing(row.Value);
        dropdownOptions.push_back({row.Text, entity ? entity->Sprite : std::string()});
        allItems[row.Text] = row.Value;
    }
    if (auto* names = nameDropdown.get()) {
        // Cleared first, so a second fill does not list the names twice.
        names->ClearOptions();
        names->AddOptions(dropdownOptions);
        names->onValueChanged.Remove(this);
        names->onValueChanged.Add(this, [this](int index) { OnNameDropdownValueChanged(index); });
    }
}

void AddStockTestWindow::OnNameDropdownValueChanged(int index) {
    // The index counts options, not the rows read; empty rows never enter dropdownOptions, so the
    // two stay in step.
    if (index < 0 || index >= static_cast<int>(dropdownOptions.size())) return;
    auto it = allItems.find(dropdownOptions[static_cast<std::size_t>(index)].text);
    currId = it == allItems.end() ? 0 : it->second;
}

void AddStockTestWindow::OnCountDropdownValueChanged(int index) { currCount = CountForIndex(index); }

void AddStockTestWindow::OnFastButtonClick() {
    for (const auto& entry : FastBundle()) Stock::Add(entry.id, entry.amount, AnalResType::None, "", true);
}

void AddStockTestWindow::OnAddButtonClick() { StockCheats::Add(currId, currCount); }

void AddStockTestWindow::OnTakeButtonClick() { StockCheats::Take(currId, currCount); }

void AddStockTestWindow::Start() {
    // The same count CountForIndex gives for option 0; it holds until the count list reports a
    // change.
    currCount = 1;
    // Takes a member function to run on click. An unset button is skipped, so the window works
    // with some of them absent, and removing first keeps a repeated Start from making one click
    // act twice.
    auto bind = [this](const engine::Ref<engine::Button>& ref, auto fn) {
        if (auto* b = ref.get()) {
            b->onClick.Remove(this);
            b->onClick.Add(this, [this, fn] { (this->*fn)(); });
        }
    };
    bind(openButton, &AddStockTestWindow::Show);
    bind(closeButton, &AddStockTestWindow::Hide);
    bind(backTapCloseButton, &AddStockTestWindow::Hide);
    bind(fastButton, &AddStockTestWindow::OnFastButtonClick);
    bind(addButton, &AddStockTestWindow::OnAddButtonClick);
    bind(takeButton, &AddStockTestWindow::OnTakeButtonClick);
    FillDropDown();
    if (auto* counts = countDropdown.get()) {
        counts->onValueChanged.Remove(this);
        counts->onValueChanged.Add(this, [this](int index) { OnCountDropdownValueChanged(index); });
    }
}

void AddStockTestWindow::OnDestroy() {
    // The handlers capture this, so they are taken off here; a click on a button that outlives the
    // window would otherwise reach a destroyed object.
    for (auto* b : {openButton.get(), closeButton.get(), backTapCloseButton.get(), fastButton.get(), addButton.get(),
                    takeButton.get()})
        if (b) b->onClick.Remove(this);
    if (auto* d = nameDropdown.get()) d->onValueChanged.Remove(this);
    if (auto* d = countDropdown.get()) d->onValueChanged.Remove(this);
}

}  // namespace qel::devtools
