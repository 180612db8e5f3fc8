#pragma once
// The small helpers every window's builder uses: nodes, anchoring, images, texts, buttons
// and their looks, prices, hidden panels, the common full-screen window frame and its
// drifting back, with the interface's measures and colours. Builders only set fields and
// wire objects with these.
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "ui/showable/ShowableComponent.h"

#include <string>

namespace qel {
class ButtonActive;
class CostItem;
class ScrollingBackAnim;
}  // namespace qel

namespace qel::uibuild {

// Canvas units: a 1080 x 1920 portrait screen, scaled to the real one.
inline constexpr engine::Vector2 kReference{1080, 1920};
inline constexpr float kHeaderHeight = 150;
inline constexpr float kBottomBarHeight = 190;
inline constexpr float kResourceBarHeight = 110;

inline const engine::Color kWindowBack{0.13f, 0.16f, 0.22f, 0.97f};
inline const engine::Color kHeader{0.22f, 0.28f, 0.40f, 1};
inline const engine::Color kPanel{0.18f, 0.22f, 0.30f, 1};
inline const engine::Color kButton{0.95f, 0.62f, 0.18f, 1};
inline const engine::Color kButtonDark{0.30f, 0.36f, 0.48f, 1};
inline const engine::Color kClose{0.80f, 0.25f, 0.22f, 1};
inline const engine::Color kBar{0.10f, 0.12f, 0.17f, 0.95f};
inline const engine::Color kTextColor{0.97f, 0.96f, 0.92f, 1};

engine::GameObject* Node(const std::string& name, engine::Transform* parent);
// Fills the parent, less the insets.
void Stretch(engine::GameObject* go, engine::Vector2 insetMin = {0, 0}, engine::Vector2 insetMax = {0, 0});
// Anchored at one point of the parent, pivot there too.
void Place(engine::GameObject* go, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
engine::Image* AddImage(engine::GameObject* go, engine::Color color, bool raycast = true);
engine::Text* AddText(engine::GameObject* go, const std::string& text, int size,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A text filling the parent.
engine::Text* Label(engine::Transform* parent, const std::string& text, int size);
// An image or an empty text on a node of its own, placed as Place does.
engine::Image* ImageAt(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size, engine::Color color = engine::Color::White(),
                       bool raycast = false);
engine::Text* TextAt(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, int fontSize,
                     engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft);
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, engine::Color color,
                           int fontSize = 44);
// A price on `go`: the resource's icon, a square of `iconSide` at the left, and the count
// from `countLeft` on.
CostItem* AddCostView(engine::GameObject* go, float iconSide, engine::Color iconColor, float countLeft, int fontSize,
                      const std::string& count = "");
// The active and inactive looks of a button: its colour, and with `sprites` its sprite too.
ButtonActive* AddButtonActive(engine::Button* button, engine::Text* text = nullptr, bool sprites = true);
// Starts hidden: IsShow is false and nothing shows or catches input until it is opened.
void HiddenGroup(engine::GameObject* go, float alpha = 0);
// A full-screen window's node, hidden, leaving room for the bars unless told otherwise.
engine::GameObject* WindowNode(engine::Transform* parent, const std::string& title, bool belowBars);
// Its background, header with the title and content panel; answers the header.
engine::Transform* WindowChrome(engine::GameObject* window, const std::string& title);
// The faint pattern drifting behind a window's content, filling the parent less the insets
// (by default, below the header).
ScrollingBackAnim* ScrollingBack(engine::Transform* parent, engine::Vector2 insetMax = {0, kHeaderHeight});

// A full-screen window of class T, with a close button unless it is a home screen.
template <class T>
T* MakeWindow(engine::Transform* parent, const std::string& title, bool closable = true, bool belowBars = true) {
    auto* go = WindowNode(parent, title, belowBars);
    auto* window = go->AddComponent<T>();
    auto* header = WindowChrome(go, title);
    if (closable)
        window->closeButton = MakeButton("CloseButton", header, "X", {1, 0.5f}, {-30, 0}, {110, 110}, kClose, 56);
    return window;
}

}  // namespace qel::uibuild
