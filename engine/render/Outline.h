#pragma once
// A highlight drawn around the meshes below its object: switched with the component, in a
// colour and a width (pixels), optionally as the outline alone (the meshes hidden).
#include "engine/Color.h"
#include "engine/Object.h"

namespace engine {

class Outline : public Component {
public:
    enum class Mode { OutlineAll, OutlineVisible, OutlineHidden, OutlineAndSilhouette, OutlineOnly };

    Mode mode = Mode::OutlineAll;
    Color color = Color::White();
    float width = 2;
};

}  // namespace engine
