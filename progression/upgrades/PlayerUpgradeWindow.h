#pragma once
// The characteristic upgrade window, opened from the battle window: one row per
// upgradable characteristic and counters of the three upgrade resources, all following the
// wallet while the window is open.
#include "core/data/ComponentRecords.h"
#include "ui/windows/WindowBase.h"

#include <array>
#include <vector>

namespace engine {
class Button;
}

namespace qel {

class NeedResourceItem;
class PlayerUpgradeContent;
class WindowTip;

class PlayerUpgradeWindow : public WindowBase {
public:
    static constexpr const char* EventName = "Upgrade";

    static constexpr std::array<int, 3> kUpgradeResources{429, 430, 431};

    // The resources the counters show, in counter order.
    std::array<int, 3> UpgradeResources = kUpgradeResources;
    engine::Ref<engine::Button> backTapCloseButton;
    engine::Ref<PlayerUpgradeContent> content;
    engine::Ref<WindowTip> windowTip;
    std::vector<engine::Ref<NeedResourceItem>> needResourceItems;

    WindowType DeclaredType() const override { return WindowType::PlayerUpgradeWindow; }
    void Initialization(qel::WindowType windowType) override;
    void OpenWindow() override;
    void CloseWindow() override;

    void OnUpdateStock(int id, int resCount);
    // The current quest asks for an upgrade: its characteristic's row glows.
    void OpenWindowTutorial();
    static bool IsNeedShowTutorial(const QuestData* questData);

    void OnDestroy() override;

private:
    void UpdateCounters();
    void Unsubscribe();
};

}  // namespace qel
