/*
 * Checks how prices, cost panels and a production timer turn amounts into text, colour and layout.
 * Price items compare a needed amount with an owned one and wrap the text in a red colour tag when
 * the wallet is short. The panel test fills the shared Stock first, then sets costs and reads back
 * the items, the container position and the background width. Stock changes do not have to be
 * pushed to the panel in these tests: Show is called after the wallet has grown and brings the
 * colours up to date.
 */
#include "core/text/TextFormater.h"
#include "core/wallet/StaticIds.h"
#include "core/wallet/Stock.h"
#include "ui/widgets/CostWidgets.h"
#include "widgets/WidgetsTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qel::CostItem;

class CostWidgetsTest : public qel::test::WidgetsTest {
protected:
    // Wires by hand the references a CostItem needs: the icon on the same object and the count
    // text on a child. Without a parent the item goes straight under the canvas.
    CostItem* MakeItem(const std::string& name, engine::Transform* parent = nullptr) {
        auto* go = engine::CreateUIObject(name, parent ? parent : canvas());
        auto* item = go->AddComponent<CostItem>();
        item->iconImage = go->AddComponent<engine::Image>();
        item->countText = engine::CreateUIObject("Count", go->transform())->AddComponent<engine::Text>();
        return item;
    }
};

struct EnoughCase {
    // Amounts needed and owned, with the exact text expected, including its colour tag.
    int need, has;
    const char* text;
    bool red;
};

TEST_F(CostWidgetsTest, CostItemTurnsRedOnlyWhenTheWalletIsShort) {
    // Owning exactly the needed amount is enough, so 100 of 100 stays plain and 99 turns red. From
    // the 1500 cases, the tag goes around the shortened form, 1.5K.
    const EnoughCase cases[] = {
        {100, 100, "100", false},
        {100, 99, "<color=#FF4E4E>100</color>", true},
        {1500, 2000, "1.5K", false},
        {1500, 0, "<color=#FF4E4E>1.5K</color>", true},
    };
    auto* item = MakeItem("Price");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        item->UpdateItemEnough(c.need, c.has);
        EXPECT_EQ(item->countText->text, c.text);
        // The parsed runs show that the tag is really understood as a colour and not just present
        // in the string.
        const auto& runs = item->countText->runs();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].colorFromTag, c.red);
    }
    item->UpdateItem(100, 99, qel::Sprite{"GoldIcon", "", 0, 0});
    EXPECT_EQ(item->iconImage->sprite, "GoldIcon");
    // The full form puts the owned amount first, then the needed one.
    item->UpdateItemFull(100, 99, qel::Sprite{"GoldIcon", "", 0, 0});
    EXPECT_EQ(item->countText->text, "99/100") << "the full form is never coloured";
}

TEST_F(CostWidgetsTest, PanelShowsAsManyCostsAsItHasItemsAndSizesItself) {
    qel::CostItemsPanel* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* container = nullptr;
    engine::Image* back = nullptr;
    {
        // Scene values are in place before the panel wakes.
        engine::BuildScope scope;
        auto* go = engine::CreateUIObject("Panel", canvas());
        group = go->AddComponent<engine::CanvasGroup>();
        container = engine::CreateUIObject("Items", go->transform());
        // Only x should be replaced by the layout; the 2 in y has to survive. The background below
        // likewise gets a new width and keeps its height of 0.8.
        container->transform()->setLocalPosition({9, 2, 3});
        back = engine::CreateUIObject("Back", go->transform())->AddComponent<engine::Image>();
        engine::RectOf(back)->setSizeDelta({5, 0.8f});
        panel = go->AddComponent<qel::CostItemsPanel>();
        panel->costCanvasGroup = group;
        panel->costItemsContainer = container;
        panel->costItemsBackImage = back;
        panel->costItems = {MakeItem("A", container->transform()), MakeItem("B", container->transform())};
    }
    // The panel hides itself on waking, before costs are set.
    EXPECT_EQ(group->alpha, 0);

    qel::Stock::Add(qel::StaticIds::Gold, 150, qel::AnalResType::None);
    qel::CostData costs;
    // Three costs for two items: Gold and Gem are shown and Wood is dropped.
    costs.Cost = {{qel::StaticIds::Gold, 100}, {qel::StaticIds::Gem, 5}, {qel::StaticIds::Wood, 7}};
    panel->SetCosts(costs);
    EXPECT_EQ(panel->itemsCount(), 2);
    // With two items x is 0.54 and the width 2.3; with one, further down, they are 1.08 and 1.3.
    // One item fewer thus moves the container by 0.54 and narrows the background by 1.
    EXPECT_NEAR(container->transform()->localPosition().x, 0.54f, 1e-5);
    EXPECT_EQ(container->transform()->localPosition().y, 2);
    EXPECT_NEAR(engine::RectOf(back)->sizeDelta().x, 2.3f, 1e-5);
    EXPECT_NEAR(engine::RectOf(back)->sizeDelta().y, 0.8f, 1e-6);
    EXPECT_EQ(panel->costItems[0]->countText->text, "100");
    EXPECT_EQ(panel->costItems[1]->countText->text, "<color=#FF4E4E>5</color>");

    // The wallet holds 150 Gold, so a price of 200 is red, and the unused second item is switched
    // off.
    panel->SetCost(qel::StaticIds::Gold, 200);
    EXPECT_EQ(panel->itemsCount(), 1);
    EXPECT_NEAR(container->transform()->localPosition().x, 1.08f, 1e-5);
    EXPECT_NEAR(engine::RectOf(back)->sizeDelta().x, 1.3f, 1e-5);
    EXPECT_FALSE(panel->costItems[1]->gameObject()->activeSelf());
    EXPECT_EQ(panel->costItems[0]->countText->text, "<color=#FF4E4E>200</color>");

    // Brings Gold to exactly 200, so Show has to compare with the wallet again and drop the red.
    qel::Stock::Add(qel::StaticIds::Gold, 50, qel::AnalResType::None);
    panel->Show();
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(panel->costItems[0]->countText->text, "200") << "affordable now";
    EXPECT_EQ(panel->costItems[1]->countText->text, "<color=#FF4E4E>5</color>") << "the hidden item is left alone";
}

TEST_F(CostWidgetsTest, ProductionTimerHidesItsTextBeforeItStarts) {
    auto* go = engine::CreateUIObject("Garden", canvas());
    auto* panel = go->AddComponent<qel::GardenBedBuildingPanel>();
    panel->fillImage = engine::CreateUIObject("Fill", go->transform())->AddComponent<engine::Image>();
    panel->timerText = engine::CreateUIObject("Timer", go->transform())->AddComponent<engine::Text>();

    // With no time elapsed the timer text is switched off and the bar is empty.
    panel->UpdateTimer(10, 0);
    EXPECT_FALSE(panel->timerText->gameObject()->activeSelf());
    EXPECT_EQ(panel->fillImage->fillAmount(), 0);

    // 25 of 100 seconds have passed, so the text shows the 75 remaining while the bar fills to 25
    // / 100 = 0.25.
    panel->UpdateTimer(100, 25);
    EXPECT_TRUE(panel->timerText->gameObject()->activeSelf());
    EXPECT_EQ(panel->timerText->text, qel::TextFormater::SecondsFormaterSmart(75, true));
    EXPECT_FLOAT_EQ(panel->fillImage->fillAmount(), 0.25f);
}

}  // namespace
