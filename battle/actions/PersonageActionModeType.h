#pragma once
namespace qel {

// What a personage is doing in its turn: aiming a shell, choosing an ability target or
// choosing a trench point to walk to.
enum class PersonageActionModeType : int { None = 0, ThrowAbility = 1, Ability = 2, Move = 3 };

}  // namespace qel
