/*
 * Builds interface objects in layers: Node makes an object, Stretch or Place sets its rectangle,
 * and the Add functions put an image, text or price on it. Labels, buttons and the window frame
 * are composed from these. A full-screen window goes through WindowNode and then WindowChrome,
 * whose returned header is where a close button can be attached.
 */
#include "ui/builders/UiBuild.h"

#include "ui/widgets/Controls.h"
#include "ui/widgets/CostWidgets.h"
#include "ui/widgets/TweenAnimations.h"

namespace qel::uibuild {

engine::GameObject* Node(const std::string& name, engine::Transform* parent) {
    return engine::CreateUIObject(name, parent);
}

void Stretch(engine::GameObject* go, engine::Vector2 insetMin, engine::Vector2 insetMax) {
    auto* rt = engine::RectOf(go);
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin(insetMin);
    // Insets are given as positive distances inwards, while the upper offset is measured outwards
    // from the parent's top right corner, hence the minus: an inset of {40, 190} becomes an offset
    // of {-40, -190}.
    rt->setOffsetMax(-insetMax);
}

void Place(engine::GameObject* go, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    auto* rt = engine::RectOf(go);
    rt->setAnchors(anchor, anchor);
    // With the pivot on the anchor, the position is the distance between the same point of parent
    // and child: anchor {1, 0.5} with x = -30 puts the right edge 30 inside the parent's. As both
    // anchors coincide, the size delta is the size itself.
    rt->setPivot(anchor);
    rt->setAnchoredPosition(position);
    rt->setSizeDelta(size);
}

engine::Image* AddImage(engine::GameObject* go, engine::Color color, bool raycast) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

engine::Text* AddText(engine::GameObject* go, const std::string& text, int size, engine::TextAnchor alignment) {
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = alignment;
    t->color = kTextColor;
    // Text doesn't catch taps, so a label lying over a button leaves them to the button's image.
    t->raycastTarget = false;
    return t;
}

engine::Text* Label(engine::Transform* parent, const std::string& text, int size) {
    auto* go = Node("Label", parent);
    Stretch(go);
    return AddText(go, text, size);
}

engine::Image* ImageAt(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size, engine::Color color, bool raycast) {
    auto* go = Node(name, parent);
    Place(go, anchor, position, size);
    return AddImage(go, color, raycast);
}

engine::Text* TextAt(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, int fontSize, engine::TextAnchor alignment) {
    auto* go = Node(name, parent);
    Place(go, anchor, position, size);
    return AddText(go, "", fontSize, alignment);
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, engine::Color color,
                           int fontSize) {
    auto* go = Node(name, parent);
    Place(go, anchor, position, size);
    // Keeps the default raycast of AddImage: this image is the surface that receives the button's
    // taps.
    AddImage(go, color);
    auto* button = go->AddComponent<engine::Button>();
    // An empty label adds no child at all, leaving the face free for an icon or a price.
    if (!label.empty()) Label(go->transform(), label, fontSize);
    return button;
}

CostItem* AddCostView(engine::GameObject* go, float iconSide, engine::Color iconColor, float countLeft, int fontSize,
                      const std::string& count) {
    auto* cost = go->AddComponent<CostItem>();
    auto* icon = Node("Icon", go->transform());
    Place(icon, {0, 0.5f}, {0, 0}, {iconSide, iconSide});
    cost->iconImage = AddImage(icon, iconColor, false);
    auto* text = Node("Count", go->transform());
    // countLeft is measured from the parent's left edge, not from the icon: an icon of 60 with
    // countLeft 70 leaves a gap of 10.
    Stretch(text, {countLeft, 0}, {0, 0});
    cost->countText = AddText(text, count, fontSize, engine::TextAnchor::MiddleLeft);
    return cost;
}

ButtonActive* AddButtonActive(engine::Button* button, engine::Text* text, bool sprites) {
    auto* active = button->gameObject()->AddComponent<ButtonActive>();
    active->button = button;
    active->buttonText = text;
    // Without sprites the component keeps whatever sprite names it starts with, and the two looks
    // set here differ by colour alone.
    if (sprites) {
        active->activeButtonSprite = "ButtonActive";
        active->nonActiveButtonSprite = "ButtonInactive";
    }
    active->activeButtonSpriteColor = kButton;
    active->nonActiveButtonSpriteColor = kButtonDark;
    return active;
}

void HiddenGroup(engine::GameObject* go, float alpha) {
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->alpha = alpha;
    // Input follows visibility: at alpha 0 the group neither reacts nor blocks what lies behind
    // it, while any alpha above 0 starts it visible and taking input.
    group->setInteractable(alpha > 0);
    group->blocksRaycasts = alpha > 0;
    go->AddComponent<ShowableComponent>();
}

engine::GameObject* WindowNode(engine::Transform* parent, const std::string& title, bool belowBars) {
    std::string name;
    // Drops the spaces for the object's name, so the title "Daily Gifts" gives "DailyGiftsWindow".
    // With both bars a 1920-high parent leaves the window 1920 - 190 - 110 = 1620.
    for (char c : title)
        if (c != ' ') name += c;
    auto* go = Node(name + "Window", parent);
    // Windows leave room for the resource bar at the top and the tab bar at the bottom.
    Stretch(go, {0, belowBars ? kBottomBarHeight : 0}, {0, belowBars ? kResourceBarHeight : 0});
    HiddenGroup(go);
    return go;
}

engine::Transform* WindowChrome(engine::GameObject* window, const std::string& title) {
    // This image catches taps, so those that miss the window's controls don't reach what is behind
    // it; the header and content images let them through to it.
    AddImage(window, kWindowBack);

    auto* header = Node("Header", window->transform());
    auto* headerRect = engine::RectOf(header);
    // Anchored along the parent's whole top edge, so a width delta of 0 means full width and only
    // the height is fixed.
    headerRect->setAnchors({0, 1}, {1, 1});
    headerRect->setPivot({0.5f, 1});
    headerRect->setAnchoredPosition({0, 0});
    headerRect->setSizeDelta({0, kHeaderHeight});
    AddImage(header, kHeader, false);
    auto* titleGo = Node("Title", header->transform());
    // The 160 on the right leaves room for the close button: 110 wide and 30 from the edge, it
    // ends 140 in, 20 short of the title.
    Stretch(titleGo, {40, 0}, {160, 0});
    AddText(titleGo, title, 64, engine::TextAnchor::MiddleLeft);

    auto* content = Node("Content", window->transform());
    // The top inset is the header's 150 plus the 40 margin used on the other sides.
    Stretch(content, {40, 40}, {40, kHeaderHeight + 40});
    AddImage(content, kPanel, false);
    return header->transform();
}

ScrollingBackAnim* ScrollingBack(engine::Transform* parent, engine::Vector2 insetMax) {
    auto* back = Node("ScrollingBack", parent);
    Stretch(back, {0, 0}, insetMax);
    auto* raw = back->AddComponent<engine::RawImage>();
    raw->color = {1, 1, 1, 0.05f};
    // Covers a large area, so it must not catch taps meant for what lies under it.
    raw->raycastTarget = false;
    auto* anim = back->AddComponent<ScrollingBackAnim>();
    anim->backImage = raw;
    return anim;
}

}  // namespace qel::uibuild
