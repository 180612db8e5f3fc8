/*
 * Drives the world button panel from both ends: a physics walker entering a trigger zone, and
 * direct calls on the zone, the manager and the panel's items. A zone is given a list of entries
 * with UpdateData, Show fills the panel's fixed set of items from it by position, and
 * UpdateConditions later changes which of them are visible. Presses then run an entry's tap, hold
 * or ad action. Many checks depend on frame counts, since holds, triggers and the fade out advance
 * with Engine::Frame.
 */
#include "combat/triggers/TriggerObserver.h"
#include "core/wallet/Stock.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"
#include "shop/interaction/ButtonInteractionComponent.h"
#include "shop/interaction/ButtonInteractionItem.h"
#include "shop/interaction/ButtonInteractionManager.h"
#include "shop/interaction/ButtonInteractionPanel.h"
#include "shop/scenes/ButtonInteractionPanelBuilder.h"
#include "tests/support/Fresh.h"
#include "tests/support/TestAdProvider.h"
#include "shop/ads/AdsManager.h"
#include "ui/scene/BaseSceneUI.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/Controls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qel::test {
namespace {

using Data = ButtonInteractionData;
using Type = ButtonInteractionType;
// The resource id that the priced entries cost and that Stock is topped up with.
constexpr int kPaid = 429;

// Gives each test a scene with the built panel and one trigger zone at the origin that has no
// entries yet; a test declares its own list.
class WorldButtonsTest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        {
            // The scope ends before the zone is created and the first frame runs, so the panel is
            // fully built by then.
            engine::BuildScope scope;
            auto layers = BuildBaseSceneRoot();
            panel = ButtonInteractionPanelBuilder::Build(layers.root);
        }
        auto* zoneGo = engine::GameObject::Create("Zone");
        auto* box = zoneGo->AddComponent<engine::BoxCollider>();
        box->setSize({2, 2, 2});
        // As a trigger the box reports overlaps without pushing the walker out.
        box->setIsTrigger(true);
        zoneGo->AddComponent<TriggerObserver>();
        zone = zoneGo->AddComponent<ButtonInteractionComponent>();
        engine::Engine::Frame();
    }
    // A kinematic walker on a layer, parked far from the zone.
    engine::GameObject* Walker(int layer) {
        auto* go = engine::GameObject::Create("Walker");
        go->setLayer(layer);
        go->transform()->setPosition({-10, 0, 0});
        go->AddComponent<engine::BoxCollider>()->setSize({0.5f, 0.5f, 0.5f});
        // Kinematic, so gravity and contacts do not move it and it stays where a test puts it.
        go->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        Frames(3);
        return go;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame();
    }
    static int InteractionLayer() { return engine::LayerMask::NameToLayer("ResourcesInteraction"); }
    bool PanelShown() const { return panel->showableComponent->IsShow(); }
    // The index is not checked, so it must be below the number of items on the panel.
    ButtonInteractionItem* Item(int i) const { return panel->items()[static_cast<std::size_t>(i)].get(); }
    static bool Active(const ButtonInteractionItem* item) { return item->gameObject()->activeSelf(); }

    // Builds an entry with no hold action and no cost. The caption is copied into the action, but
    // the log is kept as a pointer and must outlive the entry; without a log a tap does nothing.
    static Data Free(const std::string& caption, bool canShow, std::vector<std::string>* log = nullptr) {
        return Data(Type::Free, [log, caption] {
            if (log) log->push_back("tap " + caption);
        }, std::nullopt, caption, canShow);
    }

    ButtonInteractionPanel* panel = nullptr;
    ButtonInteractionComponent* zone = nullptr;
};

