#pragma once
// The chest's window: three face-down cards, opened one by one or all at once with Continue;
// the window closes by itself once all three show. The rewards were granted before it opens.
#include "core/data/ManagerRecords.h"
#include "ui/windows/WindowBase.h"

#include <functional>
#include <vector>

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace qel {

class OneOfThreeRewardItem;
class ScrollingBackAnim;
class ShowOneByOneAnim;

class OneOfThreeRewardsWindow : public WindowBase {
public:
    static constexpr float kPumpDelay = 0.5f;
    static constexpr float kCloseDelay = 1.0f;

    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::CanvasGroup> continueGroup;
    engine::Ref<ScrollingBackAnim> scrollingBack;
    engine::Ref<ShowOneByOneAnim> showOneByOne;

    WindowType DeclaredType() const override { return WindowType::OneOfThreeRewardsWindow; }

    static void OpenWindowData(const std::vector<OneOfTreeRewardData>& rewards);
    // A single special reward shown through this window; only stored, then the window opens.
    static void OpenWindowData(int specialRewardId, int specialRewardCount);
    static void OpenWindowData(int specialRewardId, int specialRewardCount, int buildingId,
                               std::function<void()> onComplete);

    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;
    void OnDestroy() override;

    void OnOpenButtonClick(int index);
    void OnContinueButtonClick();

    const std::vector<engine::Ref<OneOfThreeRewardItem>>& items() const { return items_; }
    int openCount() const { return openCount_; }

private:
    void OnAllOpened();
    void CancelPending();

    std::vector<engine::Ref<OneOfThreeRewardItem>> items_;
    int openCount_ = 0;
    bool allOpened_ = false;
    std::vector<int> pendingCalls_;
};

}  // namespace qel
