#include "ui/builders/UiBuild.h"

namespace qel::uibuild {

engine::GameObject* Node(const std::string& name, engine::Transform* parent) {
    return engine::CreateUIObject(name, parent);
}

void Stretch(engine::GameObject* go, engine::Vector2 insetMin, engine::Vector2 insetMax) {
    auto* rt = engine::RectOf(go);
    rt->setAnchors({0, 0}, {1, 1});
    rt->setOffsetMin(insetMin);
    rt->setOffsetMax(-insetMax);
}

void Place(engine::GameObject* go, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    auto* rt = engine::RectOf(go);
    rt->setAnchors(anchor, anchor);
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
    t->raycastTarget = false;
    return t;
}

engine::Text* Label(engine::Transform* parent, const std::string& text, int size) {
    auto* go = Node("Label", parent);
    Stretch(go);
    return AddText(go, text, size);
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, engine::Color color,
                           int fontSize) {
    auto* go = Node(name, parent);
    Place(go, anchor, position, size);
    AddImage(go, color);
    auto* button = go->AddComponent<engine::Button>();
    if (!label.empty()) Label(go->transform(), label, fontSize);
    return button;
}

void HiddenGroup(engine::GameObject* go, float alpha) {
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->alpha = alpha;
    group->interactable = alpha > 0;
    group->blocksRaycasts = alpha > 0;
    go->AddComponent<ShowableComponent>();
}

engine::GameObject* WindowNode(engine::Transform* parent, const std::string& title, bool belowBars) {
    std::string name;
    for (char c : title)
        if (c != ' ') name += c;
    auto* go = Node(name + "Window", parent);
    // Windows leave room for the resource bar at the top and the tab bar at the bottom.
    Stretch(go, {0, belowBars ? kBottomBarHeight : 0}, {0, belowBars ? kResourceBarHeight : 0});
    HiddenGroup(go);
    return go;
}

engine::Transform* WindowChrome(engine::GameObject* window, const std::string& title) {
    AddImage(window, kWindowBack);

    auto* header = Node("Header", window->transform());
    auto* headerRect = engine::RectOf(header);
    headerRect->setAnchors({0, 1}, {1, 1});
    headerRect->setPivot({0.5f, 1});
    headerRect->setAnchoredPosition({0, 0});
    headerRect->setSizeDelta({0, kHeaderHeight});
    AddImage(header, kHeader, false);
    auto* titleGo = Node("Title", header->transform());
    Stretch(titleGo, {40, 0}, {160, 0});
    AddText(titleGo, title, 64, engine::TextAnchor::MiddleLeft);

    auto* content = Node("Content", window->transform());
    Stretch(content, {40, 40}, {40, kHeaderHeight + 40});
    AddImage(content, kPanel, false);
    return header->transform();
}

}  // namespace qel::uibuild