TEST_F(WorldButtonsTest, OnlyTheInteractionLayerOpensThePanelAndLeavingClosesIt) {
    const struct {
        int layer;
        bool shows;
    } rows[] = {{engine::LayerMask::Default, false}, {engine::LayerMask::MainCharacterLayer, false}, {InteractionLayer(), true}};
    // A negative number would mean the layer name is unknown, and the third row would then prove
    // nothing.
    ASSERT_GE(InteractionLayer(), 0);
    zone->UpdateData({Free("Take", true)});
    for (const auto& r : rows) {
        SCOPED_TRACE(r.layer);
        auto* walker = Walker(r.layer);
        walker->transform()->setPosition({0, 0, 0});
        // The overlap is noticed by the physics step, not by setPosition, so frames must pass
        // before the checks.
        Frames(4);
        EXPECT_EQ(PanelShown(), r.shows);
        EXPECT_EQ(zone->IsInteractionNow(), r.shows);
        EXPECT_EQ(Active(Item(0)), r.shows);
        walker->transform()->setPosition({-10, 0, 0});
        Frames(4);
        EXPECT_FALSE(PanelShown());
        engine::Destroy(walker);
        Frames(30);  // the fade out, after which the buttons are reset
        EXPECT_FALSE(Active(Item(0)));
        EXPECT_FALSE(Item(0)->HasData());
    }
}

TEST_F(WorldButtonsTest, ZoneWithoutADeclaredListNeverShowsThePanel) {
    auto* walker = Walker(InteractionLayer());
    walker->transform()->setPosition({0, 0, 0});
    Frames(4);
    // The zone still registers the visitor; what is missing is a list, so nothing is handed to the
    // panel.
    EXPECT_TRUE(zone->IsInteractionNow());
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(panel->currData());
}

// A press runs its hold only when held for the whole 2 s; a shorter one runs nothing.
TEST_F(WorldButtonsTest, HoldRunsOnceAfterTwoSecondsAndAShorterPressRunsNothing) {
    std::vector<std::string> log;
    Stock::Add(kPaid, 100, AnalResType::None);
    zone->UpdateData({Data(Type::Resource, [&] { log.push_back("tap"); }, [&] { log.push_back("hold"); },
                           Cost(kPaid, 10), std::nullopt, true, false)});
    zone->Show();
    auto* item = Item(0);
    auto* hold = item->buttonHold.get();
    // Supplying a hold action is what makes this a hold button; the priced entry in
    // EachKindGetsItsColoursAndBlock passes nullptr and gets a plain one.
    ASSERT_TRUE(hold->isHoldButton);
    engine::PointerEventData e;
    hold->OnPointerEnter(e);

    hold->OnPointerDown(e);
    Frames(60);  // 1 s
    // 60 of the 120 frames needed give a fill of 0.5; the tolerance of 0.05 equals 0.1 s, or 6
    // frames.
    EXPECT_NEAR(item->holdImage->fillAmount(), 0.5f, 0.05f);
    hold->OnPointerUp(e);
    Frames(1);
    // One second is too long for a tap and too short for a hold, so neither action runs and the
    // fill drops back to 0.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(item->holdImage->fillAmount(), 0.f);

    hold->OnPointerDown(e);
    // 130 frames are about 2.17 s, safely past the 2 s mark. The hold fires while the pointer is
    // still down, and the release below must not add a tap.
    Frames(130);
    EXPECT_EQ(log, (std::vector<std::string>{"hold"}));
    EXPECT_EQ(item->buttonPunch->animationIndex(), 1);  // punched once
    EXPECT_EQ(item->holdImage->fillAmount(), 0.f);
    hold->OnPointerUp(e);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"hold"}));

    // A quick press is a tap.
    hold->OnPointerDown(e);
    // Three frames are 0.05 s. The tap is logged inside OnPointerUp, with no further frame needed.
    Frames(3);
    hold->OnPointerUp(e);
    EXPECT_EQ(log, (std::vector<std::string>{"hold", "tap"}));
}

