#pragma once
// The victory or defeat window over a finished battle. Opening it pays the battle's
// rewards into the wallet at once and lists them: gold (scaled by the outcome), sometimes
// gems, and a few of each squad unit's own resource. Continue goes back to the battle
// window, shows a newly reached rank first, then flies the reward icons to their counters.
#include "core/data/DataTypes.h"
#include "core/flow/LevelResult.h"
#include "engine/ui/UI.h"
#include "progression/windows/RewardItem.h"
#include "ui/showable/ShowableComponent.h"
#include "ui/widgets/FlyResourcesAnim.h"
#include "ui/widgets/TweenAnimations.h"
#include "ui/windows/WindowBase.h"

#include <vector>

namespace qel {

class VictoryDefeatWindow : public WindowBase {
public:
    WindowType DeclaredType() const override { return WindowType::VictoryDefeatWindow; }
    static constexpr int kWindowType = 6;

    engine::Ref<engine::Button> continueButton;
    engine::Ref<ShowableComponent> victoryShowable;
    engine::Ref<ShowableComponent> defeatShowable;
    engine::Ref<PlayRotateItemComponent> rotateAnim;
    engine::Ref<ScrollingBackAnim> scrollingBackAnim;
    // Every reward cell below the window and every fly target of the scene, found at set-up.
    std::vector<engine::Ref<RewardItem>> rewardItems;
    std::vector<engine::Ref<FlyResourceTarget>> flyTargets;

    bool isVictory = false;
    int lvlExp = 0;
    // Resource id -> count paid at the latest opening, in the order they were paid.
    OrderedMap<int, int> rewards;
    // A reward granted with the result on Continue; reset at every opening, set by nothing yet.
    int specialRewardId = 0;
    int specialRewardCount = 0;

    struct Opened {
        bool isVictory = false;
        int experience = 0;
    };

    // Takes the victory flag and the experience (cut to a whole number) and opens the window.
    static void OpenWindowData(const LevelResult& levelResult);
    static int openCount();
    static const Opened& lastOpened();

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;

    void OnLevelFinished(int exp, bool victory, int currLvl);
    void OnContinueButtonClick();
    void OnAddAllRewards();
    void OnAddSpecialReward();

private:
    void UpdateWindow();
    void UpdateRewards();
    void AddReward(int id, int count);
};

}  // namespace qel
