#pragma once
// Stand-in for the walking along a trench: for now it only records the last tapped point,
// so a tap on a highlighted point reaches the walking code once it exists.
#include "engine/Object.h"

namespace qel {

class TrenchPoint;

class TrenchMoveManager {
public:
    static void OnSelectPoint(TrenchPoint* point);
    static TrenchPoint* LastSelectedPoint();
};

}  // namespace qel
