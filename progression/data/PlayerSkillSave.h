#pragma once
// The player's recent results as the save file holds them.
#include <boost/describe.hpp>

namespace qel {

struct PlayerSkillSave {
    static constexpr const char* SAVE_KEY = "PlayerSkillSave";
    int LoseStreakCount = 0;  // battles lost in a row
    int WinStreakCount = 0;   // battles won in a row
    int WinLoseBalance = 0;   // wins minus losses, kept within the balance bound
    bool operator==(const PlayerSkillSave&) const = default;
};
BOOST_DESCRIBE_STRUCT(PlayerSkillSave, (), (LoseStreakCount, WinStreakCount, WinLoseBalance))

}  // namespace qel
