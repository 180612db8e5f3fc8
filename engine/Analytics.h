#pragma once
// The outside analytics and publisher services: every design event, resource event and
// game-started/finished notice becomes one JSON line in "analytics.jsonl" in the data folder.
#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace engine {

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // {"kind":"design","id":...,"value":...}
    static void DesignEvent(std::string_view id, float value);
    // {"kind":"resource","flow":1|2,"currency":...,"amount":...,"itemType":...,"itemId":...}
    static void ResourceEvent(int flow, std::string_view currency, float amount, std::string_view itemType,
                              std::string_view itemId);
    // {"kind":"game_started","level":...}
    static void GameStarted(int level);
    // {"kind":"game_finished","completed":...,"score":...}
    static void GameFinished(bool completed, float score);

    // Test hook: the lines of the current data folder's file, parsed; unreadable lines are skipped.
    static std::vector<nlohmann::json> ReadAll();
};

}  // namespace engine
