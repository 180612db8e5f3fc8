#pragma once
// The action mode of one personage: switches leave the old mode cleanly and enter the new
// one, and the start and end of the personage's one real action (a throw, an ability use or
// a walk) are reported, which pauses the turn timer. No switch happens mid-action.
#include "battle/actions/PersonageActionModeType.h"
#include "engine/Event.h"
#include "engine/Object.h"

#include <optional>

namespace qel {

class InGamePersonage;

class PersonageActionModes : public engine::Component {
public:
    PersonageActionModeType CurrentMode = PersonageActionModeType::None;
    // The ability slot of the last switch; none stands for slot 0.
    std::optional<int> Parameter;
    bool IsSwitchModeNow = false;
    bool IsActionNow = false;

    engine::Event<PersonageActionModes*> OnSetMode;
    engine::Event<bool> OnActionEvent;
    // After every switch of any personage, after OnSetMode.
    static engine::Event<InGamePersonage*>& OnSetModePersonage();

    // Ignored while switching or mid-action.
    void SetMode(PersonageActionModeType mode, std::optional<int> parameter = std::nullopt);
    void OnAction();
    void OnEndAction();
    void TestMoveMode() { SetMode(PersonageActionModeType::Move); }
    void TestThrowMode() { SetMode(PersonageActionModeType::ThrowAbility); }

    InGamePersonage* Personage() const { return personage_.get(); }

    void Awake() override;

private:
    void LeaveMode(PersonageActionModeType mode);
    void EnterMode(PersonageActionModeType mode, int slot);
    void OnWalkComplete();

    engine::Ref<InGamePersonage> personage_;
};

}  // namespace qel
