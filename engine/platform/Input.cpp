/*
 * Turns fed key, button and scroll changes into held state and one-frame edges. A press or release
 * changes the held state at once and puts its edge in pending; BeginFrame moves pending into
 * current, which the Down and Up queries read. The first access to the state hooks BeginFrame onto
 * the engine's platform events, so feeding works without a window. Pointer position, touch count
 * and the cursor flag have no edges and take effect immediately.
 */
#include "engine/platform/Input.h"

#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <array>
#include <bitset>

namespace engine {
namespace {
constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
constexpr int kButtons = 3;

struct Edges {
    std::bitset<kKeys> keyDown, keyUp;
    std::array<bool, kButtons> buttonDown{}, buttonUp{};
    Vector2 scroll{0, 0};
    void Clear() { *this = Edges{}; }
    // Ors the edges and sums the scroll, so a second merge in a frame loses nothing already
    // visible.
    void Merge(const Edges& o) {
        keyDown |= o.keyDown;
        keyUp |= o.keyUp;
        for (int i = 0; i < kButtons; ++i) {
            buttonDown[i] = buttonDown[i] || o.buttonDown[i];
            buttonUp[i] = buttonUp[i] || o.buttonUp[i];
        }
        scroll += o.scroll;
    }
};

struct InputState {
    std::bitset<kKeys> held;
    std::array<bool, kButtons> buttons{};
    Vector2 mouse{0, 0};
    int touches = 0;
    bool cursorVisible = true;
    Edges pending;  // fed since the last frame began
    Edges current;  // visible during this frame
    // Below any frame count from zero up, so the first BeginFrame takes the clearing branch.
    std::int64_t frame = -1;
};

void EnsureHook();

InputState& S() {
    EnsureHook();
    return Global<InputState>();
}

// Edges fed between frames become visible in the next frame, whoever feeds them.
// A reset forgets the hook with the rest of the run's state, so it is made again after one.
struct InputHook {
    bool hooked = false;
};
void EnsureHook() {
    auto& h = Global<InputHook>();
    if (h.hooked) return;
    h.hooked = true;
    // The address of this static serves as the owner key; its value is unused.
    static int tag;
    Engine::OnPlatformEvents().Add(HandlerKey(&tag), [] { Input::BeginFrame(); });
}

std::size_t Index(KeyCode k) {
    auto i = static_cast<std::size_t>(k);
    // std::bitset's test and set throw past the end, so an out-of-range code falls on slot 0.
    return i < kKeys ? i : 0;
}
bool ValidButton(int b) { return b >= 0 && b < kButtons; }
}  // namespace

bool Input::GetKey(KeyCode k) { return k != KeyCode::None && S().held.test(Index(k)); }
bool Input::GetKeyDown(KeyCode k) { return k != KeyCode::None && S().current.keyDown.test(Index(k)); }
bool Input::GetKeyUp(KeyCode k) { return k != KeyCode::None && S().current.keyUp.test(Index(k)); }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().buttons[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().current.buttonDown[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().current.buttonUp[static_cast<std::size_t>(b)]; }
Vector3 Input::mousePosition() { return Vector3(S().mouse, 0.0f); }
Vector2 Input::mouseScrollDelta() { return S().current.scroll; }
bool Input::anyKey() {
    auto& s = S();
    return s.held.any() || s.buttons[0] || s.buttons[1] || s.buttons[2];
}
bool Input::anyKeyDown() {
    auto& c = S().current;
    return c.keyDown.any() || c.buttonDown[0] || c.buttonDown[1] || c.buttonDown[2];
}

void Input::PressKey(KeyCode k) {
    if (k == KeyCode::None || k == KeyCode::Count) return;
    auto& s = S();
    if (s.held.test(Index(k))) return;  // key repeat is not a new press
    s.held.set(Index(k));
    // A press and release between two BeginFrame calls leave the key not held but set both edges,
    // so a quick tap still shows as down and up.
    s.pending.keyDown.set(Index(k));
}
void Input::ReleaseKey(KeyCode k) {
    if (k == KeyCode::None || k == KeyCode::Count) return;
    auto& s = S();
    // Without a recorded press there is no up edge, for instance when ReleaseAll has already let
    // the key go.
    if (!s.held.test(Index(k))) return;
    s.held.reset(Index(k));
    s.pending.keyUp.set(Index(k));
}
void Input::PressMouseButton(int b) {
    if (!ValidButton(b)) return;
    auto& s = S();
    auto i = static_cast<std::size_t>(b);
    // Same rule as for keys: a repeated press adds no edge.
    if (s.buttons[i]) return;
    s.buttons[i] = true;
    s.pending.buttonDown[i] = true;
}
void Input::ReleaseMouseButton(int b) {
    if (!ValidButton(b)) return;
    auto& s = S();
    auto i = static_cast<std::size_t>(b);
    if (!s.buttons[i]) return;
    s.buttons[i] = false;
    s.pending.buttonUp[i] = true;
}
void Input::SetMousePosition(const Vector2& p) { S().mouse = p; }
int Input::touchCount() { return S().touches; }
void Input::SetTouchCount(int count) { S().touches = count < 0 ? 0 : count; }
bool Input::cursorVisible() { return S().cursorVisible; }
void Input::SetCursorVisible(bool visible) { S().cursorVisible = visible; }
// Adds up until the next BeginFrame, so several wheel steps in a frame arrive as one sum.
void Input::AddScroll(const Vector2& d) { S().pending.scroll += d; }

void Input::BeginFrame() {
    auto& s = S();
    // Called more than once per frame (the hook and the event pump): only the first clears.
    if (s.frame != Time::frameCount()) {
        // On frame 7 the hook's call clears the edges of frame 6 and stores 7; the pump's later
        // call finds 7 and just merges what it fed.
        s.current.Clear();
        s.frame = Time::frameCount();
    }
    s.current.Merge(s.pending);
    s.pending.Clear();
}

void Input::ReleaseAll() {
    auto& s = S();
    // Goes through ReleaseKey rather than clearing the bits, so held keys still produce up edges
    // at the next BeginFrame. Starts at 1 to pass over None.
    for (std::size_t i = 1; i < kKeys; ++i)
        if (s.held.test(i)) ReleaseKey(static_cast<KeyCode>(i));
    for (int b = 0; b < kButtons; ++b) ReleaseMouseButton(b);
    s.touches = 0;
}

std::string Input::KeyName(KeyCode k) {
    auto i = static_cast<int>(k);
    // The three ranges rely on KeyCode listing letters, digits and F keys consecutively: F5 lies 4
    // after F1 and gives "F5".
    if (k >= KeyCode::A && k <= KeyCode::Z) return std::string(1, static_cast<char>('A' + (i - static_cast<int>(KeyCode::A))));
    if (k >= KeyCode::Alpha0 && k <= KeyCode::Alpha9) return "Alpha" + std::to_string(i - static_cast<int>(KeyCode::Alpha0));
    if (k >= KeyCode::F1 && k <= KeyCode::F12) return "F" + std::to_string(1 + i - static_cast<int>(KeyCode::F1));
    switch (k) {
        case KeyCode::Space: return "Space";
        case KeyCode::Return: return "Return";
        case KeyCode::Escape: return "Escape";
        case KeyCode::Backspace: return "Backspace";
        case KeyCode::Tab: return "Tab";
        case KeyCode::Delete: return "Delete";
        case KeyCode::LeftArrow: return "LeftArrow";
        case KeyCode::RightArrow: return "RightArrow";
        case KeyCode::UpArrow: return "UpArrow";
        case KeyCode::DownArrow: return "DownArrow";
        case KeyCode::LeftShift: return "LeftShift";
        case KeyCode::RightShift: return "RightShift";
        case KeyCode::LeftControl: return "LeftControl";
        case KeyCode::RightControl: return "RightControl";
        case KeyCode::LeftAlt: return "LeftAlt";
        case KeyCode::RightAlt: return "RightAlt";
        case KeyCode::Minus: return "Minus";
        case KeyCode::Equals: return "Equals";
        case KeyCode::BackQuote: return "BackQuote";
        case KeyCode::Plus: return "Plus";
        case KeyCode::KeypadPlus: return "KeypadPlus";
        case KeyCode::KeypadMinus: return "KeypadMinus";
        // Also reached by Count and by values outside the enum.
        default: return "None";
    }
}

}  // namespace engine
