#pragma once
// The main menu's top bar of wallet counts: gold and gems, and for a unit or building
// window one more resource in the third slot. It follows the wallet between battles only,
// so the rewards of a battle count up when they fly in, not while it is played.
#include "engine/Object.h"
#include "ui/windows/MainMenuBar.h"

#include <vector>

namespace qel {

class ResourceBarItem;
class ShowableComponent;

class ResourceBar : public MainMenuBar {
public:
    static constexpr float kFadeDuration = 0.25f;

    engine::Ref<ShowableComponent> showable;
    // A fixed number of slots, set in the scene.
    std::vector<engine::Ref<ResourceBarItem>> items;
    std::vector<int> defaultResIds;

    void Show() override;
    void Hide() override;
    // Slot i shows ids[i] with its wallet count; the other slots switch off. Ids beyond the
    // slots are logged and left out.
    void UpdateBar(const std::vector<int>& ids);
    // Gold, gems and one more resource.
    void UpdateResources(int resourceId);
    void UpdateResources(const std::vector<int>& ids);
    // The defaults again, but only while the battle window is on top.
    void UpdateResources() override;
    void ResetToDefaultResources();
    const std::vector<int>& currResIds() const { return currResIds_; }

    // Every slot showing the resource takes its new count and pumps.
    void OnAdResource(int id, int count);
    void OnTakeResource(int id, int count);
    void OnStartLevel(int lvl);
    void OnFinishLevel(int lvl);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HookWallet();
    void UnhookWallet();
    void Refresh(int id);

    std::vector<int> currResIds_;
};

}  // namespace qel