TEST_F(WorldButtonsTest, ConditionsShowAnEntryWithoutRefillingTheOthers) {
    std::vector<Data> list{Free("One", true), Free("Two", false), Free("Three", true)};
    zone->UpdateData(list);
    zone->Show();
    // A hidden entry keeps its slot: "Three" stays on item 2 instead of moving up to item 1.
    EXPECT_EQ((std::vector<bool>{Active(Item(0)), Active(Item(1)), Active(Item(2))}),
              (std::vector<bool>{true, false, true}));
    std::vector<Data> changed{Free("Changed", true), Free("Two", true), Free("Three", true)};
    // The visibility flags are taken over but not the content, so item 0 keeps the caption "One"
    // although the new list says "Changed".
    zone->UpdateConditions(&changed);
    EXPECT_TRUE(Active(Item(1)));
    EXPECT_EQ(Item(0)->additionalText->text, "One");
    EXPECT_EQ(Item(1)->additionalText->text, "Two");
    // A null list is accepted and leaves the buttons as they were.
    zone->UpdateConditions(nullptr);
    EXPECT_TRUE(Active(Item(1)));

    // Outside the zone the component forwards nothing.
    zone->Hide();
    std::vector<Data> none{Free("One", false), Free("Two", false), Free("Three", false)};
    // No frame has run since Hide, so item 0 has not been reset by the fade out yet. Had this list
    // been forwarded, the item would now be inactive.
    zone->UpdateConditions(&none);
    EXPECT_TRUE(Active(Item(0)));
}

TEST_F(WorldButtonsTest, TapThatSpendsTheLastResourceTurnsTheButtonGrey) {
    Stock::Add(kPaid, 10, AnalResType::None);
    // The tap takes exactly the 10 in stock, so the repaint has to follow the action: 10 of 10 is
    // affordable before it, 0 of 10 after it.
    zone->UpdateData({Data(Type::Resource, [] { Stock::Take(kPaid, 10, AnalResType::None); }, nullptr,
                           Cost(kPaid, 10), std::nullopt, true, true)});
    zone->Show();
    auto* item = Item(0);
    EXPECT_EQ(item->itemBackImage->color, engine::Color(engine::Color32{0, 213, 255, 255}));
    EXPECT_EQ(item->itemBorderImage->color, engine::Color(engine::Color32{0, 138, 234, 255}));
    EXPECT_EQ(item->resourceBackImage->sprite, item->activeResourceBackSprite);
    EXPECT_EQ(item->needText->text, "10");
    EXPECT_TRUE(item->resource->activeSelf());
    EXPECT_FALSE(item->free->activeSelf());
    // The glow animates while the entry is affordable, and its tween must stop once the button
    // turns grey.
    EXPECT_TRUE(engine::Tweens::IsTweening(item->glowImage.get()));
    item->OnButtonClick();
    EXPECT_EQ(item->itemBackImage->color, engine::Color(engine::Color32{173, 173, 173, 255}));
    EXPECT_EQ(item->itemBorderImage->color, engine::Color(engine::Color32{99, 99, 99, 255}));
    EXPECT_EQ(item->resourceBackImage->sprite, item->nonActiveButtonSprite);
    EXPECT_FALSE(engine::Tweens::IsTweening(item->glowImage.get()));
    // The unaffordable look does not stop the action: checking is the action's job.
    int runs = 0;
    // Stock is now 0 against a cost of 10, yet the click still runs the action.
    zone->UpdateData({Data(Type::Resource, [&] { ++runs; }, nullptr, Cost(kPaid, 10), std::nullopt, true, false)});
    zone->Show();
    Item(0)->OnButtonClick();
    EXPECT_EQ(runs, 1);
}

TEST_F(WorldButtonsTest, EachKindGetsItsColoursAndBlock) {
    zone->UpdateData({Free("Gift", true), Data(Type::Resource, [] {}, nullptr, Cost(kPaid, 1500), std::nullopt, true, false)});
    zone->Show();
    auto* free = Item(0);
    EXPECT_EQ(free->itemBackImage->color, engine::Color(engine::Color32{255, 198, 117, 255}));
    EXPECT_EQ(free->itemBorderImage->color, engine::Color(engine::Color32{249, 146, 0, 255}));
    EXPECT_TRUE(free->free->activeSelf());
    EXPECT_FALSE(free->ad->activeSelf());
    EXPECT_EQ(free->additionalText->text, "Gift");
    // A cost of 1500 is shortened to "1.5K", while the 10 in the previous test is printed as it
    // is.
    EXPECT_EQ(Item(1)->needText->text, "1.5K");
    EXPECT_FALSE(Item(1)->buttonHold->isHoldButton);
}

