/*
 * Builds a small corner label and refreshes it every frame from the quest chain's state, going
 * blank when no driver runs.
 */
#include "devtools/views/QuestDebugOverlay.h"

#include "engine/ui/UI.h"
#include "progression/QuestTest.h"
#include "ui/builders/UiBuild.h"

namespace qel::devtools {

QuestDebugOverlay* QuestDebugOverlay::Build(engine::Transform* root) {
    auto* go = uibuild::Node("QuestDebugOverlay", root);
    uibuild::Place(go, {0, 1}, {10, -10}, {150, 100});
    auto* overlay = go->AddComponent<QuestDebugOverlay>();
    overlay->text = uibuild::AddText(go, "", 28, engine::TextAnchor::UpperLeft);
    // The label must not catch taps meant for what lies beneath it.
    overlay->text->raycastTarget = false;
    return overlay;
}

void QuestDebugOverlay::Update() {
    auto* label = text.get();
    if (!label) return;
    // Only while a level's driver moves the chain on.
    const std::string shown = QuestTest::IsDriving() ? QuestTest::DebugText() : std::string();
    // Assigns only on a change, so an unchanged text does not touch the label each frame.
    if (label->text != shown) label->text = shown;
}

}  // namespace qel::devtools
