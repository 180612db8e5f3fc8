#include "devtools/battle/FakeWinButton.h"

#include "battle/flow/InGameManager.h"

namespace qel::devtools {

void FakeWinButton::Start() {
    if (!button) button = GetComponent<engine::Button>();
    if (auto* b = button.get()) {
        b->onClick.Remove(this);
        // Outside a battle there is nothing to win.
        b->onClick.Add(this, [] {
            if (InGameManager::IsGameNow()) InGameManager::FakeWin();
        });
    }
}

void FakeWinButton::OnDestroy() {
    if (auto* b = button.get()) b->onClick.Remove(this);
}

}  // namespace qel::devtools
