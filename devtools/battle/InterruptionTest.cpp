/*
 * Polls the key each frame and walks from the turn manager to the current personage and its
 * ragdoll component, giving up quietly at the first link that is missing.
 */
#include "devtools/battle/InterruptionTest.h"

#include "battle/flow/InGameManager.h"
#include "battle/personages/InGamePersonage.h"
#include "battle/ragdoll/HittedRagdoll.h"
#include "battle/turns/TurnManager.h"
#include "engine/platform/Input.h"

namespace qel::devtools {

void InterruptionTest::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::B)) return;
    auto* turns = InGameManager::TurnManager();
    auto* current = turns ? turns->CurrentPlayer() : nullptr;
    auto* ragdoll = current ? current->GetComponent<HittedRagdoll>() : nullptr;
    if (ragdoll) ragdoll->TestEnableRagDoll();
}

}  // namespace qel::devtools
