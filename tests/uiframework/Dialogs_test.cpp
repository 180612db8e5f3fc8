/*
 * Covers the toast queue, the size of the tip bubble and the confirm dialog. The two fixtures
 * write small JSON records into temporary assets and build by hand only the widgets the component
 * needs, so texts such as "Gem x100" come from those records. Toast tests step simulated time and
 * read the panel; confirm tests open the dialog, click a button and look at which callback was
 * recorded.
 */
#include "data/DataTestSupport.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/dialogs/GameNotificationPanel.h"
#include "ui/dialogs/GameNotifications.h"
#include "ui/dialogs/WindowConfirm.h"
#include "ui/dialogs/WindowTip.h"
#include "uiframework/UiFrameworkSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace qel::test {
namespace {

// One entry of the notification table. The key doubles as the first line of text, so a test can
// tell from the panel which key is on show.
std::string Toast(const std::string& text1) {
    return "\"" + text1 + "\":{\"Text1\":\"" + text1 + "\",\"Text2\":\"\",\"Sprite\":\"\"}";
}

class NotificationsTest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        assets = std::make_unique<TempAssets>();
        assets->Write("Data/Entities/Managers/Notifications.json",
                      ManagerJson("{\"type\":\"GameNotificationsManagerData\",\"GameNotificationsDatas\":{" +
                                  Toast("A") + "," + Toast("B") + "}}"));
        engine::BuildScope scope;
        auto* go = HiddenPanel("Panel");
        panel = go->AddComponent<GameNotificationPanel>();
        panel->showable = go->GetComponent<ShowableComponent>();
        panel->text1 = engine::CreateUIObject("Text1", go->transform())->AddComponent<engine::Text>();
    }
    // The toast on show: its first line, or "" once the panel is hidden.
    std::string Showing() const {
        // Reads opacity and not IsShow, so a toast still counts as showing while it fades out.
        return panel->showable->CanvasGroup()->alpha > 0 ? panel->text1->text : std::string();
    }
    std::unique_ptr<TempAssets> assets;
    GameNotificationPanel* panel = nullptr;
};

TEST_F(NotificationsTest, ToastsFollowInRequestOrderEachForItsOwnTime) {
    GameNotifications::Show("A", 2);
    GameNotifications::Show("B", 1);
    GameNotifications::Show("A", 2);
    // Three requests leave two in the queue: the first is taken out at once to be shown. The
    // second "A" is kept although the same key is already on show, so repeats are not merged.
    EXPECT_EQ(GameNotifications::notificationQueue().size(), 2u);
    // A: 0 to 2.25 s; B: 2.25 to 3.5 s; A again: 3.5 to 5.75 s.
    const struct {
        double at;
        const char* showing;
        // A toast takes its duration plus 0.25 s. Samples at 2.15, 3.4 and 5.6 s fall in that last
        // quarter second, after the duration but before the next toast: the first A has used up
        // its 2 s by 2.15 yet holds the panel until 2.25.
        bool busy;
    } timeline[] = {{1.0, "A", true}, {2.15, "A", true}, {2.5, "B", true}, {3.4, "B", true},
                    {3.7, "A", true}, {5.6, "A", true}, {5.9, "", false}};
    double now = 0;
    for (const auto& t : timeline) {
        // Sample times are absolute while Seconds moves forward by a span, so the step from 1.0 to
        // 2.15 runs 1.15 s.
        Seconds(t.at - now);
        now = t.at;
        SCOPED_TRACE(t.at);
        EXPECT_EQ(Showing(), t.showing);
        EXPECT_EQ(GameNotifications::isShowNow(), t.busy);
    }
    EXPECT_TRUE(GameNotifications::notificationQueue().empty());
}

TEST_F(NotificationsTest, AMissingKeyIsLoggedAndDropped) {
    GameNotifications::Show("A", 2);
    engine::LogCapture capture;
    GameNotifications::Show("Nope", 2);
    EXPECT_TRUE(capture.Contains("GameNotifications => Show => dataManager.GameNotificationsDatas doesn't contain key: Nope"));
    // "A" has already left the queue to be shown, so an empty queue means the unknown key was
    // never added.
    EXPECT_TRUE(GameNotifications::notificationQueue().empty());
    // Past the 2.25 s that "A" needs. The unknown key must not leave the panel marked busy
    // afterwards.
    Seconds(2.5);
    EXPECT_FALSE(GameNotifications::isShowNow());
}

