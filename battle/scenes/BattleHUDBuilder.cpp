/*
 * Creates the battle HUD as a tree of nodes and stores the created parts in the fields of the
 * components that drive them. Sibling order matters throughout: a node made later is drawn over
 * the earlier ones and is hit first by taps, so the order of calls in Build decides what covers
 * what. The turn panel, revive popup, marker parent and fade are handed to the HUDComponent that
 * Build returns, while the control panel and tutorial hand are only placed in the tree.
 */
#include "battle/scenes/BattleHUDBuilder.h"

#include "battle/hud/ControlPanel.h"
#include "battle/hud/ControlPanelItem.h"
#include "battle/hud/HUDComponent.h"
#include "battle/hud/TurnPanel.h"
#include "battle/revive/PopupRewardPlayerRevive.h"
#include "battle/slingshot/SlingshotInputView.h"
#include "battle/slingshot/SlingshotTutorialPanel.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/WatchRewardedButton.h"

namespace qel {
namespace {
using namespace uibuild;
using engine::Vector2;

// Relies on HiddenGroup to put the ShowableComponent on the object, and returns it for the owner's
// field. The panel starts hidden until something shows it.
ShowableComponent* Panel(engine::GameObject* go) {
    HiddenGroup(go);
    return go->GetComponent<ShowableComponent>();
}

// Makes one square button of the control panel with its selection frame and cooldown overlay. x is
// the offset from the middle: at -300, 0 and 300 the 230-wide buttons leave gaps of 70.
ControlPanelItem* Item(const std::string& name, engine::Transform* parent, const std::string& label, float x) {
    auto* button = MakeButton(name, parent, label, {0.5f, 0}, {x, 40}, {230, 230}, kButton, 40);
    auto* item = button->gameObject()->AddComponent<ControlPanelItem>();
    item->button = button;
    item->iconImage = button->GetComponent<engine::Image>();
    auto* selected = Node("Selected", button->transform());
    // Negative insets push the frame 10 units beyond the button on each side, so it shows as a
    // border.
    Stretch(selected, {-10, -10}, {-10, -10});
    AddImage(selected, {1, 1, 1, 0.35f}, false);
    selected->SetActive(false);
    item->selectedImage = selected;
    auto* cooldown = Node("Cooldown", button->transform());
    Stretch(cooldown);
    item->cooldownShowable = Panel(cooldown);
    auto* fill = Node("Fill", cooldown->transform());
    Stretch(fill);
    auto* fillImage = AddImage(fill, {0, 0, 0, 0.6f}, false);
    // The fill amount cuts the image only in Filled mode; otherwise the overlay would stay whole
    // during the cooldown.
    fillImage->type = engine::Image::Type::Filled;
    fillImage->fillMethod = engine::Image::FillMethod::Radial360;
    item->cooldownFillImage = fillImage;
    auto* text = Label(cooldown->transform(), "", 80);
    // The number covers the button, so it is kept out of tap detection.
    text->raycastTarget = false;
    item->cooldownText = text;
    return item;
}

void BuildControlPanel(engine::Transform* hud) {
    auto* go = Node("ControlPanel", hud);
    Place(go, {0.5f, 0}, {0, 30}, {1000, 320});
    auto* panel = go->AddComponent<ControlPanel>();
    panel->showable = Panel(go);
    auto* grid = Node("Grid", go->transform());
    Stretch(grid);
    panel->gridShowable = Panel(grid);
    // The grid is visible within its still hidden parent, so showing the control panel brings up
    // the three buttons at once, while the back group stays hidden.
    panel->gridShowable->ShowImmediately();
    panel->throwItem = Item("ThrowButton", grid->transform(), "Throw", -300);
    panel->moveItem = Item("MoveButton", grid->transform(), "Move", 0);
    panel->specialItem = Item("SpecialButton", grid->transform(), "Special", 300);
    auto* back = Node("Back", go->transform());
    Stretch(back);
    panel->backShowable = Panel(back);
    panel->backButton = MakeButton("BackButton", back->transform(), "Back", {0.5f, 0}, {0, 40}, {300, 160}, kButtonDark);
}

void BuildTurnPanel(engine::Transform* hud, HUDComponent* component) {
    auto* go = Node("TurnPanel", hud);
    Place(go, {0.5f, 1}, {0, -60}, {1000, 360});
    auto* panel = go->AddComponent<TurnPanel>();
    panel->showable = Panel(go);
    auto* timer = Node("Timer", go->transform());
    Place(timer, {0.5f, 1}, {0, 0}, {260, 110});
    // The colour is the panel component's own default, so the component has to exist before this
    // image is made.
    panel->timerBackImage = AddImage(timer, panel->turnRedColor, false);
    panel->timerShowable = Panel(timer);
    panel->timerText = Label(timer->transform(), "", 60);
    auto* banner = Node("TurnBanner", go->transform());
    Place(banner, {0.5f, 1}, {0, -140}, {700, 130});
    panel->turnRibbonImage = AddImage(banner, engine::Color::White(), false);
    panel->turnShowable = Panel(banner);
    panel->turnText = Label(banner->transform(), "", 64);
    panel->skipButton = MakeButton("SkipButton", go->transform(), "Skip", {1, 1}, {-20, 0}, {200, 110}, kButtonDark, 40);
    component->turnPanel = panel;
}

void BuildTutorialHand(engine::Transform* hud) {
    auto* go = Node("SlingshotTutorial", hud);
    Stretch(go);
    auto* panel = go->AddComponent<SlingshotTutorialPanel>();
    panel->showable = Panel(go);
    // The hand's panel stretches over the whole HUD and lies above the slingshot's input zone, so
    // it would take the drags it is meant to demonstrate.
    go->GetComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* hand = Node("Hand", go->transform());
    // Anchored at 38% of the height: on a HUD 1000 units high that is 380, and the offset of -40
    // brings it to 340.
    Place(hand, {0.5f, 0.38f}, {0, -40}, {140, 140});
    auto* image = AddImage(hand, {1, 0.9f, 0.75f, 1}, false);
    image->sprite = "TutorialHand";
    panel->handImage = engine::RectOf(hand);
}
void BuildRevivePopup(engine::Transform* hud, HUDComponent* component) {
    auto* go = Node("PopupRewardPlayerRevive", hud);
    Stretch(go);
    auto* popup = go->AddComponent<PopupRewardPlayerRevive>();
    popup->showable = Panel(go);
    // The whole dimmed screen around the box declines, once the first 1.5 s are over.
    auto* backTap = engine::CreateUIObject("BackTap", go->transform());
    Stretch(backTap);
    AddImage(backTap, {0, 0, 0, 0.6f});
    popup->backTapCloseButton = backTap->AddComponent<engine::Button>();
    // Made after the back tap and so lying over it: taps inside the box do not decline the offer.
    auto* box = Node("Box", go->transform());
    Place(box, {0.5f, 0.5f}, {0, 0}, {800, 700});
    AddImage(box, kWindowBack);
    auto* title = Node("Title", box->transform());
    Place(title, {0.5f, 1}, {0, -40}, {700, 100});
    AddText(title, "Revive?", 64);
    auto* ring = Node("Countdown", box->transform());
    Place(ring, {0.5f, 0.5f}, {0, 60}, {260, 260});
    auto* fill = AddImage(ring, kButton, false);
    // The popup's countdown animates the fill amount, which has a visible effect only in Filled
    // mode.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    popup->fillImage = fill;
    // Only a starting text; the popup writes its own ShowTime here when an offer opens.
    popup->timeText = Label(ring->transform(), "10", 72);
    auto* watch = MakeButton("WatchButton", box->transform(), "Watch", {0.5f, 0}, {0, 60}, {460, 150}, kButton);
    auto* rewarded = watch->gameObject()->AddComponent<WatchRewardedButton>();
    rewarded->button = watch;
    rewarded->adPlacementName = "PlayerRevive";
    popup->rewardedButton = rewarded;
    popup->closeButton = MakeButton("CloseButton", box->transform(), "X", {1, 1}, {-20, -20}, {110, 110}, kClose, 56);
    component->popupRewardPlayerRevive = popup;
}
}  // namespace

HUDComponent* BattleHUDBuilder::Build(engine::Transform* root) {
    // Lives until the function returns, so it spans the creation and wiring of the whole HUD.
    engine::BuildScope scope;
    auto* hudGo = Node("BattleHUD", root);
    Stretch(hudGo);
    // The HUD has a hidden group of its own around those of its panels, so a panel is seen only
    // when both are shown.
    HiddenGroup(hudGo);
    auto* hud = hudGo->AddComponent<HUDComponent>();

    // The input zone lies under everything else of the HUD, so the buttons take their taps.
    auto* zone = Node("SlingshotInput", hudGo->transform());
    // Keeps clear of the panels: the control panel reaches 30 + 320 = 350 from the bottom, within
    // the 360 left free, and the turn panel 60 + 360 = 420 from the top. Changing the place or
    // size of either means adjusting these insets.
    Stretch(zone, {0, 360}, {0, 420});
    // Invisible but necessary: without a graphic the zone would not be hit by taps.
    AddImage(zone, engine::Color::Clear());
    zone->AddComponent<SlingshotInputView>()->inputZone = engine::RectOf(zone);

    BuildTutorialHand(hudGo->transform());
    // Made before the control and turn panels, so markers pass beneath them.
    auto* markers = Node("TargetLocationPanel", hudGo->transform());
    Stretch(markers);
    hud->targetLocationPanel = markers;
    BuildControlPanel(hudGo->transform());
    BuildTurnPanel(hudGo->transform(), hud);
    // Follows the other panels so that its dimmed back covers them and takes their taps while an
    // offer is open.
    BuildRevivePopup(hudGo->transform(), hud);

#if QEL_DEVTOOLS
    auto* toggle = MakeButton("DragRadiusToggle", hudGo->transform(), "R", {0, 1}, {20, -200}, {110, 110}, kButtonDark);
    auto* check = Node("Check", toggle->transform());
    Stretch(check, {20, 20}, {20, 20});
    AddImage(check, {0.3f, 0.9f, 0.3f, 1}, false);
    hud->turnButtonTest = toggle;
    hud->turnButtonTestCheck = check;
#endif

    // Comes last so that the black image covers everything else in the HUD.
    auto* fade = Node("Fade", hudGo->transform());
    Stretch(fade);
    AddImage(fade, engine::Color::Black(), false);
    hud->fadeImage = fade->AddComponent<engine::CanvasGroup>();
    hud->fade = fade->AddComponent<ShowableComponent>();
    // Starts inactive, since the opaque image would otherwise black out the HUD as soon as it is
    // shown.
    fade->SetActive(false);
    return hud;
}

}  // namespace qel