TEST_F(WorldButtonsTest, AdButtonsStayHiddenWithoutAnAdNetwork) {
    int runs = 0;
    // The entry itself asks to be shown, so its staying hidden comes from the missing provider.
    Data ad(Type::Ad, [&] { ++runs; }, std::nullopt, true);
    ad.PlacementName = "WorldButton";
    zone->UpdateData({ad, Free("Gift", true)});
    zone->Show();
    EXPECT_FALSE(Active(Item(0)));
    EXPECT_TRUE(Active(Item(1)));
    std::vector<Data> again{ad, Free("Gift", true)};
    // Fresh conditions that again say "show" do not override the missing provider.
    zone->UpdateConditions(&again);
    EXPECT_FALSE(Active(Item(0)));
    // Calls the handler directly, past the hidden button, to show that it starts and pays nothing
    // by itself.
    Item(0)->OnShowRewardButtonClick();
    EXPECT_EQ(runs, 0);
}

TEST_F(WorldButtonsTest, AdButtonShowsOnAReadyNetworkAndPaysOnlyAWatchedAd) {
    auto ads = std::make_shared<TestAdProvider>();
    AdsManager::SetProvider(ads);
    int runs = 0;
    Data ad(Type::Ad, [&] { ++runs; }, std::nullopt, true);
    ad.PlacementName = "WorldButton";
    zone->UpdateData({ad});
    zone->Show();
    ASSERT_TRUE(Active(Item(0)));
    EXPECT_TRUE(Item(0)->ad->activeSelf());

    // A plain press does not run the action: the ad comes first.
    ads->watchedToTheEnd = false;
    // This ad is closed early and pays nothing; the next one, watched to the end, brings runs to
    // 1.
    Item(0)->OnShowRewardButtonClick();
    EXPECT_EQ(runs, 0);
    ads->watchedToTheEnd = true;
    Item(0)->OnShowRewardButtonClick();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ads->lastPlacement, "WorldButton");

    // An ad that ends after the panel closed still pays its tap, once; none starts meanwhile.
    ads->answerAtOnce = false;
    Item(0)->OnShowRewardButtonClick();
    // The first ad is still held, so this press is refused and one show stays pending.
    Item(0)->OnShowRewardButtonClick();
    EXPECT_EQ(ads->heldShows(), 1);
    zone->Hide();
    // Long enough for the fade out to reset the items, so the pending tap cannot depend on data
    // still held by its button.
    Frames(30);
    auto late = ads->Finish(true);
    EXPECT_EQ(runs, 2);
    // Repeating the report must not pay again: runs stays at 2.
    if (late) late(true);
    EXPECT_EQ(runs, 2);
    AdsManager::SetProvider(nullptr);
}

TEST_F(WorldButtonsTest, ListLongerThanThePanelFillsItsButtonsAndLogsTheRest) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it must be removed before that vector goes out of
    // scope.
    const int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    std::vector<Data> list;
    // The "<=" makes one entry more than there are buttons.
    for (int i = 0; i <= ButtonInteractionPanelBuilder::kButtons; ++i) list.push_back(Free(std::to_string(i), true));
    zone->UpdateData(list);
    zone->Show();
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(panel->items().size(), static_cast<std::size_t>(ButtonInteractionPanelBuilder::kButtons));
    for (int i = 0; i < ButtonInteractionPanelBuilder::kButtons; ++i) {
        EXPECT_TRUE(Active(Item(i)));
        EXPECT_EQ(Item(i)->additionalText->text, std::to_string(i));
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("1 left out"), std::string::npos) << lines[0];
    // An index past the end falls back to the first item instead of giving null.
    EXPECT_EQ(panel->GetItem(99), Item(0));
    EXPECT_EQ(panel->GetItem(2), Item(2));
}

TEST_F(WorldButtonsTest, ManagerFindsTheScenePanel) {
    // The test never hands the panel to the manager, which has to find the one built into the
    // scene.
    EXPECT_EQ(ButtonInteractionManager::panel(), panel);
    ButtonInteractionManager::Show({Free("Gift", true)});
    EXPECT_TRUE(PanelShown());
    ButtonInteractionManager::Hide();
    EXPECT_FALSE(PanelShown());
}

}  // namespace
}  // namespace qel::test
