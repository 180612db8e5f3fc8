#pragma once
// The UI as a flat list of draw commands, built from the retained UI model in drawing
// order. Building touches no graphics, so tests check it directly; the renderer replays
// it through Dear ImGui draw lists.
//
// Coordinates are screen pixels with the origin at the top left and y growing down,
// as the drawing side wants them.
#include "engine/Color.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace engine::render {

enum class UiCommandType {
    Rect,         // a plain coloured rectangle (an image without a sprite)
    Image,        // a sprite found under assets/Sprites
    Placeholder,  // a sprite that is missing: rounded box in a colour from its name, with a label
    Text,
    PushClip,     // later commands are clipped to `min..max` (intersected with the current clip)
    PopClip,
};

enum class UiFill { None, Horizontal, Vertical, Radial };

struct UiTextRun {
    std::string text;
    Color color;
    float size = 14;  // pixel height of the run's line
};

enum class UiAlign { Left, Center, Right };
enum class UiVAlign { Top, Middle, Bottom };

struct UiCommand {
    UiCommandType type = UiCommandType::Rect;
    Vector2 min{0, 0};
    Vector2 max{0, 0};
    Color color = Color::White();  // colour times the inherited group alpha
    std::string sprite;            // Image and Placeholder
    std::string label;             // Placeholder: a short text from the sprite's name
    Vector4 uv{0, 0, 1, 1};        // Image: u0, v0, u1, v1 (v down)
    UiFill fill = UiFill::None;
    float fillAmount = 1;
    int fillOrigin = 0;       // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: start at 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    std::vector<UiTextRun> runs;  // Text
    UiAlign align = UiAlign::Left;
    UiVAlign valign = UiVAlign::Top;
    bool wrap = true;
};

struct UiDrawList {
    std::vector<UiCommand> commands;
    int width = 0;   // screen size the list was built for
    int height = 0;
};

// The colour a missing sprite's placeholder gets: stable for a name, opaque, mid-bright.
Color PlaceholderColor(const std::string& spriteName);
// Up to a few capitals or first letters of the name's words ("IconGold" -> "IG").
std::string PlaceholderLabel(const std::string& spriteName);

}  // namespace engine::render
