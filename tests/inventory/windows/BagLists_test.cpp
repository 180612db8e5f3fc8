/*
 * Fills the bag's weapon, alchemist and resource lists from the player's holdings and checks which
 * tiles are active, what they say and how tall the content becomes. Most cases host a list on its
 * own under a small viewport, call Init once and then UpdateItems after each change to the
 * holdings or the equipped weapon. The later cases go through the real inventory window and the
 * bottom bar, where opening the window has to refresh the page and clear the badge. Stock, the
 * inventory managers and WindowManager are reached through static calls, so a test changes the
 * holdings there and the lists pick them up on their next update.
 */
#include "engine/Find.h"
#include "engine/Templates.h"
#include "engine/ui/UI.h"
#include "inventory/windows/AlchemistContent.h"
#include "inventory/windows/InventoryItem.h"
#include "inventory/windows/InventoryWeaponEquipmentContent.h"
#include "inventory/windows/InventoryWindow.h"
#include "inventory/windows/OpenInventoryWindow.h"
#include "inventory/windows/ResourceContent.h"
#include "inventory/windows/ResourceItem.h"
#include "inventory/windows/InventoryWindowsTestSupport.h"
#include "progression/scenes/ProgressionUI.h"
#include "ui/dialogs/WindowTip.h"
#include "ui/showable/ShowableComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {
namespace {

// Stock resources 901..907; 901 has a localised description, the rest only their own text.
constexpr int kFirstStock = 901;
// Seven tiles at four per row leave the second row partly filled, so the height check also covers
// rounding up.
constexpr int kStockCount = 7;

class BagListsTest : public InventoryWindowsTest {
protected:
    // The base data comes first because the tests also need its pistol, rifle and other items; the
    // stock resources are then added as one JSON file each.
    void WriteData() override {
        InventoryTest::WriteData();
        for (int i = 0; i < kStockCount; ++i) {
            const int id = kFirstStock + i;
            // Only 901 gets a localised text, so the tip test can cover both that text and the
            // fallback to the plain one.
            const std::string locale = i == 0 ? ",\"LocaleDescription\":\"Spare parts\"" : "";
            assets_->Write("Data/Entities/Resource/" + std::to_string(id) + ".json",
                           "{\"Entity\":{\"Id\":" + std::to_string(id) +
                               ",\"Type\":\"Resource\",\"ItemNameShort\":\"R\",\"ItemDescrition\":\"plain " +
                               std::to_string(id) + "\"" + locale +
                               ",\"Components\":[{\"type\":\"StockInventoryComponent\"}]}}");
        }
    }

    // A list the scene would host, under the windows layer.
    template <class T>
    T* Host(const char* templateId, float rowHeight) {
        // The list is a child of the viewport, and the viewport's rectangle is the one whose
        // height the tests read. The caller still has to run Init and UpdateItems.
        auto* viewport = engine::GameObject::Create("Viewport");
        engine::RectOf(viewport);
        auto* list = engine::GameObject::Create("List", viewport->transform());
        engine::RectOf(list);
        auto* content = list->AddComponent<T>();
        content->viewportContent = engine::RectOf(viewport);
        auto* sample = engine::Templates::Instantiate(templateId, viewport->transform());
        // The sample serves only as the pattern for tiles, so it is kept inactive and does not
        // show up as an entry itself.
        sample->SetActive(false);
        // The row height feeds the content size: one weapon row of 100 gives 105, two resource
        // rows of 80 give 160.
        engine::RectOf(sample)->setSizeDelta({100, rowHeight});
        content->itemViewPrefab = engine::RectOf(sample);
        return content;
    }

