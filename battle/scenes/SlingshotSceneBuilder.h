#pragma once
// The slingshot's scene objects, as a level scene holds them: the controller, the drag
// with its calculator and views, the dots' template and materials, the last-shot marker and
// the map mark. The battle's level scenes and the tests build them the same way.
#include "engine/Object.h"

namespace qel {

class SlingshotController;

struct SlingshotLayout {
    // The drag plane's height; above the hands, below the battle camera.
    float dragHeight = 5;
    // Where the map mark stands (the enemy trench's middle).
    engine::Vector3 mapMarkPosition{0, 0, 14};
};

class SlingshotSceneBuilder {
public:
    static constexpr const char* kDotTemplate = "SlingshotDot";
    static constexpr const char* kLowPowerMaterial = "SlingshotDotLowPower";
    static constexpr const char* kHighPowerMaterial = "SlingshotDotHighPower";

    // The dot template and both dot materials; harmless to repeat.
    static void RegisterTemplates();
    static SlingshotController* Build(const SlingshotLayout& layout);
};

}  // namespace qel
