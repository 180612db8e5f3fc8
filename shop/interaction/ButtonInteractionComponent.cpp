/*
 * Shows the shared interaction panel while a collider of the interaction layer is in the trigger,
 * and hides it on exit. Start hooks the observer's events, UpdateData stores what Show will hand
 * to ButtonInteractionManager, and OnDestroy unhooks.
 */
#include "shop/interaction/ButtonInteractionComponent.h"

#include "combat/triggers/TriggerObserver.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "shop/interaction/ButtonInteractionManager.h"

#include <utility>

namespace qel {

void ButtonInteractionComponent::Start() {
    if (!triggerObserver) triggerObserver = GetComponent<TriggerObserver>();
    auto* observer = triggerObserver.get();
    // hooked_ is set only once an observer was found, so a Start without one leaves the component
    // unhooked.
    if (!observer || hooked_) return;
    hooked_ = true;
    observer->TriggerEnter.Remove(this);
    observer->TriggerEnter.Add(this, [this](engine::Collider* other) { OnEnter(other); });
    observer->TriggerExit.Remove(this);
    observer->TriggerExit.Add(this, [this](engine::Collider* other) { OnExit(other); });
}

void ButtonInteractionComponent::OnDestroy() {
    // The handlers capture this, so they must not outlive the component.
    if (auto* observer = triggerObserver.get()) {
        observer->TriggerEnter.Remove(this);
        observer->TriggerExit.Remove(this);
    }
}

bool ButtonInteractionComponent::IsInteractionLayer(const engine::Collider* other) {
    return other && other->gameObject()->layer() == engine::LayerMask::NameToLayer(kLayerName);
}

void ButtonInteractionComponent::OnEnter(engine::Collider* other) {
    if (IsInteractionLayer(other)) Show();
}

void ButtonInteractionComponent::OnExit(engine::Collider* other) {
    if (IsInteractionLayer(other)) Hide();
}

// Only stores the list; a panel already open keeps its content until the next Show.
void ButtonInteractionComponent::UpdateData(std::vector<ButtonInteractionData> buttonInteractionDatas) {
    datas_ = std::move(buttonInteractionDatas);
}

void ButtonInteractionComponent::Show() {
    // Set even without data, so UpdateConditions passes from now on.
    isIteraction_ = true;
    // Nothing declared yet: the panel stays as it is.
    if (datas_) ButtonInteractionManager::Show(*datas_);
}

void ButtonInteractionComponent::Hide() {
    isIteraction_ = false;
    ButtonInteractionManager::Hide();
}

void ButtonInteractionComponent::UpdateConditions(const std::vector<ButtonInteractionData>* list) {
    // The panel is shared, so a component that isn't showing leaves it alone.
    if (isIteraction_) ButtonInteractionManager::UpdateConditions(list);
}

}  // namespace qel
