/*
 * Builds the settings window: the profile block, the sound, vibration, camera and graphics rows,
 * the links, the leave-match section and the version text. BuildSettingsWindow lays these out from
 * top to bottom with a running height y, and the helpers create single controls and return the
 * component that the window stores. The two profile dialogs share the SubPanel frame and are built
 * last, directly under the window, so that they cover everything else. The profile block then
 * receives pointers to them.
 */
#include "progression/scenes/SettingsWindowBuilder.h"

#include "engine/BuildScope.h"
#include "progression/windows/SettingsGame.h"
#include "progression/windows/SettingsWindow.h"
#include "progression/windows/profile/PlayerProfileChangeAvatar.h"
#include "progression/windows/profile/PlayerProfileChangeUserName.h"
#include "progression/windows/profile/PlayerProfileWindow.h"
#include "ui/builders/UiBuild.h"
#include "ui/widgets/Controls.h"

#include <string>

namespace qel {
namespace {

using namespace uibuild;

// Used both as the label's height and as the step between rows.
constexpr float kRowHeight = 110;
// Controls on the right use the same margin negated, which keeps the two sides even.
constexpr float kLeft = 80;

void RowLabel(engine::Transform* parent, const std::string& text, float y) {
    auto* go = Node(text + "Label", parent);
    Place(go, {0, 1}, {kLeft, y}, {360, kRowHeight});
    AddText(go, text, 44, engine::TextAnchor::MiddleLeft);
}

// The track is 50 high in a row of 110, so lowering it by (110 - 50) / 2 = 30 centres it in the
// row.
SliderComponent* MakeSlider(engine::Transform* parent, const std::string& name, float y) {
    auto* go = Node(name, parent);
    Place(go, {1, 1}, {-kLeft, y - 30}, {520, 50});
    AddImage(go, kBar);
    // The fill and the handle each get an area of their own, which frames their movement. The 4
    // unit margin belongs to the fill's area, so the fill keeps it at whatever size the slider
    // gives it.
    auto* fillArea = Node("FillArea", go->transform());
    Stretch(fillArea, {4, 4}, {4, 4});
    auto* fill = Node("Fill", fillArea->transform());
    Stretch(fill);
    AddImage(fill, kButton, false);
    auto* handleArea = Node("HandleArea", go->transform());
    Stretch(handleArea);
    auto* handle = Node("Handle", handleArea->transform());
    Place(handle, {0, 0.5f}, {0, 0}, {60, 70});
    auto* handleImage = AddImage(handle, kTextColor);
    auto* slider = go->AddComponent<engine::Slider>();
    slider->fillRect = engine::RectOf(fill);
    slider->handleRect = engine::RectOf(handle);
    // The slider works with fractions, from 0 for the left end to 1 for the right.
    slider->setMinValue(0);
    slider->setMaxValue(1);
    auto* component = go->AddComponent<SliderComponent>();
    component->slider = slider;
    component->handleImage = handleImage;
    return component;
}

ToggleSwitchComponent* MakeSwitch(engine::Transform* parent, const std::string& name, float y) {
    // The whole switch is a single button without a caption. The fill and the handle ignore
    // raycasts, so a tap on them still reaches it.
    auto* button = MakeButton(name, parent, "", {1, 1}, {-kLeft, y - 25}, {220, 80}, kBar);
    auto* fill = Node("Fill", button->transform());
    Stretch(fill, {4, 4}, {4, 4});
    auto* fillImage = AddImage(fill, kButton, false);
    auto* handle = Node("Handle", button->transform());
    Place(handle, {0.5f, 0.5f}, {56, 0}, {90, 70});
    AddImage(handle, kTextColor, false);
    // A text of its own, because the component rewrites it when the state changes.
    auto* label = Node("State", button->transform());
    Stretch(label);
    auto* component = button->gameObject()->AddComponent<ToggleSwitchComponent>();
    component->switchButton = button;
    component->fillImage = fillImage;
    component->switchText = AddText(label, ToggleSwitchComponent::SwitchOff, 36);
    component->handleRect = engine::RectOf(handle);
    return component;
}

// A panel of class T over the whole window with a titled box; a tap beside the box closes it.
template <class T>
T* SubPanel(engine::Transform* parent, const std::string& name, const std::string& title,
            engine::Transform** boxOut) {
    // T must have the fields showable, backTapCloseButton and cancelButton. The transform of the
    // box is handed back through boxOut, so callers can add their own contents to it; boxOut must
    // not be null.
    auto* go = Node(name, parent);
    Stretch(go);
    HiddenGroup(go);
    auto* panel = go->AddComponent<T>();
    panel->showable = go->GetComponent<ShowableComponent>();
    auto* back = Node("BackTap", go->transform());
    Stretch(back);
    // The tint dims the window behind, and being a raycast target it also keeps taps from reaching
    // the controls there.
    AddImage(back, {0, 0, 0, 0.6f});
    panel->backTapCloseButton = back->AddComponent<engine::Button>();
    auto* box = Node("Box", go->transform());
    Place(box, {0.5f, 0.5f}, {0, 0}, {900, 700});
    // Created after BackTap and hit by raycasts itself, so a tap inside the box stops here and
    // does not close the panel.
    AddImage(box, kPanel);
    auto* titleGo = Node("Title", box->transform());
    Place(titleGo, {0.5f, 1}, {0, -40}, {800, 100});
    AddText(titleGo, title, 56);
    // Shifted 200 to the left to pair with the Change button that both callers place 200 to the
    // right. At 340 wide they cover -370 to -30 and 30 to 370.
    panel->cancelButton = MakeButton("CancelButton", box->transform(), "Cancel", {0.5f, 0}, {-200, 60},
                                     {340, 130}, kButtonDark);
    *boxOut = box->transform();
    return panel;
}

PlayerProfileChangeUserName* MakeChangeName(engine::Transform* parent) {
    engine::Transform* box = nullptr;
    auto* panel = SubPanel<PlayerProfileChangeUserName>(parent, "ChangeUserNamePanel", "Change name", &box);
    auto* fieldGo = Node("UserNameInputField", box);
    Place(fieldGo, {0.5f, 0.5f}, {0, 40}, {760, 120});
    AddImage(fieldGo, kBar);
    auto* textGo = Node("Text", fieldGo->transform());
    Stretch(textGo, {24, 0}, {24, 0});
    auto* text = AddText(textGo, "", 48, engine::TextAnchor::MiddleLeft);
    // Markup typed into the name is shown literally and not interpreted as formatting.
    text->supportRichText = false;
    // The hint shares the rect and insets of the typed text, so the two line up when one replaces
    // the other.
    auto* holderGo = Node("Placeholder", fieldGo->transform());
    Stretch(holderGo, {24, 0}, {24, 0});
    auto* holder = AddText(holderGo, "Enter a name", 48, engine::TextAnchor::MiddleLeft);
    holder->color = {0.6f, 0.6f, 0.6f, 1};
    auto* field = fieldGo->AddComponent<engine::InputField>();
    field->textComponent = text;
    field->placeholder = holder;
    panel->userNameInputField = field;
    // The same text goes to the input field and to the panel, so the panel can change the hint
    // without going through the field.
    panel->placeHolderText = holder;

    panel->changeButton = MakeButton("ChangeButton", box, "Change", {0.5f, 0}, {200, 60}, {340, 130}, kButtonDark);
    panel->changeButtonActive = AddButtonActive(panel->changeButton.get(), nullptr, false);
    return panel;
}

PlayerProfileChangeAvatar* MakeChangeAvatar(engine::Transform* parent) {
    engine::Transform* box = nullptr;
    auto* panel = SubPanel<PlayerProfileChangeAvatar>(parent, "ChangeAvatarPanel", "Change avatar", &box);
    auto* avatar = Node("Avatar", box);
    // The avatar covers -130 to 130 across. The arrows, 140 wide and centred at 280 to each side,
    // begin at 210, and all three share the height of 40.
    Place(avatar, {0.5f, 0.5f}, {0, 40}, {260, 260});
    panel->avatarImage = AddImage(avatar, kTextColor, false);
    panel->avatarImage->preserveAspect = true;

    auto* pagerGo = Node("Pager", box);
    // The pager covers the box but has no image of its own, so it does not block taps meant for
    // the buttons under it.
    Stretch(pagerGo);
    auto* pager = pagerGo->AddComponent<LeftRightButtonsComponent>();
    pager->leftButton = MakeButton("PrevButton", pagerGo->transform(), "<", {0.5f, 0.5f}, {-280, 40}, {140, 140},
                                   kButton, 64);
    pager->rightButton = MakeButton("NextButton", pagerGo->transform(), ">", {0.5f, 0.5f}, {280, 40}, {140, 140},
                                    kButton, 64);
    pager->leftButtonActive = AddButtonActive(pager->leftButton.get(), nullptr, false);
    pager->rightButtonActive = AddButtonActive(pager->rightButton.get(), nullptr, false);
    panel->leftRightButtonsComponent = pager;

    panel->changeButton = MakeButton("ChangeButton", box, "Change", {0.5f, 0}, {200, 60}, {340, 130}, kButton);
    return panel;
}

// The argument top is the block's upper edge, measured from the window's top. The block is 330
// high and the caller moves on by 370, which leaves 40 below it.
PlayerProfileWindow* MakeProfile(engine::Transform* parent, float top) {
    auto* go = Node("PlayerProfile", parent);
    Place(go, {0.5f, 1}, {0, top}, {920, 330});
    AddImage(go, kBar, false);
    auto* profile = go->AddComponent<PlayerProfileWindow>();

    auto* avatar = Node("Avatar", go->transform());
    Place(avatar, {0, 0.5f}, {30, 0}, {220, 220});
    profile->avatarImage = AddImage(avatar, kTextColor);  // a tap on it changes the avatar
    profile->avatarImage->preserveAspect = true;
    profile->changeAvatarButton = avatar->AddComponent<engine::Button>();

    auto* name = Node("UserName", go->transform());
    // Name, id and rank icon share the left edge 280: the avatar's margin of 30, its width of 220
    // and a gap of 30.
    Place(name, {0, 1}, {280, -20}, {440, 80});
    profile->userNameText = AddText(name, "", 48, engine::TextAnchor::MiddleLeft);
    // Here too the player's own text is displayed without interpreting markup.
    profile->userNameText->supportRichText = false;
    profile->changeUserNameButton =
        MakeButton("ChangeUserNameButton", go->transform(), "Edit", {1, 1}, {-30, -20}, {160, 80}, kButtonDark, 36);

    // The id itself is the button, so the caption stays empty and a separate text lies over it,
    // aligned left with a margin.
    profile->copiedUserIdButton =
        MakeButton("CopyUserIdButton", go->transform(), "", {0, 1}, {280, -110}, {440, 70}, kPanel, 32);
    auto* id = Node("PlayerId", profile->copiedUserIdButton->transform());
    Stretch(id, {16, 0}, {16, 0});
    profile->playerIdText = AddText(id, "", 34, engine::TextAnchor::MiddleLeft);

    auto* rankIcon = Node("RankIcon", go->transform());
    Place(rankIcon, {0, 0}, {280, 30}, {90, 90});
    profile->currRankImage = AddImage(rankIcon, kButton, false);
    auto* rank = Node("Rank", go->transform());
    Place(rank, {0, 0}, {390, 30}, {300, 90});
    profile->currRankText = AddText(rank, "Unranked", 40, engine::TextAnchor::MiddleLeft);
    auto* wins = Node("Wins", go->transform());
    Place(wins, {1, 0}, {-30, 30}, {200, 90});
    profile->winsCountText = AddText(wins, "0", 40, engine::TextAnchor::MiddleRight);
    return profile;
}

}  // namespace

// Opens a scope of its own, so the function can be called alone as well as from
// BuildProgressionUI, where the two scopes nest.
void BuildSettingsWindow(engine::Transform* windows) {
    engine::BuildScope scope;
    auto* window = MakeWindow<SettingsWindow>(windows, "Settings");
    auto* t = window->transform();

    // y is the top of the next block, counted downwards as a negative offset from the window's
    // top. Relative to the header, the profile starts at -60, Music at -430, Graphics at -870, the
    // links at -1010 and the leave-match section at -1160. A block inserted in between has to
    // lower y by its height for the later ones to follow.
    float y = -kHeaderHeight - 60;
    window->playerProfile = MakeProfile(t, y);
    y -= 370;

    RowLabel(t, "Music", y);
    window->musicSliderComponent = MakeSlider(t, "MusicSlider", y);
    y -= kRowHeight;
    RowLabel(t, "Sounds", y);
    window->soundsSliderComponent = MakeSlider(t, "SoundsSlider", y);
    y -= kRowHeight;
    RowLabel(t, "Vibration", y);
    window->vibrationSwitchComponent = MakeSwitch(t, "VibrationSwitch", y);
    y -= kRowHeight;
    RowLabel(t, "Camera shake", y);
    window->cameraShakeSwitchComponent = MakeSwitch(t, "CameraShakeSwitch", y);
    y -= kRowHeight;
    RowLabel(t, "Graphics", y);
    window->graphicsSwitchButton =
        MakeButton("GraphicsSwitchButton", t, "", {1, 1}, {-kLeft, y - 15}, {300, 90}, kButtonDark);
    window->graphicsVariantText = Label(window->graphicsSwitchButton->transform(), "High", 40);
    // The extra 30 sets the link buttons apart from the rows above.
    y -= kRowHeight + 30;

    // The two links are 420 wide and centred at -230 and 230, which leaves 40 between them.
    window->privacyPolicyButton =
        MakeButton("PrivacyPolicyButton", t, "Privacy policy", {0.5f, 1}, {-230, y}, {420, 100}, kButtonDark, 36);
    window->termsOfServiceButton = MakeButton("TermsOfServiceButton", t, "Terms of service", {0.5f, 1}, {230, y},
                                              {420, 100}, kButtonDark, 36);
    y -= 150;

    auto* section = Node("SettingsGame", t);
    Place(section, {0.5f, 1}, {0, y}, {920, 130});
    // The section has its own hidden group, so the leave button can be shown or hidden
    // independently of the window. As the last block placed with y, it leaves no hole when hidden.
    HiddenGroup(section);
    auto* game = section->AddComponent<SettingsGame>();
    game->showable = section->GetComponent<ShowableComponent>();
    game->leaveMatchButton =
        MakeButton("LeaveMatchButton", section->transform(), "Leave match", {0.5f, 0.5f}, {0, 0}, {520, 120}, kClose);

    auto* version = Node("Version", t);
    // Anchored to the window's bottom and not placed with y, so changes to the rows do not move
    // it.
    Place(version, {0.5f, 0}, {0, 40}, {600, 60});
    window->versionText = AddText(version, "Version", 32);

    // The dialogs belong to the profile but are parented to the window: stretched inside the 920
    // by 330 profile block, they would cover just that block.
    auto* profile = window->playerProfile.get();
    profile->changeUserName = MakeChangeName(t);
    profile->changeAvatar = MakeChangeAvatar(t);
}

}  // namespace qel
