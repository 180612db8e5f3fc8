#pragma once
// Templates of the battle's pointers: the off-screen target marker (a screen-space widget)
// and the tutorial arrow that hovers over a point.
namespace qel {

class MarkerTemplates {
public:
    static constexpr const char* kTargetMarkerTemplate = "2331689372160";
    static constexpr const char* kTutorialArrowTemplate = "2351689372160";
    static void Register();
};

}  // namespace qel
