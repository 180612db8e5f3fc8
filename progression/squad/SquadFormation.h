#pragma once
// The formation panel over the squad window: two clicks rearrange the squad. Two squad
// cards swap their slots; a squad card and an outside card trade the unit; the same card
// twice cancels. The squad is saved by the roster at the second click, so the save button
// only closes the panel.
#include "engine/Object.h"
#include "progression/squad/SquadFormationController.h"

namespace engine {
class Button;
}

namespace qel {

class ShowableComponent;
class SquadFormationDeployTransitionAnim;
class SquadFormationDeployedContent;
class SquadFormationUndeployedContent;

class SquadFormation : public engine::Component {
public:
    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::Button> saveButton;
    engine::Ref<SquadFormationDeployedContent> deployedContent;
    engine::Ref<SquadFormationUndeployedContent> undeployedContent;
    engine::Ref<SquadFormationDeployTransitionAnim> transitionAnim;
    SquadFormationController controller;
    int firstClickId = 0;
    int secondClickId = 0;

    void Init();
    void Show();
    void Hide();
    void Cleanup();
    void OnItemClick(int id);
    void OnSaveButtonClick();
    bool IsShow() const;

    void OnDestroy() override;
};

}  // namespace qel
