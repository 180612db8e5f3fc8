/*
 * Builds the window where reward cards are turned over and the chest panel that sits on the battle
 * window. The chest window gets a background, a row of cards revealed through ShowOneByOneAnim and
 * a continue button in a group of its own. The panel is one large button with a chest picture, a
 * progress bar and a notification mark. Rewards and progress are filled in later by the components
 * added here.
 */
#include "progression/scenes/ChestWindowBuilder.h"

#include "progression/ui/OneThreeRewardPanel.h"
#include "progression/windows/OneOfThreeRewardItem.h"
#include "progression/windows/OneOfThreeRewardsWindow.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/TweenAnimations.h"

#include <string>

namespace qel {
namespace {

using namespace uibuild;

// Cards 0, 1 and 2 stand at x -330, 0 and 330, with 30 between them. Levitation and pump sit on
// the root while the button is a child, which keeps the turn apart from the movement of the whole
// card.
OneOfThreeRewardItem* MakeCard(engine::Transform* parent, int index) {
    auto* go = Node("Card" + std::to_string(index), parent);
    Place(go, {0.5f, 0.5f}, {(index - 1) * 330.0f, 60}, {300, 440});
    auto* card = go->AddComponent<OneOfThreeRewardItem>();
    card->levitation = go->AddComponent<CardItemLevitationAnim>();
    card->pump = go->AddComponent<PlayTransformPumpAnim>();

    // The button is the part that turns; its back shows until the face is shown on top.
    auto* face = Node("CardButton", go->transform());
    Stretch(face);
    card->backImage = AddImage(face, kHeader);
    card->openButton = face->AddComponent<engine::Button>();
    auto* question = Node("Back", face->transform());
    Stretch(question);
    AddText(question, "?", 140);

    // The front is made after the question mark and fills the same area, so it hides the mark once
    // shown. All reward parts hang under it and appear together with it.
    auto* front = Node("Front", face->transform());
    Stretch(front);
    HiddenGroup(front);
    card->front = front->GetComponent<ShowableComponent>();
    card->gradientImage = AddImage(front, kPanel, false);
    auto* icon = Node("Icon", front->transform());
    Place(icon, {0.5f, 0.5f}, {0, 40}, {200, 200});
    card->icon = AddImage(icon, kTextColor, false);
    card->icon->preserveAspect = true;
    // The gold icon has the same place and size as the general icon and is made after it, so it
    // lies on top if both are visible.
    auto* gold = Node("GoldIcon", front->transform());
    Place(gold, {0.5f, 0.5f}, {0, 40}, {200, 200});
    card->goldIcon = AddImage(gold, kButton, false);
    auto* count = Node("Count", front->transform());
    Place(count, {0.5f, 0.5f}, {0, -80}, {260, 60});
    card->countText = AddText(count, "", 44);
    auto* title = Node("Title", front->transform());
    Place(title, {0.5f, 1}, {0, -10}, {280, 60});
    card->titleText = AddText(title, "", 32);
    auto* ribbon = Node("Ribbon", front->transform());
    Place(ribbon, {0.5f, 0}, {0, 20}, {280, 60});
    card->ribbonImage = AddImage(ribbon, kButtonDark, false);
    card->ribbonText = Label(ribbon->transform(), "", 30);
    return card;
}

}  // namespace

// The background comes first to stay beneath the cards and the button.
void BuildChestWindow(engine::Transform* windows) {
    auto* window = MakeWindow<OneOfThreeRewardsWindow>(windows, "Chest", false, false);
    auto* t = window->transform();
    window->scrollingBack = ScrollingBack(t);

    auto* cards = Node("Cards", t);
    Stretch(cards);
    window->showOneByOne = cards->AddComponent<ShowOneByOneAnim>();
    for (int i = 0; i < 3; ++i) {
        auto* card = MakeCard(cards->transform(), i);
        // The containers list runs from left to right, in card index order. It is the only link to
        // the cards that this builder gives the window.
        window->showOneByOne->containers.emplace_back(card->gameObject()->AddComponent<ShowOneByOneItem>());
    }

    auto* group = Node("ContinueGroup", t);
    Place(group, {0.5f, 0}, {0, 200}, {480, 160});
    // The canvas group is on the button's parent, so the button and its label fade as one.
    window->continueGroup = group->AddComponent<engine::CanvasGroup>();
    window->continueButton =
        MakeButton("ContinueButton", group->transform(), "Continue", {0.5f, 0.5f}, {0, 0}, {480, 160}, kButton, 60);
}

// Pins the panel to the top right corner, 30 below the header. The root carries the button, so the
// whole panel can be pressed.
void BuildChestPanel(engine::Transform* battleWindow) {
    auto* go = Node("OneThreeRewardPanel", battleWindow);
    Place(go, {1, 1}, {-30, -kHeaderHeight - 30}, {300, 300});
    AddImage(go, kPanel);
    auto* panel = go->AddComponent<OneThreeRewardPanel>();
    panel->button = go->AddComponent<engine::Button>();
    auto* chest = Node("Chest", go->transform());
    Place(chest, {0.5f, 1}, {0, -20}, {170, 170});
    panel->chestImage = AddImage(chest, kButton, false);
    auto* barBack = Node("Bar", go->transform());
    Place(barBack, {0.5f, 0}, {0, 30}, {250, 50});
    AddImage(barBack, kBar, false);
    auto* fill = Node("Fill", barBack->transform());
    Stretch(fill, {4, 4}, {4, 4});
    panel->progressBar = AddImage(fill, kButton, false);
    // The fill amount has an effect only on a Filled image, so the type is set along with it. At 0
    // the bar starts empty; 0.5 would show its half.
    panel->progressBar->type = engine::Image::Type::Filled;
    panel->progressBar->fillMethod = engine::Image::FillMethod::Horizontal;
    panel->progressBar->setFillAmount(0);
    // The label is made after the fill, so the text stays readable over it.
    panel->progressText = Label(barBack->transform(), "", 34);
    auto* mark = Node("Mark", go->transform());
    Place(mark, {1, 1}, {10, 10}, {60, 60});
    // The mark starts hidden, and the showable fetched below is what brings it up.
    HiddenGroup(mark);
    AddImage(mark, {0.9f, 0.2f, 0.2f, 1}, false);
    panel->notificationMark = mark->GetComponent<ShowableComponent>();
}

}  // namespace qel
