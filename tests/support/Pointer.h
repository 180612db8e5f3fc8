#pragma once
// The mouse as the window's event pump feeds it: each step sets Input's pointer and button
// and hands the same pointer to the UI's event system, so UI handlers and world taps (which
// read Input) see one pointer. Steps between frames take effect in the next frame.
#include "engine/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/UiPointer.h"

namespace qel::test {

struct Pointer {
    static void Down(engine::Vector2 p) {
        engine::Input::SetMousePosition(p);
        engine::Input::PressMouseButton(0);
        engine::platform::UiPointerDown(engine::platform::kMousePointer, p);
    }
    static void Move(engine::Vector2 p) {
        engine::Input::SetMousePosition(p);
        engine::platform::UiPointerMove(engine::platform::kMousePointer, p);
    }
    static void Up(engine::Vector2 p) {
        engine::Input::SetMousePosition(p);
        engine::Input::ReleaseMouseButton(0);
        engine::platform::UiPointerUp(engine::platform::kMousePointer, p);
    }
    // A press and release at one point with a frame between, as a click lands in the game.
    static void Click(engine::Vector2 p) {
        Down(p);
        engine::Engine::Frame();
        Up(p);
        engine::Engine::Frame();
    }
    // Press at `from`, move to `to` in `steps` even steps with a frame after each, then hold
    // for `holdFrames` frames; released there unless `release` is false.
    static void Drag(engine::Vector2 from, engine::Vector2 to, int steps, int holdFrames = 0, bool release = true) {
        Down(from);
        engine::Engine::Frame();
        for (int i = 1; i <= steps; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            engine::Engine::Frame();
        }
        for (int i = 0; i < holdFrames; ++i) engine::Engine::Frame();
        if (!release) return;
        Up(to);
        engine::Engine::Frame();
    }
};

}  // namespace qel::test
