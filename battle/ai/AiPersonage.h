#pragma once
// The AI's side of one of its personages: the point it has claimed, whether it was hurt on
// the point it stands on, and the shot at a point through the apex solver.
#include "engine/Object.h"

#include <functional>

namespace qel {

class InGamePersonage;
class TrenchPoint;

class AiPersonage : public engine::Component {
public:
    static constexpr float ShotApexHeight = 10;

    engine::Ref<InGamePersonage> Personage;
    std::function<void(AiPersonage*)> onCompleteAction;
    // The point this personage has claimed; none once it died.
    engine::Ref<TrenchPoint> PreferTrenchPoint;
    bool ReceivedDamageOnThisPoint = false;

    void Initialization(std::function<void(AiPersonage*)> onComplete);
    // Throws the shell in hand onto the point over an apex at ShotApexHeight. False when
    // nothing left the hand (no shell, or no launch reaches the point); that is reported.
    bool ShootToPosition(const engine::Vector3& point);
    // The AI walks through the trench's own entry points.
    void MoveToPosition(TrenchPoint*) {}

    void OnDestroy() override;

private:
    void Unhook();
    bool hooked_ = false;
};

}  // namespace qel
