/*
 * Builds three views of the player's rank: the window announcing a new rank, the scrolling ladder
 * of rank rewards, and the small panel on the battle window. Texts and images are mostly created
 * empty or with stand-by values and stored in component fields, to be filled by the components
 * later. The ladder's rows are made here in advance, one per rank, and the ladder and the panel
 * share FilledBar for their progress bars.
 */
#include "progression/scenes/RankWindowsBuilder.h"

#include "engine/ui/ScrollRect.h"
#include "progression/ui/RankRewardsPanel.h"
#include "progression/windows/NewRankWindow.h"
#include "progression/windows/RankRewardsContent.h"
#include "progression/windows/RankRewardsItem.h"
#include "progression/windows/RankRewardsWindow.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/TweenAnimations.h"

#include <string>

namespace qel {
namespace {

using namespace uibuild;

// Sets both the number of rows and the height of the scrolled content, so the two stay in step.
constexpr int kRanks = 10;  // Recruit to General
// The distance from one row's top to the next; the row itself is 10 shorter, which forms the gap.
constexpr float kRowHeight = 200;

// Progress is shown by the image's fill amount and not by resizing it, so the rect keeps its 4
// unit margin inside the frame. The bar starts empty.
engine::Image* FilledBar(engine::Transform* parent, bool vertical) {
    auto* fill = Node("Fill", parent);
    Stretch(fill, {4, 4}, {4, 4});
    auto* image = AddImage(fill, kButton, false);
    image->type = engine::Image::Type::Filled;
    image->fillMethod = vertical ? engine::Image::FillMethod::Vertical : engine::Image::FillMethod::Horizontal;
    image->setFillAmount(0);
    return image;
}

RankRewardsItem* MakeRow(engine::Transform* content, int index) {
    auto* go = Node("Rank" + std::to_string(index), content);
    auto* rt = engine::RectOf(go);
    rt->setAnchors({0, 1}, {1, 1});
    rt->setPivot({0.5f, 1});
    rt->setSizeDelta({0, kRowHeight - 10});
    // Rows hang from the content's top, with index 0 uppermost. Index 3 has its top at -600 and
    // its bottom at -790, and the next row begins at -800.
    rt->setAnchoredPosition({0, -index * kRowHeight});
    auto* row = go->AddComponent<RankRewardsItem>();
    row->backgroundImage = AddImage(go, kPanel, false);
    auto* status = Node("Status", go->transform());
    Place(status, {0, 0.5f}, {20, 0}, {60, 60});
    row->statusImage = AddImage(status, kButtonDark, false);
    auto* inner = Node("Inner", status->transform());
    // Insets of 12 in the 60 wide status mark leave a 36 wide core, so the outer image shows as a
    // ring around it.
    Stretch(inner, {12, 12}, {12, 12});
    row->innerStatusImage = AddImage(inner, kButtonDark, false);
    auto* check = Node("Check", status->transform());
    Stretch(check);
    AddText(check, "v", 40);
    row->checkMark = check;
    auto* badge = Node("Badge", go->transform());
    Place(badge, {0, 0.5f}, {100, 0}, {150, 150});
    row->badgeImage = AddImage(badge, kButton, false);
    auto* title = Node("Title", go->transform());
    // Both texts start at 270, right of the badge, which ends at 250. Around the row's middle the
    // title covers -5 to 65 and the rating -70 to -10, so they stay 5 apart.
    Place(title, {0, 0.5f}, {270, 30}, {360, 70});
    row->titleText = AddText(title, "", 44, engine::TextAnchor::MiddleLeft);
    auto* rating = Node("Rating", go->transform());
    Place(rating, {0, 0.5f}, {270, -40}, {360, 60});
    row->ratingText = AddText(rating, "", 36, engine::TextAnchor::MiddleLeft);
    auto* rewardBack = Node("RewardBack", go->transform());
    Place(rewardBack, {1, 0.5f}, {-30, 0}, {170, 170});
    row->rewardBackImage = AddImage(rewardBack, kHeader, false);
    auto* reward = Node("Reward", rewardBack->transform());
    Place(reward, {0.5f, 0.5f}, {0, 0}, {100, 100});
    row->rewardImage = AddImage(reward, kTextColor, false);
    row->rewardImage->preserveAspect = true;
    auto* count = Node("Count", rewardBack->transform());
    Place(count, {0.5f, 0}, {0, 6}, {160, 50});
    row->rewardCountText = AddText(count, "", 34);
    auto* glow = Node("Glow", go->transform());
    Stretch(glow, {-6, -6}, {-6, -6});
    AddImage(glow, {1, 0.85f, 0.3f, 0.15f}, false);
    // The glow is created last, so it has to be moved to the front of the sibling list or it would
    // tint the row's contents.
    glow->transform()->SetAsFirstSibling();
    row->glow = glow;
    // Both fields point to the same node, so activating or hiding it through one also affects the
    // other.
    row->border = glow;
    return row;
}

}  // namespace

NewRankWindow* BuildNewRankWindow(engine::Transform* windows) {
    auto* window = MakeWindow<NewRankWindow>(windows, "New rank", false);
    auto* t = window->transform();
    // Created first, so that the rest of the window is drawn over the moving background.
    window->scrollingBack = ScrollingBack(t);
    auto* starsGo = Node("Stars", t);
    Stretch(starsGo);
    window->stars = starsGo->AddComponent<StarsAnimationRandom>();
    for (int i = 0; i < 6; ++i) {
        auto* star = Node("Star" + std::to_string(i), starsGo->transform());
        // The remainder picks the column and the integer division picks the row. Star 4 gets (4 %
        // 3 - 1) * 320 = 0 across and 520 - 1 * 1040 = -520 up, the middle of the lower row. The
        // division must stay an integer one.
        Place(star, {0.5f, 0.5f}, {(i % 3 - 1) * 320.0f, 520.0f - (i / 3) * 1040.0f}, {40, 40});
        window->stars->stars.emplace_back(AddImage(star, kTextColor, false));
    }
    auto* badge = Node("Badge", t);
    // Offsets below the header stack up: the badge covers 60 to 420, the title 440 to 540 and the
    // rating 540 to 610.
    Place(badge, {0.5f, 1}, {0, -kHeaderHeight - 60}, {360, 360});
    window->badgeImage = AddImage(badge, kButton, false);
    auto* title = Node("RankTitle", t);
    Place(title, {0.5f, 1}, {0, -kHeaderHeight - 440}, {800, 100});
    window->titleText = AddText(title, "", 72);
    auto* rating = Node("Rating", t);
    Place(rating, {0.5f, 1}, {0, -kHeaderHeight - 540}, {800, 70});
    window->ratingText = AddText(rating, "", 48);

    auto* card = Node("RewardCard", t);
    Place(card, {0.5f, 0.5f}, {0, -120}, {340, 400});
    AddImage(card, kPanel, false);
    // The animation sits on the card's node, so the glow, the reward and the count move with it as
    // children.
    card->AddComponent<CardItemLevitationAnim>();
    auto* glow = Node("Glow", card->transform());
    Place(glow, {0.5f, 0.5f}, {0, 0}, {300, 300});
    AddImage(glow, {1, 0.85f, 0.3f, 0.2f}, false);
    window->rewardGlow = glow;
    auto* reward = Node("Reward", card->transform());
    Place(reward, {0.5f, 0.5f}, {0, 0}, {200, 200});
    window->rewardImage = AddImage(reward, kTextColor, false);
    window->rewardImage->preserveAspect = true;
    // The backing and the count are siblings with equal rects. Hiding the backing therefore does
    // not hide the text, and the two have to be switched separately.
    auto* countBack = Node("CountBack", card->transform());
    Place(countBack, {0.5f, 0}, {0, 20}, {200, 60});
    AddImage(countBack, kBar, false);
    window->rewardCountBack = countBack;
    auto* count = Node("Count", card->transform());
    Place(count, {0.5f, 0}, {0, 20}, {200, 60});
    window->rewardCountText = AddText(count, "", 44);

    window->claimButton = MakeButton("ClaimButton", t, "Claim", {0.5f, 0}, {0, 200}, {480, 160}, kButton, 60);
    return window;
}

void BuildRankRewardsWindow(engine::Transform* windows) {
    auto* window = MakeWindow<RankRewardsWindow>(windows, "Rank rewards");
    auto* t = window->transform();
    window->scrollingBack = ScrollingBack(t);

    auto* viewport = Node("Viewport", t);
    // The left inset of 120 leaves room for the progress bar, which covers 50 to 90 from the
    // window's left edge.
    Stretch(viewport, {120, 60}, {40, kHeaderHeight + 60});
    // Stays a raycast target so that a drag can start anywhere in the list, since the rows' images
    // ignore raycasts.
    AddImage(viewport, kPanel);
    viewport->AddComponent<engine::RectMask2D>();
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* content = Node("Content", viewport->transform());
    auto* contentRect = engine::RectOf(content);
    contentRect->setAnchors({0, 1}, {1, 1});
    contentRect->setPivot({0.5f, 1});
    // Ten rows of 200 make the content 2000 high. The height is fixed here because no layout group
    // computes it.
    contentRect->setSizeDelta({0, kRanks * kRowHeight});
    scroll->content = contentRect;
    scroll->viewport = engine::RectOf(viewport);

    auto* list = viewport->AddComponent<RankRewardsContent>();
    list->scrollRect = scroll;
    // Rows are added in rank order, so a row's sibling index equals its rank index.
    for (int i = 0; i < kRanks; ++i) MakeRow(content->transform(), i);

    auto* bar = Node("ProgressBar", t);
    // Moved down by half the header's height, the bar is centred in the area below the header. It
    // is a child of the window and not of the content, so it does not scroll with the rows.
    Place(bar, {0, 0.5f}, {50, -kHeaderHeight / 2}, {40, 1400});
    AddImage(bar, kBar, false);
    list->progressBar = FilledBar(bar->transform(), true);
    window->content = list;
}

void BuildRankPanel(engine::Transform* battleWindow) {
    auto* go = Node("RankRewardsPanel", battleWindow);
    Place(go, {0, 1}, {30, -kHeaderHeight - 30}, {560, 200});
    AddImage(go, kPanel);
    auto* panel = go->AddComponent<RankRewardsPanel>();
    // The entire panel is one button; its background takes the taps and the images on top of it
    // ignore them.
    panel->button = go->AddComponent<engine::Button>();
    auto* badge = Node("CurrentBadge", go->transform());
    Place(badge, {0, 0.5f}, {16, 10}, {130, 130});
    panel->currentBadge = AddImage(badge, kButton, false);
    auto* title = Node("CurrentTitle", go->transform());
    Place(title, {0, 1}, {160, -16}, {260, 70});
    panel->currentTitle = AddText(title, "Unranked", 40, engine::TextAnchor::MiddleLeft);
    auto* next = Node("NextBadge", go->transform());
    Place(next, {1, 0.5f}, {-16, 10}, {100, 100});
    panel->nextBadge = AddImage(next, kButtonDark, false);
    auto* barBack = Node("Bar", go->transform());
    // The bar starts at 160 like the title and ends at 410. The next badge covers 444 to 544 of
    // the 560 wide panel, so they do not touch.
    Place(barBack, {0, 0}, {160, 24}, {250, 56});
    AddImage(barBack, kBar, false);
    panel->progressBar = FilledBar(barBack->transform(), false);
    // Added after the fill, so the text stays readable above it.
    panel->nextText = Label(barBack->transform(), "", 34);
}

}  // namespace qel
