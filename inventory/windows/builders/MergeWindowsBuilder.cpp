/*
 * Lays out the merge window and the two reward windows, and registers the merge and reward tiles.
 * They reuse the item drawing from InventoryWindowBuilder and the bag, grid and owner badge from
 * InventoryBuild, so changes there reach these windows too. The refund strip instantiates the
 * ResourceItem template, which InventoryWindowBuilder::RegisterTemplates registers and this class
 * does not, so that call must come before BuildRewardItemsWindow.
 */
#include "inventory/windows/builders/MergeWindowsBuilder.h"

#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "inventory/windows/BagItemPanel.h"
#include "inventory/windows/EquipmentBelongsView.h"
#include "inventory/windows/EquipmentItem.h"
#include "inventory/windows/MergeEquipmentItem.h"
#include "inventory/windows/MergeEquipmentItemContent.h"
#include "inventory/windows/MergePanel.h"
#include "inventory/windows/MergeSlotItem.h"
#include "inventory/windows/MergeWindow.h"
#include "inventory/windows/ResourceItem.h"
#include "inventory/windows/RewardItemWindow.h"
#include "inventory/windows/RewardItemsContent.h"
#include "inventory/windows/RewardItemsWindow.h"
#include "inventory/windows/RewardRefaundItems.h"
#include "inventory/windows/builders/InventoryBuild.h"
#include "inventory/windows/builders/InventoryWindowBuilder.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/TweenAnimations.h"

#include <string>

