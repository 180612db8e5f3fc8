#pragma once
// The squad window: the three squad slots over the cards of the open units outside the
// squad; a card opens its unit's window, the formation button the formation panel. The
// window follows every squad change for the whole run.
#include "engine/Object.h"
#include "ui/windows/WindowBase.h"

namespace engine {
class Button;
}

namespace qel {

class SquadFormation;
class SquadWindowDeployedContent;
class SquadWindowUndeployedContent;

class SquadWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::SquadWindow; }

    engine::Ref<SquadWindowDeployedContent> deployedContent;
    engine::Ref<SquadWindowUndeployedContent> undeployedContent;
    engine::Ref<engine::Button> formationButton;
    engine::Ref<SquadFormation> squadFormation;

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    void OnFormationButtonClick();
    void OnUpdateSquad(int newId, int wasId);
    void OnEquipUpdate();

    void OnDestroy() override;
};

}  // namespace qel