TEST_F(NotificationsTest, ACallWithoutDurationShowsForTwoSeconds) {
    auto* call = engine::GameObject::Create("Call")->AddComponent<GameNotificationCall>();
    call->message = "B";
    // Only the delay is set. With the default of 2 s the toast runs from 0.5 to 2.75 s, and the
    // checks at 2.6 and 2.9 s lie on either side of that end.
    call->delay = 0.5f;
    call->CallMessage();
    Seconds(0.4);
    EXPECT_EQ(Showing(), "");
    Seconds(2.2);  // 2.6 s
    EXPECT_EQ(Showing(), "B");
    Seconds(0.3);  // 2.9 s: 0.5 + 2 + 0.25 is over
    EXPECT_EQ(Showing(), "");
}

TEST(WindowTipSize, GrowsWithTheText) {
    const struct {
        int length;
        // Up to 10 characters the bubble keeps its smallest size. Characters 11 and 12 add 35 each
        // to the width, so 12 gives 320 + 2 * 35 = 390. At 13 the width drops back to 320 and the
        // height grows instead, reaching 240 by 18 and staying there at 30.
        float width, height;
    } rows[] = {{0, 320, 120},  {9, 320, 120},  {10, 320, 120}, {11, 355, 120},
                {12, 390, 120}, {13, 320, 180}, {18, 320, 240}, {30, 320, 240}};
    for (const auto& r : rows) {
        auto size = WindowTip::BubbleSize(r.length);
        EXPECT_FLOAT_EQ(size.x, r.width) << r.length;
        EXPECT_FLOAT_EQ(size.y, r.height) << r.length;
    }
    EXPECT_EQ(WindowTip::Utf16Length("abc"), 3);
    // Six UTF-8 bytes, two code points, three UTF-16 units: counting bytes or code points would
    // not give 3.
    EXPECT_EQ(WindowTip::Utf16Length("\xD0\x96\xF0\x9F\x98\x80"), 3);  // one BMP letter, one surrogate pair
}

class ConfirmTest : public Fresh {
protected:
    void SetUp() override {
        Fresh::SetUp();
        assets = std::make_unique<TempAssets>();
        // Ids 25 and 1016 are the ones the price tests pass in; the names "Gold" and "Gem" in the
        // reward text are looked up from these records.
        assets->Write("Data/Entities/Resource/Gold.json", EntityJson(25, "Resource", "Gold"));
        assets->Write("Data/Entities/Resource/Gem.json", EntityJson(1016, "Resource", "Gem"));
        engine::BuildScope scope;
        auto* go = HiddenPanel("Confirm");
        dialog = go->AddComponent<WindowConfirm>();
        auto child = [&](const std::string& name) { return engine::CreateUIObject(name, go->transform()); };
        dialog->confirmButton = child("Yes")->AddComponent<engine::Button>();
        dialog->cancelButton = child("No")->AddComponent<engine::Button>();
        dialog->closeButton = child("X")->AddComponent<engine::Button>();
        dialog->confirmButtonText = engine::CreateUIObject("Label", dialog->confirmButton->transform())
                                        ->AddComponent<engine::Text>();
        dialog->titleText = child("Title")->AddComponent<engine::Text>();
        dialog->descriptionText = child("Description")->AddComponent<engine::Text>();
        dialog->rewardText = child("Reward")->AddComponent<engine::Text>();
        dialog->rewardImage = child("RewardIcon")->AddComponent<engine::Image>();
        // The price panel sits inside the confirm button next to its label, because the two take
        // turns: a dialog with a price hides the label and shows the panel.
        dialog->costPanel = engine::CreateUIObject("Cost", dialog->confirmButton->transform());
        dialog->costText =
            engine::CreateUIObject("CostText", dialog->costPanel->transform())->AddComponent<engine::Text>();
        dialog->costImage =
            engine::CreateUIObject("CostIcon", dialog->costPanel->transform())->AddComponent<engine::Image>();
    }
    void Answer(engine::Button* button) {
        Seconds(0.05);  // the buttons are wired before the first frame
        button->onClick.Invoke();
    }
    bool Shown() const { return dialog->showable->IsShow(); }
    std::unique_ptr<TempAssets> assets;
    WindowConfirm* dialog = nullptr;
    std::vector<std::string> calls;
    // The callbacks append to a list instead of setting a flag, so a test also notices an action
    // that runs twice or a wrong one that runs as well. They capture the fixture and must not
    // outlive it.
    std::function<void()> Yes() {
        return [this] { calls.push_back("yes"); };
    }
    std::function<void()> No() {
        return [this] { calls.push_back("no"); };
    }
};

