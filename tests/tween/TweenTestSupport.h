#pragma once
// Drives the tween engine frame by frame on the virtual clock (1/60 s per frame).
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "support/Fresh.h"

namespace qel::test {

class TweenFixture : public Fresh {
protected:
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Time::BeginFrame();
            engine::Tweens::Update();
        }
    }
    // Frames that cover `seconds` of virtual time.
    static int FramesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }
};

}  // namespace qel::test
