#pragma once
// The player's lifetime battle counts as the save file holds them.
#include <boost/describe.hpp>

namespace qel {

struct MatchmakingSave {
    static constexpr const char* SaveKey = "MatchmakingSave";
    int WinsCount = 0;   // battles won, all time
    int GamesCount = 0;  // battles finished (won, lost or left), all time
    bool operator==(const MatchmakingSave&) const = default;
};
BOOST_DESCRIBE_STRUCT(MatchmakingSave, (), (WinsCount, GamesCount))

}  // namespace qel
