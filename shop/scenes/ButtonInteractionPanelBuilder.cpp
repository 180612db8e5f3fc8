/*
 * Builds a hidden panel with a row of square buttons, each a stack of layers whose changing parts
 * are stored in its item component. The panel and its items are hidden separately, so a button
 * appears only once the panel is shown and that item is activated. Items are linked to the panel
 * here only as its children, in index order.
 */
#include "shop/scenes/ButtonInteractionPanelBuilder.h"

#include "engine/ui/UI.h"
#include "shop/interaction/ButtonInteractionItem.h"
#include "shop/interaction/ButtonInteractionPanel.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/Controls.h"

#include <string>

namespace qel {
namespace {

using namespace uibuild;

// One of the alternative lower parts of a button: ad, resource or free. All three fill the same
// area, so they start inactive and the item gets a reference to each.
engine::GameObject* Block(engine::Transform* parent, const char* name) {
    auto* go = Node(name, parent);
    Stretch(go);
    go->SetActive(false);
    return go;
}

void BuildItem(engine::Transform* parent, int index) {
    const float size = ButtonInteractionPanelBuilder::kButtonSize;
    auto* go = Node("ButtonInteractionItem" + std::to_string(index), parent);
    // The step is the button size plus a gap of 30: with a size of 200, index 2 sits at x = 460.
    Place(go, {0, 0.5f}, {(size + 30) * static_cast<float>(index), 0}, {size, size});
    auto* item = go->AddComponent<ButtonInteractionItem>();
    item->itemBorderImage = AddImage(go, kButtonDark);
    item->button = go->AddComponent<engine::Button>();
    item->buttonPunch = go->AddComponent<ButtonPunch>();
    item->buttonHold = go->AddComponent<ButtonHold>();
    auto* t = go->transform();

    auto* back = Node("Back", t);
    Stretch(back, {8, 8}, {8, 8});
    item->itemBackImage = AddImage(back, kButton, false);
    auto* glow = Node("Glow", t);
    Stretch(glow, {-8, -8}, {-8, -8});
    AddImage(glow, {1, 1, 1, 0.35f}, false);
    auto* glowGroup = glow->AddComponent<engine::CanvasGroup>();
    // Invisible at first, and never a target for taps, so the glow can't take a press meant for
    // the button.
    glowGroup->alpha = 0;
    glowGroup->blocksRaycasts = false;
    item->glowImage = glowGroup;
    auto* icon = Node("Icon", t);
    Place(icon, {0.5f, 1}, {0, -20}, {110, 110});
    item->iconImage = AddImage(icon, kTextColor, false);
    item->iconImage->preserveAspect = true;

    auto* ad = Block(t, "Ad");
    auto* adLabel = Node("Label", ad->transform());
    Place(adLabel, {0.5f, 0}, {0, 12}, {size - 20, 50});
    AddText(adLabel, "AD", 36)->raycastTarget = false;
    item->ad = ad;

    auto* resource = Block(t, "Resource");
    auto* priceBack = Node("PriceBack", resource->transform());
    Place(priceBack, {0.5f, 0}, {0, 8}, {size - 20, 58});
    item->resourceBackImage = AddImage(priceBack, kPanel, false);
    auto* priceIcon = Node("PriceIcon", priceBack->transform());
    Place(priceIcon, {0, 0.5f}, {6, 0}, {46, 46});
    item->needImage = AddImage(priceIcon, kTextColor, false);
    auto* price = Node("Price", priceBack->transform());
    // The left inset of 56 starts the text past the icon, which is 46 wide and set 6 in.
    Stretch(price, {56, 0}, {6, 0});
    item->needText = AddText(price, "", 34, engine::TextAnchor::MiddleLeft);
    item->needText->raycastTarget = false;
    item->resource = resource;

    auto* free = Block(t, "Free");
    auto* caption = Node("Caption", free->transform());
    Place(caption, {0.5f, 0}, {0, 12}, {size - 20, 50});
    item->additionalText = AddText(caption, "", 32);
    item->additionalText->raycastTarget = false;
    item->free = free;

    // The hold ring over the whole button, empty until a hold begins.
    auto* hold = Node("Hold", t);
    Stretch(hold);
    auto* holdGroup = hold->AddComponent<engine::CanvasGroup>();
    // The ring is the last child and covers the whole button, so it must let presses through even
    // while it is visible.
    holdGroup->alpha = 0;
    holdGroup->blocksRaycasts = false;
    item->holdCG = holdGroup;
    auto* ring = AddImage(hold, {1, 1, 1, 0.5f}, false);
    // The fill amount has an effect only on a `Filled` image. At 0 nothing is drawn, and raising
    // it sweeps the picture round the centre.
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    ring->setFillAmount(0);
    item->holdImage = ring;

    go->SetActive(false);
}

}  // namespace

ButtonInteractionPanel* ButtonInteractionPanelBuilder::Build(engine::Transform* root) {
    auto* go = Node("ButtonInteractionPanel", root);
    // The width counts one gap fewer than there are buttons: 230 * 4 - 30 = 890.
    Place(go, {0.5f, 0}, {0, kBottomBarHeight + 40}, {(kButtonSize + 30) * kButtons - 30, kButtonSize});
    // Comes before the lookup of `ShowableComponent` below, which relies on the hidden group
    // having set it up.
    HiddenGroup(go);
    auto* panel = go->AddComponent<ButtonInteractionPanel>();
    panel->showableComponent = go->GetComponent<ShowableComponent>();
    for (int i = 0; i < kButtons; ++i) BuildItem(go->transform(), i);
    return panel;
}

}  // namespace qel
