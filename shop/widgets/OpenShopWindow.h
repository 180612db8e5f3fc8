#pragma once
// The main menu's shop button: shown once quest 90 is done, with a new mark while a free
// take waits or the shop has something new, and a glow when it first appears.
#include "engine/Object.h"
#include "ui/windows/WindowType.h"

namespace qel {

class PlayGlowItemComponent;
class ShowableComponent;
struct QuestData;

class OpenShopWindow : public engine::Component {
public:
    static constexpr int StartQuestId = 90;

    engine::Ref<ShowableComponent> showable;
    engine::Ref<engine::GameObject> newImage;
    engine::Ref<PlayGlowItemComponent> glow;

    void Start() override;
    void OnDestroy() override;

    void CheckFreeShopItems();
    void OnShopInformNew();
    void OnCompleteQuest(const QuestData* questData, int questIndex);
    void OnOpenWindow(WindowType type);
    void OnCloseWindow(WindowType type);
    void PlayGlow();

private:
    void SetNew(bool on);
};

}  // namespace qel
