#pragma once
// The crossing shown after a formation change: two stand-in cards fly past each other
// between the two cards' places, over the panel.
#include "engine/Object.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace qel {

class ShowableComponent;
class SquadItem;

class SquadFormationDeployTransitionAnim : public engine::Component {
public:
    static constexpr float kDuration = 0.5f;

    engine::Ref<ShowableComponent> showable;
    engine::Ref<SquadItem> firstItem;
    engine::Ref<SquadItem> secondItem;

    void PlayAnim(engine::Vector3 firstPost, engine::Vector3 secondPos, int firstId, int secondId,
                  std::function<void()> onComplete);
    bool IsPlaying() const { return secondMove_.IsActive(); }

    void OnDestroy() override;

private:
    // A crossing cut short by the next one still ends: its cards must come back.
    void FinishPending();

    engine::Tween firstMove_;
    engine::Tween secondMove_;
    std::function<void()> pending_;
};

}  // namespace qel