    // Collects ids in tile order and skips inactive tiles, since a tile in the vector need not be
    // in use.
    template <class T>
    static std::vector<int> Shown(const std::vector<engine::Ref<T>>& tiles) {
        std::vector<int> ids;
        for (auto& ref : tiles)
            if (ref->gameObject()->activeSelf()) {
                // Resource tiles expose their id through ItemId(), the others through UniqueId.
                // The branch is chosen at compile time, so a tile type needs only its own form.
                if constexpr (std::is_same_v<T, ResourceItem>)
                    ids.push_back(ref->ItemId());
                else
                    ids.push_back(ref->UniqueId);
            }
        return ids;
    }
};

TEST_F(BagListsTest, TheCarriedWeaponIsNotInTheWeaponList) {
    int pistol = Give(item::Pistol);  // fills the empty single-owner Weapon slot
    int rifle = Give(item::Rifle);
    // The gloves are there to be left out: a list that ignored the item type would show them.
    Give(item::Gloves);
    ASSERT_EQ(InventoryEquipmentManager::GetEquipmentByType(EquipmentType::Weapon), pistol);
    auto* weapons = Host<InventoryWeaponEquipmentContent>(InventoryItem::kTemplateId, 100);
    weapons->Init();
    weapons->UpdateItems();
    EXPECT_EQ(Shown(weapons->items), std::vector<int>{rifle});
    EXPECT_FLOAT_EQ(weapons->viewportContent->sizeDelta().y, 105);

    // Equipping the rifle sends the pistol back to the bag. The same list is updated without a
    // second Init, so its old rifle tile must go or be reused.
    InventoryEquipmentManager::EquipItem(rifle);
    weapons->UpdateItems();
    EXPECT_EQ(Shown(weapons->items), std::vector<int>{pistol});

    auto* alchemist = Host<AlchemistContent>(InventoryItem::kTemplateId, 100);
    alchemist->Init();
    alchemist->UpdateItems();
    // The store holds two weapons and gloves by now, and none of them belongs in this list.
    EXPECT_TRUE(Shown(alchemist->items).empty());
}

TEST_F(BagListsTest, AResourceIsListedFromACountOfOne) {
    Stock::Add(kFirstStock + 1, 1, AnalResType::None);
    auto* resources = Host<ResourceContent>(ResourceItem::kTemplateId, 80);
    resources->Init();
    resources->UpdateItems();
    EXPECT_EQ(Shown(resources->items), std::vector<int>{kFirstStock + 1});  // 901 holds 0

    // 901 gets 1500 to reach the shortened count; every other resource gets one more.
    for (int i = 0; i < kStockCount; ++i) Stock::Add(kFirstStock + i, i == 0 ? 1500 : 1, AnalResType::None);
    resources->UpdateItems();
    ASSERT_EQ(Shown(resources->items).size(), 7u);
    // 901 leads although 902 was stocked earlier, so tiles do not follow the order of arrival.
    EXPECT_EQ(resources->items[0]->ItemId(), kFirstStock);
    // 1500 is shown in thousands with one decimal.
    EXPECT_EQ(resources->items[0]->countText->text, "1.5K");
    resources->UpdateContentSize();
    EXPECT_FLOAT_EQ(resources->viewportContent->sizeDelta().y, 160);  // two rows of four
}

TEST_F(BagListsTest, ATappedResourceShowsItsDescriptionInTheTip) {
    auto* tipGo = engine::GameObject::Create("Tip");
    engine::RectOf(tipGo);
    // The tip's visibility is read from this group's alpha at the end of the test.
    tipGo->AddComponent<engine::CanvasGroup>();
    tipGo->AddComponent<ShowableComponent>();
    auto* tip = tipGo->AddComponent<WindowTip>();
    auto* text = engine::GameObject::Create("TipText", tipGo->transform());
    tip->tipText = text->AddComponent<engine::Text>();
    Stock::Add(kFirstStock, 1, AnalResType::None);
    Stock::Add(kFirstStock + 2, 1, AnalResType::None);
    auto* resources = Host<ResourceContent>(ResourceItem::kTemplateId, 80);
    resources->windowTip = tip;
    resources->Init();
    resources->UpdateItems();
    ASSERT_EQ(resources->items.size(), 2u);
    const struct {
        int tile;
        std::string text;
    } cases[] = {{0, "Spare parts"}, {1, "plain 903"}};
    for (const auto& c : cases) {
        // The second tap comes while the tip from the first is still up, and it has to replace the
        // text.
        resources->items[c.tile]->itemButton->onClick.Invoke();
        EXPECT_EQ(tip->tipText->text, c.text);
    }
    auto* group = tipGo->GetComponent<engine::CanvasGroup>();
    Settle();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // No further tap is made: the tip must have faded out by itself after this wait.
    engine::Engine::RunSeconds(3.5);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(BagListsTest, ResourceTileTexts) {
    auto* go = engine::Templates::Instantiate(ResourceItem::kTemplateId, nullptr);
    auto* tile = go->GetComponent<ResourceItem>();
    tile->UpdateItem(kFirstStock, 999);
    EXPECT_EQ(tile->countText->text, "999");
    // With a third argument the tile shows two numbers, and that argument goes on the left: 3 out
    // of 10.
    tile->UpdateItem(kFirstStock + 1, 10, 3, std::nullopt);
    EXPECT_EQ(tile->countText->text, "3/10");
    EXPECT_EQ(tile->ItemId(), kFirstStock + 1);
}

TEST_F(BagListsTest, TheInventoryWindowRefreshesItsResourcePageOnOpening) {
    InventoryWindow::OpenWindowData(kUnitA);
    // The window is opened and closed once beforehand, so the second opening meets a page that was
    // already filled. 904 arrives in between, and only a refresh on opening can show it.
    WindowManager::CloseWindow(WindowType::InventoryWindow);
    Stock::Add(kFirstStock + 3, 4, AnalResType::None);
    InventoryWindow::OpenWindowData(kUnitA);
    auto* window = WindowManager::GetWindow<InventoryWindow>(WindowType::InventoryWindow);
    EXPECT_EQ(Shown(window->resourceContent->items), std::vector<int>{kFirstStock + 3});
}

// The badge on the bottom bar's Inventory tab, with the real bars built.
class InventoryBadgeTest : public BagListsTest {
protected:
    // Both builders are needed: the test reads the badge and also opens the inventory window.
    void BuildUI(const BaseSceneLayers& layers) override {
        BuildProgressionUI(layers);
        BuildInventoryUI(layers);
    }
};

TEST_F(InventoryBadgeTest, TheBadgeFadesInOnAnAddAndOutWhenTheInventoryOpens) {
    auto* badge = engine::Find::ObjectOfType<OpenInventoryWindow>(true);
    ASSERT_NE(badge, nullptr);
    auto* group = badge->newImage.get();
    EXPECT_FLOAT_EQ(group->alpha, 0);
    Give(item::Helmet);
    // The fade takes time, so the alpha is read only after it has run out.
    Settle();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    WindowManager::OpenWindow(WindowType::InventoryWindow);
    Settle();
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

}  // namespace
}  // namespace qel::test
