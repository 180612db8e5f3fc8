#pragma once
// The tutorial arrow: one arrow from its template, hovering 4 units over a point that moves
// with its parent. A second CreateArrow moves the same arrow to the new parent and point.
#include "engine/Object.h"

namespace qel {

class TutorialArrowManager {
public:
    static constexpr const char* PrefabId = "2351689372160";
    static constexpr engine::Vector3 offset{0, 4, 0};

    static void CreateArrow(engine::Transform* parent, const engine::Vector3& position);
    static void DeleteArrow();
    static engine::GameObject* CurrentArrow();

private:
    static void Place();
};

}  // namespace qel
