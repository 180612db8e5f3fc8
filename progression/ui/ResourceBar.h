#pragma once
// The main menu's top bar of wallet counts.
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
    // The defaults again, but only while the battle window is on top.
    void UpdateResources() override;
    // Slot i shows ids[i] with its wallet count; the other slots switch off.
    void UpdateBar(const std::vector<int>& ids);
    const std::vector<int>& currResIds() const { return currResIds_; }

    void Awake() override;
    void Start() override;

private:
    std::vector<int> currResIds_;
};

}  // namespace qel
