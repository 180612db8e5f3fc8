#pragma once
// A world object's offer of actions: while a collider on the "ResourcesInteraction" layer
// is inside its trigger zone, the shared panel shows the declared actions. Without a
// declared list it never shows the panel.
#include "engine/Object.h"
#include "shop/interaction/ButtonInteractionData.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Collider;
}

namespace qel {

class TriggerObserver;

class ButtonInteractionComponent : public engine::Component {
public:
    static constexpr const char* kLayerName = "ResourcesInteraction";

    engine::Ref<TriggerObserver> triggerObserver;

    void UpdateData(std::vector<ButtonInteractionData> buttonInteractionDatas);
    // What entering and leaving do, without the layer test.
    void Show();
    void Hide();
    // Forwarded to the panel only while something is inside the zone.
    void UpdateConditions(const std::vector<ButtonInteractionData>* list);

    bool IsInteractionNow() const { return isIteraction_; }
    const std::optional<std::vector<ButtonInteractionData>>& datas() const { return datas_; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnEnter(engine::Collider* other);
    void OnExit(engine::Collider* other);
    static bool IsInteractionLayer(const engine::Collider* other);

    std::optional<std::vector<ButtonInteractionData>> datas_;
    bool isIteraction_ = false;
    bool hooked_ = false;
};

}  // namespace qel