TEST_F(ConfirmTest, EachButtonRunsOnlyItsOwnAction) {
    const struct {
        const char* button;
        // The X button has no action of its own and runs the cancel callback.
        const char* call;
    } rows[] = {{"Yes", "yes"}, {"No", "no"}, {"X", "no"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        calls.clear();
        dialog->ShowWindowConfirm(Yes(), No(), "If you leave the match, you will not receive any rewards", "Confirm");
        EXPECT_TRUE(Shown());
        EXPECT_EQ(dialog->titleText->text, "Confirm");
        // The names are C strings, so one side is turned into std::string to compare text and not
        // pointers.
        auto* button = r.button == std::string("Yes")  ? dialog->confirmButton.get()
                       : r.button == std::string("No") ? dialog->cancelButton.get()
                                                       : dialog->closeButton.get();
        Answer(button);
        EXPECT_EQ(calls, std::vector<std::string>{r.call});
        // No time has passed since the click, so the dialog must count as closed at once, before
        // its fade is over.
        EXPECT_FALSE(Shown());
        Seconds(0.3);
    }
    EXPECT_EQ(WindowConfirm::Instance(), dialog);
}

TEST_F(ConfirmTest, ItemForAPriceShowsBothAndConfirms) {
    // The first id and number are the item and its amount, the second pair is the price: 100 gems
    // for 1500 gold.
    dialog->ShowWindowConfirm(Yes(), No(), "Buy gems?", 1016, 100, 25, 1500, "Shop");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(dialog->descriptionText->text, "Buy gems?");
    EXPECT_EQ(dialog->rewardText->text, "Gem x100");
    EXPECT_TRUE(dialog->rewardText->gameObject()->activeSelf());
    EXPECT_TRUE(dialog->costPanel->activeSelf());
    EXPECT_FALSE(dialog->confirmButtonText->gameObject()->activeSelf());
    // Checks only that a price is written, not how a number as large as 1500 is formatted.
    EXPECT_FALSE(dialog->costText->text.empty());
    Answer(dialog->confirmButton.get());
    EXPECT_EQ(calls, std::vector<std::string>{"yes"});
    // Back to a plain question for the next caller.
    EXPECT_TRUE(dialog->confirmButtonText->gameObject()->activeSelf());
    EXPECT_FALSE(dialog->costPanel->activeSelf());
}

TEST_F(ConfirmTest, PackForAPriceListsEveryItemAndCancels) {
    dialog->ShowWindowConfirm(Yes(), No(), "Starter pack", std::map<int, int>{{25, 500}, {1016, 20}}, 1016, 50, "Shop");
    EXPECT_TRUE(Shown());
    // std::map iterates by ascending key, so id 25 comes before 1016 whatever order the caller
    // wrote.
    EXPECT_EQ(dialog->rewardText->text, "Gold x500\nGem x20");
    EXPECT_EQ(dialog->costText->text, "50");
    Answer(dialog->cancelButton.get());
    EXPECT_EQ(calls, std::vector<std::string>{"no"});
}

TEST_F(ConfirmTest, OrderedPackKeepsItsOwnOrderAndConfirms) {
    // The same pack with the gem first. OrderedMap keeps insertion order, so the lines come out
    // the other way round than with std::map.
    dialog->ShowWindowConfirm(Yes(), No(), "", OrderedMap<int, int>{{1016, 20}, {25, 500}}, 1016, 50, "Shop");
    EXPECT_EQ(dialog->rewardText->text, "Gem x20\nGold x500");
    Answer(dialog->confirmButton.get());
    EXPECT_EQ(calls, std::vector<std::string>{"yes"});
}

}  // namespace
}  // namespace qel::test
