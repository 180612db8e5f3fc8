#pragma once
// The personages of the battle by team, in creation order. Each battle replaces the list of
// every team it creates; a dead personage stays in its list. Lists hold handles, so a
// personage whose level scene is gone simply drops out of what callers see.
#include "battle/flow/LevelConfig.h"
#include "engine/Object.h"

#include <optional>
#include <vector>

namespace qel {

class InGamePersonage;

class InGamePersonagesManager {
public:
    // Replaces the team's list with the side's personages, created in order.
    static void CreatePersonages(int teamId, const PlayerConfig& playerConfig);
    // Appends one personage to the team's list (creating the list when the team has none).
    static InGamePersonage* CreatePersonage(int teamId, const PersonageConfig& config);
    // The team's personages, or nothing when the team was never created; -1 gives every
    // team's, team by team in the order the teams were first added.
    static std::optional<std::vector<InGamePersonage*>> GetPersonages(int teamId);
    static bool HasTeam(int teamId);
};

}  // namespace qel
