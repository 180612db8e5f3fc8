#pragma once
// The personage's walker along its trench, for now its move points only: refilled at the
// start of each turn from characteristic 2002, cut to a whole number (2.9 gives 2).
#include "battle/turns/ITurnWait.h"
#include "engine/Object.h"

namespace qel {

class TrenchMoveComponent : public engine::Component, public ITurnWait {
public:
    static constexpr const char* MOVE_SOUND = "Step";
    static constexpr float POINT_DISTANCE = 0.5f;
    static constexpr int MovePointsCharacteristicId = 2002;

    int LeftSpeed = 0;
    bool IsMoveNow = false;

    float DefaultSpeed() const;
    engine::GameObject* GetSceneObject() const override { return gameObject(); }
    void OnMyTurn() override;
    void OnEndTurn() override {}
    void RemovePoints(int count);
};

}  // namespace qel