namespace qel {
namespace {

using namespace uibuild;

// Partly transparent, so a locked item stays visible but dimmed.
const engine::Color kLock{0.05f, 0.06f, 0.09f, 0.6f};

// The merge tile: the drawing, a transparent hit area with the button, and over both the
// lock images, which take the taps of a locked tile so they never reach its button.
engine::GameObject* BuildMergeTile(engine::Transform* parent) {
    auto* go = Node("MergeEquipmentItem", parent);
    Place(go, {0, 1}, {0, 0}, {MergeWindowsBuilder::kTileSize, MergeWindowsBuilder::kTileSize});
    auto* tile = go->AddComponent<MergeEquipmentItem>();
    tile->equipmentItem = InventoryWindowBuilder::BuildEquipmentItem(go);
    auto* hit = Node("Hit", go->transform());
    Stretch(hit);
    AddImage(hit, engine::Color(0, 0, 0, 0));
    tile->button = hit->AddComponent<engine::Button>();
    // Between the hit area and the lock in child order: the badge lets taps through to the button
    // below, and the lock covers the badge.
    tile->belongView = InventoryBuild::BelongsView(go->transform());
    auto* lockBack = Node("LockBack", go->transform());
    Stretch(lockBack);
    tile->lockBackImage = AddImage(lockBack, kLock);
    auto* lock = Node("Lock", go->transform());
    Place(lock, {0.5f, 0.5f}, {0, 0}, {70, 70});
    tile->lockImage = AddImage(lock, kButtonDark);
    // A disabled image neither draws nor takes taps, so a new tile starts unlocked; locking it
    // means enabling both images.
    tile->lockBackImage->setEnabled(false);
    tile->lockImage->setEnabled(false);
    return go;
}

engine::GameObject* BuildRewardTile(engine::Transform* parent) {
    auto* go = Node("RewardItemTile", parent);
    Place(go, {0, 1}, {0, 0}, {MergeWindowsBuilder::kTileSize, MergeWindowsBuilder::kTileSize});
    // The component is not kept, since it sits on the tile's root and can be fetched from there.
    // The tile gets no button.
    InventoryWindowBuilder::BuildEquipmentItem(go);
    return go;
}

}  // namespace

void MergeWindowsBuilder::RegisterTemplates() {
    engine::Templates::Register(MergeEquipmentItem::kTemplateId, &BuildMergeTile);
    engine::Templates::Register(RewardItemsContent::kTileTemplateId, &BuildRewardTile);
}

MergeWindow* MergeWindowsBuilder::BuildMergeWindow(engine::Transform* windows) {
    RegisterTemplates();
    auto* window = MakeWindow<MergeWindow>(windows, "Merge");
    auto* wt = window->transform();

    // Three slots with the two buttons under them.
    auto* panelGo = Node("MergePanel", wt);
    Place(panelGo, {0.5f, 1}, {0, -190}, {1000, 420});
    auto* panel = panelGo->AddComponent<MergePanel>();
    window->mergePanel = panel;
    for (int i = 0; i < 3; ++i) {
        // The slots are parented to the panel but not stored in it, so they are found as its
        // children.
        auto* frame = Node("MergeSlot" + std::to_string(i), panelGo->transform());
        // x is -260, 0 and 260, which leaves 40 between the 220 wide slots.
        Place(frame, {0.5f, 1}, {(i - 1) * 260.0f, 0}, {220, 220});
        AddImage(frame, kBar);
        auto* slot = frame->AddComponent<MergeSlotItem>();
        slot->button = frame->AddComponent<engine::Button>();
        auto* drawing = Node("Item", frame->transform());
        Stretch(drawing);
        // Adds the ShowableComponent fetched on the next line, so it has to come first. The slot
        // and its drawing share it.
        HiddenGroup(drawing);
        slot->showableItem = drawing->GetComponent<ShowableComponent>();
        slot->equipmentItem = InventoryWindowBuilder::BuildEquipmentItem(drawing);
        slot->equipmentItem->showable = slot->showableItem;
        // Hung on the drawing and not on the frame, so the badge is hidden along with the item.
        slot->belongView = InventoryBuild::BelongsView(drawing->transform());
    }
    panel->mergeButton = MakeButton("MergeButton", panelGo->transform(), "Merge", {0.5f, 0}, {-190, 20}, {340, 130}, kButton);
    panel->mergeButtonActive = AddButtonActive(panel->mergeButton.get());
    panel->mergeAllButton =
        MakeButton("MergeAllButton", panelGo->transform(), "Merge All", {0.5f, 0}, {190, 20}, {340, 130}, kButton);
    panel->mergeAllButtonActive = AddButtonActive(panel->mergeAllButton.get());

    // The mergeable items under the type tabs.
    auto* bag = Node("BagItemPanel", wt);
    // The panel starts 190 down and is 420 high, ending at 610, so the top inset of 640 leaves 30
    // above the tabs.
    Stretch(bag, {20, 20}, {20, 640});
    auto parts = InventoryBuild::BagPanel(bag, kTileSize, MergeEquipmentItemContent::kColumns);
    window->bagItemPanel = parts.panel;
    auto* content = parts.list->AddComponent<MergeEquipmentItemContent>();
    content->itemViewPrefab = InventoryBuild::RowTemplate(MergeEquipmentItem::kTemplateId, bag->transform());
    parts.panel->wContent = content;
    // Kept twice: the tab panel has the list in wContent, the window in its own field.
    window->content = content;
    return window;
}

// Stacks the window back to front: background, glow, pattern, turning light, stars, item, then
// title and button. The order of the blocks is the drawing order, so a new effect meant to lie
// behind the item has to be added ahead of it.
RewardItemWindow* MergeWindowsBuilder::BuildRewardItemWindow(engine::Transform* windows) {
    RegisterTemplates();
    auto* window = MakeWindow<RewardItemWindow>(windows, "New item", false, false);
    auto* wt = window->transform();

    auto* bg = Node("Background", wt);
    Stretch(bg);
    window->bgImage = AddImage(bg, kPanel, false);
    auto* glow = Node("Glow", wt);
    Stretch(glow, {0, 300}, {0, 300});
    window->glowImage = AddImage(glow, engine::Color(1, 1, 1, 0.4f), false);
    auto* pattern = Node("Pattern", wt);
    Stretch(pattern);
    auto* raw = pattern->AddComponent<engine::RawImage>();
    raw->raycastTarget = false;
    window->patternImage = raw;
    auto* scroll = pattern->AddComponent<ScrollingBackAnim>();
    // The anim and the window's patternImage hold the same raw image, so a picture set through the
    // window is the one that scrolls.
    scroll->backImage = raw;
    window->scrollAnim = scroll;

    auto* light = Node("Light", wt);
    // Same anchor and offset as the item below, so the light turns around the item's centre.
    Place(light, {0.5f, 0.5f}, {0, 120}, {900, 900});
    AddImage(light, engine::Color(1, 1, 1, 0.15f), false);
    auto* rotate = light->AddComponent<PlayRotateItemComponent>();
    rotate->rotationAxis = {0, 0, 1};
    rotate->rotationSpeed = 8;
    window->rotateAnim = rotate;

    auto* starsGo = Node("Stars", wt);
    Stretch(starsGo);
    auto* stars = starsGo->AddComponent<StarsAnimationRandom>();
    for (int i = 0; i < 6; ++i) {
        auto* star = Node("Star" + std::to_string(i), starsGo->transform());
        // x steps by 150 from -375 to 375; odd stars sit at 380 and even ones at -160, a zigzag
        // above and below the item at 120.
        Place(star, {0.5f, 0.5f}, {-375.0f + 150.0f * i, (i % 2 ? 380.0f : -160.0f)}, {40, 40});
        stars->stars.emplace_back(AddImage(star, engine::Color(1, 1, 1, 0.3f), false));
    }
    window->starsAnim = stars;

    auto* item = Node("Item", wt);
    // The item's parts hang on one 100 by 100 node, so moving or scaling it carries icon, border
    // and count together.
    Place(item, {0.5f, 0.5f}, {0, 120}, {100, 100});
    window->item = item;
    auto* iconBack = Node("IconBack", item->transform());
    Stretch(iconBack);
    window->iconBackImage = AddImage(iconBack, kButtonDark, false);
    auto* border = Node("IconBorder", item->transform());
    Stretch(border, {-4, -4}, {-4, -4});
    window->iconBorderImage = AddImage(border, kButton, false);
    auto* icon = Node("Icon", item->transform());
    Stretch(icon);
    window->iconImage = AddImage(icon, engine::Color::White(), false);
    auto* count = Node("Count", item->transform());
    Place(count, {1, 0}, {0, 0}, {80, 30});
    window->countText = AddText(count, "", 24, engine::TextAnchor::MiddleRight);

    auto* title = Node("Title", wt);
    Place(title, {0.5f, 0.5f}, {0, -260}, {900, 200});
    window->titleText = AddText(title, "", 72);
    window->continueButton =
        MakeButton("ContinueButton", wt, "Continue", {0.5f, 0}, {0, 160}, {480, 150}, kButton, 56);
    return window;
}

RewardItemsWindow* MergeWindowsBuilder::BuildRewardItemsWindow(engine::Transform* windows) {
    RegisterTemplates();
    auto* window = MakeWindow<RewardItemsWindow>(windows, "Rewards");
    auto* wt = window->transform();

    auto* light = Node("Light", wt);
    Place(light, {0.5f, 1}, {0, -300}, {900, 900});
    AddImage(light, engine::Color(1, 1, 1, 0.08f), false);
    // The group's alpha multiplies the image's own 0.08, so at 0.5 the light draws at 0.04.
    window->animImage = light->AddComponent<engine::CanvasGroup>();

    auto* viewport = Node("Viewport", wt);
    // The bottom inset of 420 keeps the list clear of the refund strip, which starts at 200 and is
    // 140 high, ending at 340.
    Stretch(viewport, {90, 420}, {90, 200});
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* list = InventoryBuild::GridList(viewport->transform(), {kTileSize, kTileSize}, {30, 5},
                                          RewardItemsContent::kColumns);
    auto* content = list->AddComponent<RewardItemsContent>();
    content->scrollRect = scroll;
    content->itemViewPrefab = InventoryBuild::RowTemplate(RewardItemsContent::kTileTemplateId, viewport->transform());
    // The scroll is made before the list, so its content can be wired only now.
    scroll->content = engine::RectOf(list);
    scroll->viewport = engine::RectOf(viewport);
    window->content = content;

    auto* strip = Node("Refund", wt);
    Place(strip, {0.5f, 0}, {0, 200}, {900, 140});
    HiddenGroup(strip);
    AddImage(strip, kBar, false);
    auto* refund = strip->AddComponent<RewardRefaundItems>();
    refund->showable = strip->GetComponent<ShowableComponent>();
    for (int i = 0; i < kRefundRows; ++i) {
        auto* row = engine::Templates::Instantiate(ResourceItem::kTemplateId, strip->transform());
        // x is 20, 310, 600 and so on, a step of 290 for rows 270 wide. A third row would end at
        // 870 in the 900 wide strip; a fourth would run past it.
        Place(row, {0, 0.5f}, {20 + 290.0f * i, 0}, {270, 120});
    }
    // Hidden twice over, by the group from HiddenGroup and by the inactive node; both have to be
    // undone to show the strip.
    strip->SetActive(false);
    window->refaund = refund;
    return window;
}

}  // namespace qel
