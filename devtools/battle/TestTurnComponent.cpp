/*
 * Keeps one shared record of who holds the test turn and passes it on. The components all use the
 * same global holder, so GetTurn on one ends the turn taken through another.
 */
#include "devtools/battle/TestTurnComponent.h"

#include "battle/personages/InGamePersonage.h"
#include "battle/personages/InGamePersonagesManager.h"
#include "engine/Statics.h"

namespace qel::devtools {
namespace {
struct TurnHolder {
    // Weak: the holder may die or leave with its level.
    engine::Ref<InGamePersonage> previous;
};
TurnHolder& S() { return engine::Global<TurnHolder>(); }
}  // namespace

InGamePersonage* TestTurnComponent::PreviousTurner() { return S().previous.get(); }

void TestTurnComponent::GetTurn() {
    auto* mine = GetComponent<InGamePersonage>();
    if (!mine) return;
    if (auto* previous = S().previous.get()) previous->OnEndTurn();
    // Recorded before OnMyTurn, so code running inside that call already sees the new holder.
    S().previous = mine;
    mine->OnMyTurn();
}

void TestTurnComponent::Start() { StartCoroutine(TakeFirstTurn()); }

engine::Routine TestTurnComponent::TakeFirstTurn() {
    co_await engine::WaitForSeconds(kStartDelay);
    // The team is read after the wait, and only the component on its front member goes on.
    auto team = InGamePersonagesManager::GetPersonages(0);
    if (team && !team->empty() && team->front()->gameObject() == gameObject()) GetTurn();
}

}  // namespace qel::devtools
