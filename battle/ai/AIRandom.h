#pragma once
// The AI's draws. They come from the global generator, in the order the AI makes them; a
// test may queue the values the next draws answer, to steer one decision at a time.
#include <glm/glm.hpp>

#include <deque>

namespace qel {

class AIRandom {
public:
    // Both ends included.
    static float Range(float min, float max);
    // The top excluded.
    static int Range(int min, int max);
    static glm::vec2 InsideUnitCircle();

    // Queued answers are taken first, in order, by whichever kind of draw comes next; a
    // queued number outside the asked range is kept inside it.
    static void Script(std::deque<float> values);
    static void ClearScript();
    // Draws made since the last Script or ClearScript.
    static int DrawCount();
};

}  // namespace qel
