#pragma once
// A highlight drawn around the meshes of its object and its children: switched with the
// component, in a colour and a width (pixels). The modes say where the rim shows: over
// everything (All), where the meshes are seen (Visible) or hidden (Hidden); AndSilhouette is
// drawn as All; OutlineOnly is All with the meshes themselves left out of the frame.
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
