/*
 * Passes show, hide and condition calls on to one panel, which is searched for once and then kept
 * in global state. In a scene without a panel the calls do nothing.
 */
#include "shop/interaction/ButtonInteractionManager.h"

#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "shop/interaction/ButtonInteractionPanel.h"

namespace qel {
namespace {
struct ManagerState {
    bool searched = false;
    engine::Ref<ButtonInteractionPanel> panel;
};
}  // namespace

ButtonInteractionPanel* ButtonInteractionManager::panel() {
    auto& s = engine::Global<ManagerState>();
    if (!s.searched) {
        // Set before the search, so a failed one is not repeated: the warning appears once and
        // later calls get null.
        s.searched = true;
        s.panel = engine::Find::ObjectOfType<ButtonInteractionPanel>(true);
        if (!s.panel) engine::Log::Warning("[ButtonInteractionManager] => no ButtonInteractionPanel in the scene");
    }
    return s.panel.get();
}

void ButtonInteractionManager::Show(const std::vector<ButtonInteractionData>& data) {
    if (auto* p = panel()) p->Show(data);
}

void ButtonInteractionManager::Hide() {
    if (auto* p = panel()) p->Hide();
}

void ButtonInteractionManager::UpdateConditions(const std::vector<ButtonInteractionData>* data) {
    if (auto* p = panel()) p->UpdateConditions(data);
}

}  // namespace qel
