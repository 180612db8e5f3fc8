#pragma once
// Keys, mouse buttons and the pointer position as the platform reports them.
// Desktop runs feed it from the window's events; headless runs and tests feed it
// through the Press/Release/SetMousePosition calls, so both behave alike.
#include "engine/Object.h"

#include <string>

namespace engine {

enum class KeyCode {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, BackQuote, Plus, KeypadPlus, KeypadMinus,
    Count
};

class Input {
public:
    // Held now; went down this frame; went up this frame.
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin at the bottom left (z is 0).
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool anyKey();
    static bool anyKeyDown();
    // Fingers on the screen now (the window's touch events, or a test).
    static int touchCount();
    // Whether the system cursor is drawn over the window; the window applies it each frame.
    static bool cursorVisible();
    static void SetCursorVisible(bool visible);

    // Feeding, by the platform's event pump or by a test.
    static void PressKey(KeyCode k);
    static void ReleaseKey(KeyCode k);
    static void PressMouseButton(int button);
    static void ReleaseMouseButton(int button);
    static void SetMousePosition(const Vector2& screenPoint);
    static void AddScroll(const Vector2& delta);
    // Below zero counts as none.
    static void SetTouchCount(int count);
    // Forgets this frame's down/up edges; called before each frame's events are read.
    static void BeginFrame();
    // Everything released (focus lost: keys held while away must not stick).
    static void ReleaseAll();

    static std::string KeyName(KeyCode k);
};

}  // namespace engine
